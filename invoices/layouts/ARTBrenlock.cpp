// ARTBrenlock: trade invoices on the Brenlock firm's own form, drawn whole
// on plain Letter paper: the company's lines, the sold-to and ship-to
// addresses, the salesman, purchase order and terms, the lines with their
// quantity, unit price and amount, and the totals block at its fixed place
// with the interest notice and the invoice number repeated below it. An
// exempt tax code prints in place of the tax, which the total still adds.
#include "invoices/layouts/FirmLayouts.h"
#include "invoices/layouts/FormTradeRun.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ARTBrenlockInternal {

class BrenlockTradeInvoiceReport : public FormTradeRun {
public:
  BrenlockTradeInvoiceReport() : FormTradeRun("ARTBrenlock", "zunar$zunarinv", 614, true) {
    OffersExport = false;
    Names.bindVariable("SALESTAX", salesTax_);
    Names.bindVariable("COPHONE", companyPhone_);
    Names.bindVariable("COFAX", companyFax_);
    Names.bindVariable("ARIP:INVOICENO:2", ARIP.InvoiceNo);
  }

protected:
  void PrintInvoice() override {
    companyPhone_ = Road.Heading.Phone;
    companyFax_ = Road.Heading.Fax;
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    salesTax_ = SalesTaxOf(taxes, ARIP.VATaxAmount);
    bool exempt = IsExemptTaxCode(ARIP.TaxCode.view());
    report()["?SALESTAX"].hidden = exempt;
    report()["?ARIP:TaxCode"].hidden = !exempt;
    printLines();
    TotalAmount = TradeAmountDue(ARIP.PreTaxAmount, salesTax_, ARIP.MiscCharge, ARIP.Freight, ARIP.Retention,
                                 Decimal());
    report().print("?INVOICEFTR");
  }

  bool TellNothingToPrint() override { return TellNothingToPreview(previewing(), prompts()); }

private:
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

  DECIMAL<15, 2> salesTax_;
  STRING<21> companyPhone_;
  STRING<21> companyFax_;
};

}  // namespace ARTBrenlockInternal

void ARTBrenlock() {
  ARTBrenlockInternal::BrenlockTradeInvoiceReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARTBrenlock);

}  // namespace kv
