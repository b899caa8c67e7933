// ART66L: trade invoices on a blank page (the "Blank Page" format): the
// page header draws the letterhead with the logo, the title and every value
// of the heading beside its own caption; the lines flow below, the totals
// close the invoice's last page with the sentence of its discount and
// "Thank You". A caption whose value is missing (sales rep, phone, fax,
// job, ship-to) prints nothing.
#include <string>

#include "invoices/layouts/FormCaptions.h"
#include "invoices/layouts/FormTradeRun.h"
#include "invoices/printing/InvoiceEmailServices.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ART66LInternal {

// A centred logo with its letterhead below it stands this near the top.
constexpr int LogoTop = 450;
// The description reaches over the columns a line leaves empty.
constexpr int PricedDescriptionWidth = 2604;
constexpr int UnitOnlyDescriptionWidth = 3750;
constexpr int BareDescriptionWidth = 4500;
// A draw invoice's text lines stand in the draw description's column.
constexpr int ItemTextX = 2698, ItemTextWidth = 2604;
constexpr int DrawTextX = 542, DrawTextWidth = 3104;

std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01b"); }

class BlankPageTradeInvoiceReport : public FormTradeRun {
public:
  BlankPageTradeInvoiceReport() : FormTradeRun("ART66L", "zunar$zunarinv", 271, true) {
    LogoTopAboveLetterhead = LogoTop;
    // This page names its export the same at any zoom.
    ExportCaption = "Export This Invoice";
    // This page prints its total with its own picture.
    AmountDueControls.clear();
    DrawColumnHeads = "Description\tContract Amt\tCurrent %\tPrior %\tTotal %\tAmount";
    Names.bindVariable("ARIP:MISCCHARGE", otherAmount_);
    Names.bindVariable("ARDP:AMOUNT:2", ARDP.Amount);
    Names.bindVariable("ARDP:DESCRIPTION:2", ARDP.Description);
    Names.bindVariable("ARDP:ITEMID:2", ARDP.ItemID);
    Names.bindVariable("JOBNUMBERPROMPT", jobPrompt_);
    Names.bindVariable("SHIPTOTEXT", shipToText_);
    Names.bindVariable("TAXABLEFLAG", taxableFlag_);
    Names.bindVariable("DISCOUNTMESSAGE", discountMessage_);
    Names.bindVariable("TOTALPROMPT", totalPrompt_);
    Names.bindVariable("TAXPROMPT", taxPrompt_);
    Names.bindVariable("SALESTAX", salesTax_);
    Names.bindVariable("OTHERSTRING", otherString_);
    Names.bindVariable("SUBRETENTION", subRetention_);
  }

protected:
  void PrintInvoice() override {
    showColumns();
    fillHeading();
    ExportFormHeader(jobExport_, drawn_);
    ChooseLinePictures();
    printLines();
    workOutTotals();
    report().print("?INVOICEFTR");
    if (InvoiceHasNote()) report().print("?NOTE");
    ExportFormTotals(salesTax_, otherAmount_, subRetention_.view());
    Queue(discountMessage_.str() + "\t\t\t\tTotal:\t" + ExportAmount(TotalAmount));
  }

private:
  // A draw invoice printed with its draw columns; any other invoice gets
  // the item columns back, so that one after a draw invoice prints plainly.
  void showColumns() {
    drawn_ = ARIP.AIADraw == 1 && SYS.PrintDrawInvoices != 0;
    ShowGroup("?TRADEFORMGROUP", !drawn_);
    ShowGroup("?DRAWFORMGROUP", drawn_);
    ReportControl& text = report()["?ARDP:Text"];
    text.x = drawn_ ? DrawTextX : ItemTextX;
    text.width = drawn_ ? DrawTextWidth : ItemTextWidth;
    report()["?ARDP:ItemID:2"].hidden = drawn_;
  }

