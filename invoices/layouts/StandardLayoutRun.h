// The run every standard invoice and billing layout shares: one pass over
// this user's print rows, each invoice printed into one document, then the
// previewer, the printer with copies, the PDF, the mail of a single invoice
// and the text export; each invoice's pages are queued for e-mail.
//
// The run is paced by the print rows themselves, so it prints whatever the
// saved report formats hold, and "Nothing to Print..." counts the print
// rows. A run takes the single-invoice steps (the PDF named after the
// invoice, the mail to its customer) only when it prints one invoice: a
// reprint of many customers' invoices never mails them all to the last
// one's customer.
#pragma once

#include <string>

#include "frame/ReportFrame.h"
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

  // The bands and export lines of the invoice in the ARINVPRT buffer.
  virtual void PrintInvoice() = 0;
  // The export lines after the last invoice.
  virtual void ExportTail() {}

  // Adds one export line.
  static void Queue(const std::string& line);
  // An amount as the export writes it: "n-15.2", without blanks.
  static std::string ExportAmount(const Decimal& amount);

  PrintRun& Road;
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
  void readJobAndCustomer();
  void loadInvoiceLogo();
  bool findLogo();
  void showNoteMarker();
  void showPastDueBox();
  void fillPhoneAndFax();
  void endInvoice();
  void prepareSingleInvoice();

  bool trade_;
  bool logoLoaded_ = false;
  int invoices_ = 0;
  int pagesQueued_ = 0;
  ULONG lastCustomer_ = 0;
  std::string lastInvoiceNo_;
};

// A text made safe as part of a file name: separators, drive colons and
// ".." cannot lead the file out of its folder.
std::string SafeFileNamePart(std::string_view text);

}  // namespace kv
