// ARTQuelby: trade invoices on the Quelby firm's own form, drawn whole on
// plain Letter paper: the firm's name as its logo with its fixed address and phone
// lines, the invoice's number, date and page n of m, the sold-to and
// ship-to addresses, the box of shipping, terms and order values with the
// job's project manager, the lines as description, unit, price and net,
// and the totals at their fixed place with the discount offer.
#include "invoices/layouts/FirmLayouts.h"
#include "invoices/layouts/FormTradeRun.h"
#include "invoices/layouts/QuelbyManager.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ARTQuelbyInternal {

class QuelbyTradeInvoiceReport : public FormTradeRun {
public:
  QuelbyTradeInvoiceReport() : FormTradeRun("ARTQuelby", "zunar$zunarinv", 615, true) {
    OffersExport = false;
    // This total keeps its dollar picture whatever the company's currency.
    AmountDueControls.clear();
    AddFile(RELATE::JCMANAGER);
    AddFile(RELATE::PREMP);
    Names.bindVariable("PRE:FULLNAME", PRE.FullName);
    Names.bindVariable("ARIP:INVOICENO:2", ARIP.InvoiceNo);
    Names.bindVariable("SALESTAX", salesTax_);
    Names.bindVariable("MESSAGE1", message1_);
    Names.bindVariable("MESSAGE2", message2_);
  }

protected:
  void PrintInvoice() override {
    ReadProjectManager(ManagerRow::Last);
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    salesTax_ = SalesTaxOf(taxes, ARIP.VATaxAmount);
    bool exempt = IsExemptTaxCode(ARIP.TaxCode.view());
    report()["?SALESTAX"].hidden = exempt;
    report()["?ARIP:TaxCode"].hidden = !exempt;
    bool discount = !Decimal(ARIP.Discount).isZero();
    message1_ = discount ? "You may take a discount of:" : "";
    message2_ = discount ? "If paid in full by:" : "";
    if (!discount) ARIP.DiscountExpires = 0;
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
  STRING<27> message1_;
  STRING<19> message2_;
};

}  // namespace ARTQuelbyInternal

void ARTQuelby() {
  ARTQuelbyInternal::QuelbyTradeInvoiceReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARTQuelby);

}  // namespace kv
