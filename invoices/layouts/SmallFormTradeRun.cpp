/*
 * Prints and exports one trade invoice on a small form, each step leaving its results in members
 * that the report reads by their bound names. The order in PrintInvoice matters: workOutHeader
 * sets the sales tax that the lines and totals use, and workOutTotals must fill the captions and
 * amounts before the totals are printed and exported.
 */
#include "invoices/layouts/SmallFormTradeRun.h"

#include <string>

#include "invoices/layouts/FormCaptions.h"
#include "invoices/printing/InvoiceEmailServices.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

SmallFormTradeRun::SmallFormTradeRun(std::string procedure, std::string module, int number, bool ownTotalPictures)
    : FormTradeRun(std::move(procedure), std::move(module), number, true) {
  PrintsOnPreprintedForm = true;
  // With the list empty, setCurrencyPicture finds no control to change.
  if (ownTotalPictures) AmountDueControls.clear();
  // The layout's misc charge name shows this member, not the buffer's field, so that the profit is
  // included.
  Names.bindVariable("ARIP:MISCCHARGE", otherAmount_);
  Names.bindVariable("ARDP:ITEMID:2", ARDP.ItemID);
  Names.bindVariable("JOBTITLE", jobTitle_);
  Names.bindVariable("TAXABLEFLAG", taxableFlag_);
  Names.bindVariable("MESSAGE1", message1_);
  Names.bindVariable("MESSAGE2", message2_);
  Names.bindVariable("TAXPROMPT", taxPrompt_);
  Names.bindVariable("SALESTAX", salesTax_);
  Names.bindVariable("OTHERSTRING", otherString_);
  Names.bindVariable("SUBRETENTION", subRetention_);
}

void SmallFormTradeRun::PrintInvoice() {
  workOutHeader();
  ExportFormHeader(jobTitle_.view(), false);
  // The pictures must be set before the first line band prints.
  ChooseLinePictures();
  printLines();
  workOutTotals();
  printTotals();
  ExportFormTotals(salesTax_, otherAmount_, subRetention_.view());
  ExportDiscountAndTotal(message1_.view(), message2_.view());
}

void SmallFormTradeRun::workOutHeader() {
  std::string jobLine;
  // JCHEADER is cleared when the job cannot be read; the line then ends after the colon.
  if (!TRIM(ARIP.JobID.view()).empty()) jobLine = "Job " + CLIP(ARIP.JobID.view()) + ": " + CLIP(JCH.JobName.view());
  jobTitle_ = jobLine.substr(0, 60);
  Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
  salesTax_ = SalesTaxOf(taxes, ARIP.VATaxAmount);
  subRetention_ = ARIP.RetentionRate == 0 ? "" : RetentionRateCaption(ARIP.RetentionRate);
  bool discount = !Decimal(ARIP.Discount).isZero();
  message1_ = discount ? "You may take a discount of:" : "";
  message2_ = discount ? "If paid in full by:" : "";
  // Clearing the date in the buffer also leaves its export cell empty.
  if (!discount) ARIP.DiscountExpires = 0;
}

// A draw invoice too prints its lines as item lines on these forms.
void SmallFormTradeRun::printLines() {
  // Lines are marked only when the invoice bears sales tax.
  bool marks = SYS.MarkTaxableLines != 0 && !Decimal(salesTax_).isZero();
  ForEachLine([&] {
    if (ARDP.TextFlag != 0) {
      ARDP.Amount = 0;
      if (TRIM(ARDP.Text.view()).empty()) {
        report().print("?SPACE");
        Queue("");
        return;
      }
      report().print("?TEXTLINE");
      ExportTextLine(false);
      return;
    }
    // Set for every item line, so that a "T" does not carry over to the next.
    taxableFlag_ = marks && ARDP.Taxable == 1 ? "T" : "";
    report().print("?INVOICEDET");
    ExportItemLine();
  });
}

void SmallFormTradeRun::workOutTotals() {
  bool exempt = IsExemptTaxCode(ARIP.TaxCode.view());
  // Exactly one of the two controls shows, and both are set each time because the report serves
  // the whole run.
  report()["?SALESTAX"].hidden = exempt;
  report()["?ARIP:TaxCode"].hidden = !exempt;
  std::string rate = CREATETAXRATEDISPLAY(ARIP.TaxableAmount, ARIP.Tax5, ARIP.Tax4,
                                          Decimal::fromDouble(ARIP.TaxRate3, 4),
                                          Decimal::fromDouble(ARIP.TaxRate2, 4),
                                          Decimal::fromDouble(ARIP.TaxRate1, 4));
  taxPrompt_ = MixedTaxCaption(rate);
  // The misc charge and profit go in separately; otherAmount_ already joins them, so passing it
  // with the profit would count the profit twice.
  TotalAmount = TradeAmountDue(ARIP.PreTaxAmount, salesTax_, ARIP.MiscCharge, ARIP.Freight, ARIP.Retention,
                               ARIP.Profit);
  // Needs TotalAmount from the step above: a profit of 100 in a total of 1,100 is 10 percent of
  // the remaining 1,000.
  otherString_ = OtherOrProfitCaption(ARIP.Profit, TotalAmount);
  otherAmount_ = OtherOrProfitAmount(ARIP.MiscCharge, ARIP.Profit);
}

// The totals and the note share the invoice's last page at their fixed
// places.
void SmallFormTradeRun::printTotals() {
  report().print("?INVOICEFTR");
  if (InvoiceHasNote()) report().print("?NOTE");
}

}  // namespace kv
