// ARTDarrit: trade invoices on the Darrit firm's own form, drawn whole on
// plain Letter paper: the company heading with the firm's tag line, the
// bill-to and ship-to addresses, the salesperson, job, terms and customer
// purchase order, the lines as description and amount, and the total in
// the form's box at its fixed place with the payment instructions below.
// An invoice of a job prints the job's salesman and the job's purchase
// order (the invoice's own when the job has none), and says whether the
// job's prices include the sales tax.
#include <string>

#include "invoices/layouts/FirmLayouts.h"
#include "invoices/layouts/FormTradeRun.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ARTDarritInternal {

class DarritTradeInvoiceReport : public FormTradeRun {
public:
  DarritTradeInvoiceReport() : FormTradeRun("ARTDarrit", "zunar$zunarinv", 611, true) {
    OffersExport = false;
    Names.bindVariable("TAXABLETEXT", taxableText_);
    Names.bindVariable("ADDRESSLINE", addressLine_);
    Names.bindVariable("COPHONE", companyPhone_);
    Names.bindVariable("COFAX", companyFax_);
  }

protected:
  void PrintInvoice() override {
    takeJobValues();
    addressLine_ = DarritAddressLine(CompanyLines[0].view(), CompanyLines[1].view());
    companyPhone_ = Road.Heading.Phone;
    companyFax_ = Road.Heading.Fax;
    printLines();
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    TotalAmount = TradeAmountDue(ARIP.PreTaxAmount, SalesTaxOf(taxes, ARIP.VATaxAmount), ARIP.MiscCharge,
                                 ARIP.Freight, ARIP.Retention, Decimal());
    report().print("?INVOICEFTR");
  }

  bool TellNothingToPrint() override { return TellNothingToPreview(previewing(), prompts()); }

private:
  // The frame has read the job, or cleared it for an invoice without one,
  // so that no salesperson prints then. A job without a purchase order of
  // its own leaves the invoice's.
  void takeJobValues() {
    taxableText_ = DarritTaxableText("");
    if (TRIM(ARIP.JobID.view()).empty()) return;
    std::string jobOrder = CLIP(JCH.UD1.view()).substr(0, 15);
    if (!TRIM(jobOrder).empty()) ARIP.PurchaseOrderID = jobOrder;
    taxableText_ = DarritTaxableText(JCH.UD5.view());
  }

  // Every line prints as an item line or a text line; a text line never
  // prints an amount.
  void printLines() {
    ForEachLine([&] {
      if (ARDP.TextFlag == 0) {
        report().print("?INVOICEDET");
      } else {
        ARDP.Amount = 0;
        report().print(TRIM(ARDP.Text.view()).empty() ? "?SPACE" : "?TEXTLINE");
      }
    });
  }

  STRING<50> taxableText_;
  STRING<50> addressLine_;
  STRING<21> companyPhone_;
  STRING<21> companyFax_;
};

}  // namespace ARTDarritInternal

void ARTDarrit() {
  ARTDarritInternal::DarritTradeInvoiceReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARTDarrit);

}  // namespace kv
