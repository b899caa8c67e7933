// ART13006Formatted: trade invoices on plain Letter paper for form
// "13006PF". The page form draws the letterhead, the captions, the boxes
// and the column heads; the page header repeats the invoice's heading on
// each of its pages, numbered n of m among themselves; the lines flow below
// and the totals close the last page.
#include <string>

#include "invoices/layouts/FormTradeRun.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ART13006FormattedInternal {

// "10% RETENTION:" for a rate set; blank without one.
std::string retentionCaption(REAL rate) {
  if (rate == 0) return "";
  // The rate is taken to no decimals, so 7.25 is worded as 7%.
  return CLIP(FORMAT(Decimal::fromDouble(rate, 0), "N-7")) + "% RETENTION:";
}

// Prints the invoice and queues its export in one pass, leaving the line scan and most export rows
// to the base class. The steps depend on each other: workOutHeader makes the job line that the
// export header takes, printLines sets the sales tax that workOutTotals needs, and workOutTotals
// fills the messages and amounts that both the printed totals and the closing export rows use.
class TradeInvoiceReport : public FormTradeRun {
public:
  TradeInvoiceReport() : FormTradeRun("ART13006Formatted", "zunar$zunarinv", 362, true) {
    // The names ending in :2 and :3 give further controls the same record fields, so the draw
    // columns and the item columns can show one value in two places.
    Names.bindVariable("ARDP:AMOUNT:2", ARDP.Amount);
    Names.bindVariable("ARDP:DESCRIPTION:2", ARDP.Description);
    Names.bindVariable("ARDP:ITEMID:3", ARDP.ItemID);
    // The name is that of the record's misc charge, but the control shows otherAmount_, which
    // takes the profit into account as well.
    Names.bindVariable("ARIP:MISCCHARGE", otherAmount_);
    Names.bindVariable("PASTDUESTRING2", lateString_);
    Names.bindVariable("PASTDUEDAYSSTRING2", lateDays_);
    Names.bindVariable("HEADERBLOCK", headerBlock_);
    Names.bindVariable("TAXABLEFLAG", taxableFlag_);
    Names.bindVariable("MESSAGE1", message1_);
    Names.bindVariable("MESSAGE2", message2_);
    Names.bindVariable("TAXPROMPT", taxPrompt_);
    Names.bindVariable("SALESTAX", salesTax_);
    Names.bindVariable("OTHERSTRING", otherString_);
    Names.bindVariable("SUBRETENTION", subRetention_);
  }

protected:
  void PrintInvoice() override {
    drawn_ = ARIP.AIADraw == 1 && SYS.PrintDrawInvoices != 0;
    // Both groups are set for every invoice, so a plain invoice after a draw invoice gets its item
    // columns back.
    ShowGroup("?TRADEFORMGROUP", !drawn_);
    ShowGroup("?DRAWFORMGROUP", drawn_);
    workOutHeader();
    showDaysLate();
    ExportFormHeader(jobLine_, drawn_);
    ChooseLinePictures();
    printLines();
    workOutTotals();
    printTotals();
    ExportFormTotals(salesTax_, otherAmount_, subRetention_.view());
    ExportDiscountAndTotal(message1_.view(), message2_.view());
  }

private:
  void workOutHeader() {
    std::string jobLine;
    if (!TRIM(ARIP.JobID.view()).empty()) jobLine = "Job " + CLIP(ARIP.JobID.view()) + ": " + CLIP(JCH.JobName.view());
    // Cut to 60 characters once, here, so the printed heading and the export carry the same text;
    // an empty line stays empty.
    jobLine_ = jobLine.substr(0, 60);
    std::string block;
    // Blank parts are left out and a break goes only between two filled ones, so a lone
    // description prints as one line with no break.
    for (const std::string& part : {jobLine_, CLIP(ARIP.Description.view()), InvoicePhone.str(), InvoiceFax.str()}) {
      if (TRIM(part).empty()) continue;
      if (!block.empty()) block += "\r\n";
      block += CLIP(part);
    }
    headerBlock_ = block;
  }

  // The second box tells the days overdue again whenever the company
  // stamps its invoices and this one is past its due date.
  void showDaysLate() {
    // Stays empty when the stamp is switched off or there is no overdue text to show; that one
    // state then decides both texts and all three controls. The days are counted to the day of
    // printing, so a later reprint can show another number.
    std::optional<std::string> days;
    if (Road.PrintPastDueStamp != 0) days = DaysOverdueText(ARIP.DueDate, TODAY());
    lateString_ = days ? "PAST DUE" : "";
    lateDays_ = days ? *days : "";
    // Hidden or shown anew for each invoice, otherwise the box of an overdue invoice would stay
    // for the next one.
    for (const char* use : {"?PASTDUEBOX:2", "?PASTDUESTRING2", "?PASTDUEDAYSSTRING2"}) {
      report()[use].hidden = !days;
    }
  }

