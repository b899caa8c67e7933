// ARPBrenlock: progress and retention billings on the Brenlock firm's own
// form (the form of its trade invoices), drawn whole on plain Letter paper.
// Each billing prints its heading with the company's lines, then one band
// that ends its page: the contract with the prior billings and retention as
// percents and the billing ladder down to the net billing, or for a
// retention billing the retained amount now due. The page footer carries
// the memo and the amount due; the form repeats the invoice number.
#include "invoices/layouts/FirmLayouts.h"
#include "invoices/layouts/FormBillingRun.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace ARPBrenlockInternal {

class BrenlockBillingReport : public FormBillingRun {
public:
  BrenlockBillingReport() : FormBillingRun("ARPBrenlock", "zunar$zunarinv", 613) {
    OffersExport = false;
    // The net billing of the ladder keeps its plain picture; the retained
    // amount and the footer's amount due take the currency's.
    AmountDueControls = {"?TOTALAMT", "?TOTALAMT2"};
    Names.unbind("SUBRETENTION");
    Names.bindVariable("SUBRETENTION", subRetention_);
    Names.bindVariable("COPHONE", companyPhone_);
    Names.bindVariable("COFAX", companyFax_);
    Names.bindVariable("ARIP:INVOICENO:2", ARIP.InvoiceNo);
  }

protected:
  void PrintInvoice() override {
    bool retention = WorkOutFigures();
    subRetention_ = FirmRetentionCaption(ARIP.RetentionRate);
    companyPhone_ = Road.Heading.Phone;
    companyFax_ = Road.Heading.Fax;
    report().print("?INVOICEHDR");
    report().print(retention ? "?RETENTIONDET" : "?INVOICEDET");
  }

  // This form is never exported.
  void ExportTail() override {}

  bool TellNothingToPrint() override { return TellNothingToPreview(previewing(), prompts()); }

private:
  STRING<30> subRetention_;
  STRING<21> companyPhone_;
  STRING<21> companyFax_;
};

}  // namespace ARPBrenlockInternal

void ARPBrenlock() {
  ARPBrenlockInternal::BrenlockBillingReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARPBrenlock);

}  // namespace kv
