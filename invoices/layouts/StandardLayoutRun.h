// The run every standard invoice and billing layout shares: one pass over
// this user's print rows, each invoice printed into one document, then the
// previewer, the printer with copies, the PDF, the mail of a single invoice
// and the text export; each invoice's pages are queued for e-mail.
//
// The run is paced by the print rows themselves, so it prints whatever the
// saved report formats hold, and "Nothing to Print..." counts the print
// rows. A run takes the single-invoice steps (the PDF named after the
// invoice, the mail to its customer) only when it prints one invoice: the
// driver's request named one invoice (its copies print as rows of their
// own), or a reprint found one row; a reprint of many customers' invoices
// never mails them all to the last one's customer.
//
// Pre-printed forms. A layout for a form the company buys printed keeps
// the drawing of that form (title, rules, captions, letterhead, logo) in
// a group FORMGROUP of its form band, hidden in the layout. Such a layout
// sets PrintsOnPreprintedForm; once per run, before the first invoice, the
// frame shows the group and loads the logo only when the driver's answer
// to "Print on pre-printed form or preview for email/pdf?" was Preview
// (PreviewForEmail 1): the paper gets the data alone, while the previewer,
// the PDF and the mailed copy show the whole form. Layouts that draw their
// form on plain paper never read the answer.
//
// Currency pictures. When the company asks for them (SYSTEMS'
// CurrencyPictures), the amount-due controls (AmountDueControls) take the
// picture EDITCURRENCY gives for the company's currency in its "Token"
// mode, once per run.
#pragma once

#include <string>
#include <vector>

#include "frame/ReportFrame.h"
#include "frame/SafeFileName.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

struct PrintRun;

class StandardLayoutRun : public ReportFrame {
public:
  // `trade`: a trade-invoice layout (every invoice ends its page and is
  // numbered page n of m on its own); else a progress-billing layout.
  StandardLayoutRun(std::string procedure, std::string module, int number, bool trade);

protected:
  bool Start() override;
  bool ValidateRecord() override;
  void OpenReport() override;
  void TakeRecord() override;
  void TakeEndOfData() override;
  void TakeExport() override;
  void TakeOutputChoice() override;

  // Shows or hides a group of the report with every control it holds.
  void ShowGroup(std::string_view use, bool shown);
  // Whether this run shows the form's own drawing: always on plain paper,
  // on a pre-printed form only when previewing for e-mail or PDF.
  bool ShowsFormArtwork() const;

  // Whether the invoice being printed has a note for the form.
  bool InvoiceHasNote() const { return noted_; }

  // The bands and export lines of the invoice in the ARINVPRT buffer.
  virtual void PrintInvoice() = 0;
  // The export lines after the last invoice.
  virtual void ExportTail() {}

  // Adds one export line.
  static void Queue(const std::string& line);
  // An amount as the export writes it: "n-15.2", without blanks.
  static std::string ExportAmount(const Decimal& amount);

  PrintRun& Road;
  // Set by layouts of pre-printed forms in their constructor.
  bool PrintsOnPreprintedForm = false;
  // Whether each invoice ends its page; a layout whose invoices share
  // pages ends them itself where they must.
  bool EachInvoiceEndsItsPage = true;
  // Where a centred logo placed above the letterhead has its top; the
  // letterhead follows 100 below it.
  int LogoTopAboveLetterhead = 300;
  // The controls that show the amount due; layouts add their copies.
  std::vector<std::string> AmountDueControls = {"?TOTALAMT"};
  STRING<50> CompanyNameLine;
  STRING<50> CompanyLines[7];
  STRING<52> InvoicePhone;
  STRING<30> InvoiceFax;
  STRING<20> PastDueString;
  STRING<20> PastDueDaysString;
  STRING<1000> NoteText;
  STRING<100> FooterMessage;
  DECIMAL<15, 2> TotalAmount;

private:
  void prepareFirstInvoice();
  void showFormArtwork();
  void setCurrencyPicture();
  void readJobAndCustomer();
  void loadInvoiceLogo();
  bool findLogo();
  void showNoteMarker();
  void showPastDueBox();
  void fillPhoneAndFax();
  void endInvoice();
  bool printsOneInvoice() const;
  void prepareSingleInvoice();
  void chooseRecipients();

  bool trade_;
  bool prepared_ = false;
  bool noted_ = false;
  int invoices_ = 0;
  int pagesQueued_ = 0;
  ULONG lastCustomer_ = 0;
  std::string lastInvoiceNo_;
  BYTE lastType_ = 0;
  LONG lastDate_ = 0;
};

// The previewer's export button of most layouts: "Export This Report" when
// the user's preview zoom is above 1, else "Export This Invoice".
std::string ZoomedExportCaption();

}  // namespace kv
