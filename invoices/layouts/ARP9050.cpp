// ARP9050: progress and retention billings on the pre-printed form "9050",
// 8.5 by 7 inches. The form's own printing (the company block, the date and
// number boxes, the rules and the grey bar) is drawn only when the user
// previews for e-mail or PDF; on the stock the billing's data alone prints.
// One band holds the whole contract and billing summary: this form prints
// neither job notes nor change orders. Each billing takes its own page,
// whose footer carries its memo and its total.
#include "invoices/layouts/FormBillingRun.h"
#include "platform/reports/Report.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace ARP9050Internal {

class SmallFormBillingReport : public FormBillingRun {
public:
  SmallFormBillingReport() : FormBillingRun("ARP9050", "zunar$zunarinv", 247) {
    PrintsOnPreprintedForm = true;
    AmountDueControls.push_back("?TOTALAMT2");
    ExportCaption = "Export This Report";
  }

protected:
  void PrintInvoice() override {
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
};

}  // namespace ARP9050Internal

void ARP9050() {
  ARP9050Internal::SmallFormBillingReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARP9050);

}  // namespace kv