  void printLines() {
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    // Worked out before the scan because the marks depend on it: with no sales tax, no line gets a
    // "T", whatever its own flag says.
    salesTax_ = SalesTaxOf(taxes, ARIP.VATaxAmount);
    bool marks = SYS.MarkTaxableLines != 0 && !Decimal(salesTax_).isZero();
    ForEachLine([&] {
      if (ARDP.TextFlag != 0) {
        // An empty text line still prints as a space and queues an empty row, which keeps the gap
        // in both the page and the export.
        if (TRIM(ARDP.Text.view()).empty()) {
          report().print("?SPACE");
          Queue("");
          return;
        }
        report().print("?TEXTLINE");
        ExportTextLine(drawn_);
        return;
      }
      // Assigned for every priced or draw line, so a "T" never carries over to an untaxed line.
      taxableFlag_ = marks && ARDP.Taxable == 1 ? "T" : "";
      if (drawn_) {
        report().print("?INVOICEDETDRAW");
        ExportDrawLine();
        return;
      }
      report().print("?INVOICEDET");
      ExportItemLine();
    });
  }

  void workOutTotals() {
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    bool taxed = !TotalOfTaxes(taxes).isZero();
    // The amount and its caption are hidden together when the five taxes come to zero.
    report()["?ARIP:TaxableAmount"].hidden = !taxed;
    report()["?LOC:TAXABLETOTAL:PROMPT"].hidden = !taxed;
    bool exempt = IsExemptTaxCode(ARIP.TaxCode.view());
    // The tax amount and the tax code take turns: an exempt invoice shows the code, any other the
    // amount.
    report()["?SALESTAX"].hidden = exempt;
    report()["?ARIP:TaxCode"].hidden = !exempt;
    std::string rate = CREATETAXRATEDISPLAY(ARIP.TaxableAmount, ARIP.Tax5, ARIP.Tax4,
                                            Decimal::fromDouble(ARIP.TaxRate3, 4),
                                            Decimal::fromDouble(ARIP.TaxRate2, 4),
                                            Decimal::fromDouble(ARIP.TaxRate1, 4));
    taxPrompt_ = TaxCaption(rate);
    // Worded from the rate alone, so an amount retained without a rate gets no caption.
    subRetention_ = retentionCaption(ARIP.RetentionRate);
    bool discount = !Decimal(ARIP.Discount).isZero();
    message1_ = discount ? "You may take a discount of:" : "";
    message2_ = discount ? "If paid in full by:" : "";
    TotalAmount = TradeAmountDue(ARIP.PreTaxAmount, salesTax_, ARIP.MiscCharge, ARIP.Freight, ARIP.Retention,
                                 ARIP.Profit);
    // Takes TotalAmount, so it must follow the line that works out the amount due.
    otherString_ = OtherChargeCaption(ARIP.Profit, TotalAmount);
    otherAmount_ = OtherChargeAmount(ARIP.MiscCharge, ARIP.Profit);
  }

  // The totals stand at their fixed place at the foot of the page; with a
  // note for the form they follow the lines, and the note takes the place.
  void printTotals() {
    if (!InvoiceHasNote()) {
      report().print("?INVOICEFTR");
      return;
    }
    ReportControl& totals = report()["?INVOICEFTR"];
    // Only the anchoring is switched, and x is left alone. It must be switched back after the
    // print, or the next invoice's totals would also follow its lines.
    totals.absolute = false;
    report().print("?INVOICEFTR");
    totals.absolute = true;
    report().print("?NOTE");
  }

  bool drawn_ = false;
  std::string jobLine_;
  STRING<20> lateString_;
  STRING<20> lateDays_;
  STRING<1000> headerBlock_;
  STRING<1> taxableFlag_;
  STRING<27> message1_;
  STRING<19> message2_;
  STRING<30> taxPrompt_;
  // Filled by printLines and read again by workOutTotals and the export, so those steps cannot
  // move ahead of the lines.
  DECIMAL<15, 2> salesTax_;
  STRING<20> otherString_;
  DECIMAL<15, 2> otherAmount_;
  STRING<24> subRetention_;
};

}  // namespace ART13006FormattedInternal

void ART13006Formatted() {
  // The report lives for this one call, so no caption, amount or draw choice held in its members
  // reaches a later run.
  ART13006FormattedInternal::TradeInvoiceReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ART13006Formatted);

}  // namespace kv
