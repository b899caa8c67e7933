// ARPDarrit: progress and retention billings on the Darrit firm's own form
// (the form of its trade invoices), drawn whole on plain Letter paper. Each
// billing prints its heading and one band: the contract with the prior
// billings and retention as percents and the billing ladder down to the net
// billing, or for a retention billing the retained amount now due. The band
// ends the page, whose footer carries the memo and the amount due; the form
// says whether the job's prices include the sales tax.
#include <string>

#include "invoices/layouts/FirmLayouts.h"
#include "invoices/layouts/FormBillingRun.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ARPDarritInternal {

class DarritBillingReport : public FormBillingRun {
public:
  DarritBillingReport() : FormBillingRun("ARPDarrit", "zunar$zunarinv", 612) {
    OffersExport = false;
    // The net billing of the ladder keeps its plain picture; the retained
    // amount and the footer's amount due take the currency's.
    AmountDueControls = {"?TOTALAMT", "?TOTALAMT2"};
    Names.unbind("SUBRETENTION");
    Names.bindVariable("SUBRETENTION", subRetention_);
    Names.bindVariable("TAXABLETEXT", taxableText_);
    Names.bindVariable("ADDRESSLINE", addressLine_);
    Names.bindVariable("COPHONE", companyPhone_);
    Names.bindVariable("COFAX", companyFax_);
  }

protected:
  void PrintInvoice() override {
    bool retention = WorkOutFigures();
    subRetention_ = FirmRetentionCaption(ARIP.RetentionRate);
    taxableText_ = DarritTaxableText(JCH.UD5.view());
    addressLine_ = DarritAddressLine(CompanyLines[0].view(), CompanyLines[1].view());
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
  STRING<50> taxableText_;
  STRING<50> addressLine_;
  STRING<21> companyPhone_;
  STRING<21> companyFax_;
};

}  // namespace ARPDarritInternal

void ARPDarrit() {
  ARPDarritInternal::DarritBillingReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARPDarrit);

}  // namespace kv
