/*
 * Prints one billing on a small pre-printed form: the figures are worked out first, because their
 * result chooses between the retention band and the contract band, each with its own export lines.
 */
#include "invoices/layouts/SmallFormBillingRun.h"

#include "platform/dictionary/ARINVPRT.h"
#include "platform/reportengine/Report.h"

namespace kv {

SmallFormBillingRun::SmallFormBillingRun(std::string procedure, std::string module, int number)
    : FormBillingRun(std::move(procedure), std::move(module), number) {
  PrintsOnPreprintedForm = true;
  // This second amount-due control takes the company's currency picture too.
  AmountDueControls.push_back("?TOTALAMT2");
  ExportCaption = "Export This Report";
  // The retention band of a form may show the description again.
  Names.bindVariable("ARIP:DESCRIPTION:2", ARIP.Description);
}

void SmallFormBillingRun::PrintInvoice() {
  bool retention = WorkOutFigures();
  report().print("?INVOICEHDR");
  ExportCaptionedHeader("INVOICE");
  if (retention) {
    report().print("?RETENTIONDET");
    ExportRetention();
  } else {
    report().print("?INVOICEDET");
    ExportContract();
    ExportSummary();
  }
  RememberForTail();
}

}  // namespace kv