  void fillHeading() {
    report()["?SALESREPPROMPT"].hidden = TRIM(ARIP.SalesRep.view()).empty();
    // The phone and fax print bare beside captions of their own.
    bool phone = !InvoicePhone.empty();
    bool fax = !InvoiceFax.empty();
    InvoicePhone = phone ? CLIP(ARC.Phone.view()) : "";
    InvoiceFax = fax ? CLIP(ARC.Fax.view()) : "";
    report()["?PHONEPROMPT"].hidden = !phone;
    report()["?FAXPROMPT"].hidden = !fax;
    bool job = !TRIM(ARIP.JobID.view()).empty();
    jobPrompt_ = job ? "Job:" : "";
    jobExport_ = job ? ("(" + CLIP(ARIP.JobID.view()) + ") " + CLIP(JCH.JobName.view())).substr(0, 47) : "";
    shipToText_ = TRIM(ARIP.ShipTo1.view()).empty() ? "" : "SHIP TO:";
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    bool taxed = !TotalOfTaxes(taxes).isZero();
    report()["?ARIP:TaxableAmount"].hidden = !taxed;
    report()["?ARIP:TAXABLEAMOUNT:PROMPT"].hidden = !taxed;
    salesTax_ = SalesTaxOf(taxes, ARIP.VATaxAmount);
  }

  int descriptionWidth() const {
    if (!Decimal(ARDP.UnitPrice).isZero()) return PricedDescriptionWidth;
    return TRIM(ARDP.UnitName.view()).empty() ? BareDescriptionWidth : UnitOnlyDescriptionWidth;
  }

  void printLines() {
    bool marks = SYS.MarkTaxableLines != 0 && !Decimal(salesTax_).isZero();
    ReportControl& description = report()["?ARDP:Description"];
    ForEachLine([&] {
      if (ARDP.TextFlag != 0) {
        ARDP.Amount = 0;
        if (TRIM(ARDP.Text.view()).empty()) {
          report().print("?SPACE");
          Queue("");
          return;
        }
        report().print("?TEXTLINE");
        ExportTextLine(drawn_);
        return;
      }
      taxableFlag_ = marks && ARDP.Taxable == 1 ? "T" : "";
      if (drawn_) {
        report().print("?INVOICEDETDRAW");
        ExportDrawLine();
        return;
      }
      description.width = descriptionWidth();
      report().print("?INVOICEDET");
      ExportItemLine();
    });
  }

  void workOutTotals() {
    bool exempt = IsExemptTaxCode(ARIP.TaxCode.view());
    report()["?SALESTAX"].hidden = exempt;
    report()["?ARIP:TaxCode"].hidden = !exempt;
    std::string rate = CREATETAXRATEDISPLAY(ARIP.TaxableAmount, ARIP.Tax5, ARIP.Tax4,
                                            Decimal::fromDouble(ARIP.TaxRate3, 4),
                                            Decimal::fromDouble(ARIP.TaxRate2, 4),
                                            Decimal::fromDouble(ARIP.TaxRate1, 4));
    taxPrompt_ = MixedTaxCaption(rate);
    bool discount = !Decimal(ARIP.Discount).isZero();
    discountMessage_ = discount ? "You may take a discount of " + TRIM(FORMAT(Decimal(ARIP.Discount), "@n$-18.2")) +
                                      " if paid in full by " + dateText(ARIP.DiscountExpires)
                                : "";
    TotalAmount = TradeAmountDue(ARIP.PreTaxAmount, salesTax_, ARIP.MiscCharge, ARIP.Freight, ARIP.Retention,
                                 ARIP.Profit);
    otherString_ = OtherOrProfitCaption(ARIP.Profit, TotalAmount);
    otherAmount_ = OtherOrProfitAmount(ARIP.MiscCharge, ARIP.Profit);
    // This page words the retention from the amount retained.
    bool retained = !Decimal(ARIP.Retention).isZero();
    subRetention_ = retained ? RetentionRateCaption(ARIP.RetentionRate) : "";
    totalPrompt_ = retained ? "Net Due:" : "Total:";
  }

  bool drawn_ = false;
  std::string jobExport_;
  STRING<10> jobPrompt_;
  STRING<10> shipToText_;
  STRING<1> taxableFlag_;
  STRING<100> discountMessage_;
  STRING<20> totalPrompt_;
  STRING<30> taxPrompt_;
  DECIMAL<15, 2> salesTax_;
  STRING<20> otherString_;
  DECIMAL<15, 2> otherAmount_;
  STRING<24> subRetention_;
};

}  // namespace ART66LInternal

void ART66L() {
  ART66LInternal::BlankPageTradeInvoiceReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ART66L);

}  // namespace kv
