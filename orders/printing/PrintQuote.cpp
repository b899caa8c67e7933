// PrintQuote: the company's standard price quote form for the quote whose
// ID the caller left in DECIMALVARIABLE (or the sample quote). REPORTFILTER
// says afterwards whether the quote was produced: "Printed".
#include <string>

#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/StandardOrderForm.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORQPDET.h"
#include "platform/dictionary/ORQPHEAD.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintQuoteInternal {

class PriceQuoteForm : public StandardOrderForm {
public:
  PriceQuoteForm() : StandardOrderForm("PrintQuote", "zunar$zunarso", 72, ORQPHEAD, ORQPHEADRecord::KEYUSER) {
    // Holds only until the first document prints: TakeRecord then replaces it with the name
    // PdfNameAfter builds.
    PdfName = "Sales Quote.pdf";
    AddFile(RELATE::ORQPDET);
    // Set before Run, so a run that the print guard stops ahead of FillCopy leaves this text for
    // the caller to read.
    REPORTFILTER = "Not Printed Yet";
  }

protected:
  bool FillCopy() override {
    REPORTFILTER = "Printed";
    return FillQuotePrintRows();
  }
  std::string ImageType() const override { return "PriceQuote"; }
  // OrderPricePicture turns 2 to 5 into a picture, so 3 gives "@n-20.3b"; with another value the
  // layout's own picture stays.
  BYTE PriceDecimals() const override { return company().QuotePriceDecimals; }
  std::string PriceControl() const override { return "?ORQPD:QuoteUnitPrice"; }
  std::string DocumentTitle() const override { return "Price Quote"; }
  std::string RowUser() const override { return ORQPH.UserID.str(); }
  std::string RowNumber() const override { return ORQPH.QuoteNumber.str(); }
  // 0 stands for no customer: the mail target then keeps an empty address. Two different IDs in
  // one run stop the mailing of the PDF.
  ULONG RowCustomer() const override { return ORQPH.CustomerID; }
  std::string MailSubject() const override { return "Price Quote from " + CLIP(CompanyName.view()); }
  std::string SeveralDocumentsPdf() const override { return "Price Quote.pdf"; }
  // Counts the quotes themselves, not the print copy, which may be empty when this text is shown.
  long long DocumentsOnFile() override { return RECORDS(ORQHEAD); }
  const PrintRunKind& RunKind() const override { return QuotePrintRun; }

  void PrintLines() override {
    // PrintLineRows clears ORQPD before it calls the lambda, then scans on the first two key
    // fields, so both must be set here; without the user, the scan would not match this user's
    // copy.
    PrintLineRows(ORQPDET, ORQPD, ORQPDETRecord::KEYQUOTEID, "ORQPDet", [] {
      ORQPD.UserID = ORQPH.UserID.view();
      ORQPD.QuoteID = ORQPH.QuoteID;
    });
  }
};

}  // namespace PrintQuoteInternal

void PrintQuote() {
  PrintQuoteInternal::PriceQuoteForm form;
  form.Run();
}

KV_INTERNAL_PROCEDURE(PrintQuote);

}  // namespace kv
