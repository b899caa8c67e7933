// ART13405: trade invoices on the pre-printed Letter form "13405". The
// form's own printing (the title, the company heading, the blue caption
// bars and rules, the captions and the logo) is drawn only when the user
// previews for e-mail or PDF; on the stock the invoice's data and the
// footer message alone print, and the tax caption too is left to the
// paper. The form has no quantity or unit-price column, and this layout
// makes no export: its previewer offers none and a run never writes one.
#include <string>

#include "invoices/layouts/FormCaptions.h"
#include "invoices/layouts/FormTradeRun.h"
#include "invoices/printing/InvoiceEmailServices.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ART13405Internal {

// The form's captions of the totals carry no colon.
std::string withoutColon(std::string caption) {
  if (!caption.empty() && caption.back() == ':') caption.pop_back();
  return caption;
}

class LetterFormTradeInvoiceReport : public FormTradeRun {
public:
  LetterFormTradeInvoiceReport() : FormTradeRun("ART13405", "zunar$zunarinv", 72, true) {
    PrintsOnPreprintedForm = true;
    OffersExport = false;
    Names.bindVariable("ARIP:MISCCHARGE", otherAmount_);
    Names.bindVariable("ARDP:ITEMID:2", ARDP.ItemID);
    Names.bindVariable("JOBTITLE", jobTitle_);
    Names.bindVariable("TAXABLEFLAG", taxableFlag_);
    Names.bindVariable("MESSAGE1", message1_);
    Names.bindVariable("MESSAGE2", message2_);
    Names.bindVariable("TAXPROMPT", taxPrompt_);
    Names.bindVariable("SALESTAX", salesTax_);
    Names.bindVariable("OTHERPROMPT", otherPrompt_);
    Names.bindVariable("SUBRETENTION", subRetention_);
  }

protected:
  void PrintInvoice() override {
    workOutHeader();
    printLines();
    workOutTotals();
    printTotals();
  }

private:
  void workOutHeader() {
    std::string jobLine;
    if (!TRIM(ARIP.JobID.view()).empty()) jobLine = "Job " + CLIP(ARIP.JobID.view()) + ": " + CLIP(JCH.JobName.view());
    jobTitle_ = jobLine.substr(0, 60);
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    salesTax_ = SalesTaxOf(taxes, ARIP.VATaxAmount);
    // This form words the retention whenever there is retention, whatever
    // the rate.
    subRetention_ = Decimal(ARIP.Retention).isZero() ? "" : RetentionRateCaption(ARIP.RetentionRate);
    bool discount = !Decimal(ARIP.Discount).isZero();
    message1_ = discount ? "You may take a discount of:" : "";
    message2_ = discount ? "If paid in full by:" : "";
    if (!discount) ARIP.DiscountExpires = 0;
  }

  void printLines() {
    bool marks = SYS.MarkTaxableLines != 0 && !Decimal(salesTax_).isZero();
    ForEachLine([&] {
      if (ARDP.TextFlag != 0) {
        ARDP.Amount = 0;
        report().print(TRIM(ARDP.Text.view()).empty() ? "?SPACE" : "?TEXTLINE");
        return;
      }
      taxableFlag_ = marks && ARDP.Taxable == 1 ? "T" : "";
      report().print("?INVOICEDET");
    });
  }

  void workOutTotals() {
    bool exempt = IsExemptTaxCode(ARIP.TaxCode.view());
    report()["?SALESTAX"].hidden = exempt;
    report()["?ARIP:TaxCode"].hidden = !exempt;
    // The paper carries its own tax caption.
    report()["?TAXPROMPT"].hidden = !ShowsFormArtwork();
    std::string rate = CLIP(CREATETAXRATEDISPLAY(ARIP.TaxableAmount, ARIP.Tax5, ARIP.Tax4,
                                                 Decimal::fromDouble(ARIP.TaxRate3, 4),
                                                 Decimal::fromDouble(ARIP.TaxRate2, 4),
                                                 Decimal::fromDouble(ARIP.TaxRate1, 4)));
    taxPrompt_ = rate.empty() ? "Sales Tax" : "Sales Tax " + rate;
    TotalAmount = TradeAmountDue(ARIP.PreTaxAmount, salesTax_, ARIP.MiscCharge, ARIP.Freight, ARIP.Retention,
                                 ARIP.Profit);
    otherPrompt_ = withoutColon(OtherOrProfitCaption(ARIP.Profit, TotalAmount));
    otherAmount_ = OtherOrProfitAmount(ARIP.MiscCharge, ARIP.Profit);
    // The caption stands beside any amount the line carries: a misc charge,
    // a profit or both.
    report()["?OTHERPROMPT"].hidden = Decimal(ARIP.MiscCharge).isZero() && Decimal(ARIP.Profit).isZero();
  }

  // The totals stand at their fixed place; with a note they keep the page
  // open for it.
  void printTotals() {
    report().print("?INVOICEFTR");
    if (InvoiceHasNote()) report().print("?NOTE");
  }

  STRING<60> jobTitle_;
  STRING<1> taxableFlag_;
  STRING<27> message1_;
  STRING<19> message2_;
  STRING<30> taxPrompt_;
  DECIMAL<15, 2> salesTax_;
  STRING<20> otherPrompt_;
  DECIMAL<15, 2> otherAmount_;
  STRING<24> subRetention_;
};

}  // namespace ART13405Internal

void ART13405() {
  ART13405Internal::LetterFormTradeInvoiceReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ART13405);

}  // namespace kv
