// ART13006: trade invoices on the pre-printed form "13006". The form's own
// printing (title, letterhead, captions, boxes, column heads and the logo)
// is drawn only when the user previews for e-mail or PDF; on the stock the
// invoice's data alone prints into the form's spaces. The page header
// repeats the invoice's heading on each of its pages, numbered n of m among
// themselves; the lines flow below and the totals close the last page.
#include <functional>
#include <string>
#include <vector>

#include "invoices/layouts/FormCaptions.h"
#include "invoices/layouts/StandardLayoutRun.h"
#include "invoices/printing/InvoiceEmailServices.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ART13006Internal {

// A centred logo with its letterhead below it stands this near the top.
constexpr int LogoTop = 60;
// An item line without a unit price lends the price columns to its
// description.
constexpr int PricedDescriptionWidth = 2875;
constexpr int UnpricedDescriptionWidth = 3980;

std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01b"); }
std::string percentText(const Decimal& percent) { return TRIM(FORMAT(percent, "@n-8.2~%~")); }

class PreprintedTradeInvoiceReport : public StandardLayoutRun {
public:
  PreprintedTradeInvoiceReport() : StandardLayoutRun("ART13006", "zunar$zunarinv", 45, true) {
    PrintsOnPreprintedForm = true;
    LogoTopAboveLetterhead = LogoTop;
    Names.bindVariable("ARDP:AMOUNT:2", ARDP.Amount);
    Names.bindVariable("ARDP:DESCRIPTION:2", ARDP.Description);
    Names.bindVariable("ARDP:ITEMID:3", ARDP.ItemID);
    Names.bindVariable("ARIP:MISCCHARGE", otherAmount_);
    Names.bindVariable("JOBTITLE", jobTitle_);
    Names.bindVariable("SHIPTOTEXT", shipToText_);
    Names.bindVariable("SHIPTOTEXT2", shipToText2_);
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
    ShowGroup("?TRADEFORMGROUP", ShowsFormArtwork() && !drawn_);
    ShowGroup("?DRAWFORMGROUP", ShowsFormArtwork() && drawn_);
    workOutHeader();
    exportHeader();
    choosePictures();
    printLines();
    workOutTotals();
    printTotals();
    exportTotals();
  }

private:
  void workOutHeader() {
    std::string jobLine;
    if (!TRIM(ARIP.JobID.view()).empty()) jobLine = "Job " + CLIP(ARIP.JobID.view()) + ": " + CLIP(JCH.JobName.view());
    jobTitle_ = jobLine.substr(0, 60);
    fillShipToCaption();
  }

  // A ship-to that is the job's own address is told as the job's; any
  // other as a ship-to; none has no caption.
  void fillShipToCaption() {
    std::string shipTo = CLIP(ARIP.ShipTo1.view());
    bool hasJob = !TRIM(ARIP.JobID.view()).empty();
    if (shipTo.empty()) {
      shipToText_ = "";
      shipToText2_ = "";
    } else if (hasJob && shipTo == CLIP(JCH.Address.view())) {
      shipToText_ = "JOB";
      shipToText2_ = "ADDRESS:";
    } else {
      shipToText_ = "SHIP";
      shipToText2_ = "TO:";
    }
  }

  void forEachLine(const std::function<void()>& visit) {
    CLEAR(ARDETPRT);
    ARDP.UserID = ARIP.UserID;
    ARDP.InvoiceID = ARIP.InvoiceID;
    ScanResult scan = ScanMatching(ARDP.KEYUSERINV, 2, visit);
    if (scan.failed()) MESSAGE(ErrorDescription() + " Reading ARDetPrt", Procedure, Icon::Hand);
  }

  // The unit prices and quantities show as many decimals as the invoice's
  // lines use.
  void choosePictures() {
    std::vector<Decimal> prices, quantities;
    forEachLine([&] {
      if (ARDP.TextFlag != 0) return;
      prices.push_back(ARDP.UnitPrice);
      quantities.push_back(ARDP.Quantity);
    });
    report()["?ARDP:UnitPrice"].text = UnitPricePicture(DecimalsNeeded(prices));
    report()["?ARDP:Quantity"].text = QuantityPicture(DecimalsNeeded(quantities));
  }

  void printLines() {
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    salesTax_ = SalesTaxOf(taxes, ARIP.VATaxAmount);
    bool marks = SYS.MarkTaxableLines != 0 && !Decimal(salesTax_).isZero();
    ReportControl& description = report()["?ARDP:Description"];
    forEachLine([&] {
      if (ARDP.TextFlag != 0) {
        printTextLine();
        return;
      }
      taxableFlag_ = marks && ARDP.Taxable == 1 ? "T" : "";
      if (drawn_) {
        report().print("?INVOICEDETDRAW");
        Queue(CLIP(ARDP.Description.view()) + "\t" + ExportAmount(ARDP.ContractAmount) + "\t" +
              percentText(ARDP.CurrentPercent) + "\t" + percentText(ARDP.PriorPercent) + "\t" +
              percentText(ARDP.PercentComplete) + "\t" + ExportAmount(ARDP.Amount));
        return;
      }
      description.width = Decimal(ARDP.UnitPrice).isZero() ? UnpricedDescriptionWidth : PricedDescriptionWidth;
      report().print("?INVOICEDET");
      Queue(ExportAmount(ARDP.Quantity) + "\t" + CLIP(ARDP.ItemID.view()) + "\t" + CLIP(ARDP.Description.view()) +
            "\t" + ExportAmount(ARDP.UnitPrice) + "\t" + ExportAmount(ARDP.Amount));
    });
  }

  void printTextLine() {
    if (TRIM(ARDP.Text.view()).empty()) {
      report().print("?SPACE");
      Queue("");
      return;
    }
    report().print("?TEXTLINE");
    Queue((drawn_ ? "\t" : "\t\t") + CLIP(ARDP.Text.view()));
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
    // This form words the retention whenever there is retention, whatever
    // the rate.
    subRetention_ = Decimal(ARIP.Retention).isZero() ? "" : RetentionRateCaption(ARIP.RetentionRate);
    bool discount = !Decimal(ARIP.Discount).isZero();
    message1_ = discount ? "You may take a discount of:" : "";
    message2_ = discount ? "If paid in full by:" : "";
    TotalAmount = TradeAmountDue(ARIP.PreTaxAmount, salesTax_, ARIP.MiscCharge, ARIP.Freight, ARIP.Retention,
                                 ARIP.Profit);
    otherString_ = OtherOrProfitCaption(ARIP.Profit, TotalAmount);
    otherAmount_ = OtherOrProfitAmount(ARIP.MiscCharge, ARIP.Profit);
  }

  // The totals stand at their fixed place at the foot of the page; with a
  // note for the form they follow the lines, and the note takes the place.
  void printTotals() {
    if (!InvoiceHasNote()) {
      report().print("?INVOICEFTR");
      return;
    }
    ReportControl& totals = report()["?INVOICEFTR"];
    totals.absolute = false;
    report().print("?INVOICEFTR");
    totals.absolute = true;
    report().print("?NOTE");
  }

  void exportHeader() {
    Queue("\t\tINVOICE");
    Queue("");
    Queue(CompanyNameLine.str() + "\t\t\t\tInvoice Date:\t" + dateText(ARIP.InvoiceDate));
    Queue(CompanyLines[0].str() + "\t\t\t\tInvoice #:\t" + CLIP(ARIP.InvoiceNo.view()));
    Queue(CompanyLines[1].str() + "\t\t\t\t" + jobTitle_.str());
    Queue(CompanyLines[2].str() + "\t\t\t\t" + CLIP(ARIP.Description.view()));
    // The phone line is not exported; the fax line is.
    Queue(CompanyLines[3].str() + "\t\t\t\t" + InvoiceFax.str());
    for (int i = 4; i < 7; ++i) Queue(CompanyLines[i].str());
    Queue("");
    Queue("Sold To:\t" + CLIP(ARIP.AddressLine1.view()) + "\t\t" + shipToText_.str() + "\t" +
          CLIP(ARIP.ShipTo1.view()));
    const STRING<50>* sold[] = {&ARIP.AddressLine2, &ARIP.AddressLine3, &ARIP.AddressLine4};
    const STRING<50>* ship[] = {&ARIP.ShipTo2, &ARIP.ShipTo3, &ARIP.ShipTo4};
    for (int i = 0; i < 3; ++i) Queue("\t" + CLIP(sold[i]->view()) + "\t\t\t" + CLIP(ship[i]->view()));
    Queue("");
    Queue("");
    Queue("Customer ID\tPurchase Order\t\tPayment Terms");
    Queue(std::to_string(ARIP.CustomerID) + "\t" + CLIP(ARIP.PurchaseOrderID.view()) + "\t\t" +
          CLIP(ARIP.Terms.view()));
    Queue("");
    Queue(ARIP.AIADraw == 1 ? "Description\tContract Amt\tCurrent %\tPrior %\tTotal %\tAmount"
                            : "Quantity\tItem Number\tDescription\tUnit Price\tExtension");
    Queue("");
  }

  void exportTotals() {
    std::string lead = ARIP.AIADraw == 1 ? "\t\t\t\t" : "\t\t\t";
    Queue("");
    Queue(CLIP(ARIP.Memo.view()));
    Queue(lead + "Subtotal:\t" + ExportAmount(ARIP.PreTaxAmount));
    Queue(lead + "Shipping:\t" + ExportAmount(ARIP.Freight));
    Queue(lead + "Tax:\t" + ExportAmount(salesTax_));
    Queue(lead + "Other:\t" + ExportAmount(otherAmount_));
    Queue(lead + subRetention_.str() + "\t" + ExportAmount(ARIP.Retention));
    Queue(message1_.str() + "\t" + TRIM(FORMAT(Decimal(ARIP.Discount), "@n-15.2b")));
    Queue(message2_.str() + "\t" + dateText(ARIP.DiscountExpires) + "\t\tTotal:\t" + ExportAmount(TotalAmount));
  }

  bool drawn_ = false;
  STRING<60> jobTitle_;
  STRING<10> shipToText_;
  STRING<10> shipToText2_;
  STRING<1> taxableFlag_;
  STRING<27> message1_;
  STRING<19> message2_;
  STRING<30> taxPrompt_;
  DECIMAL<15, 2> salesTax_;
  STRING<20> otherString_;
  DECIMAL<15, 2> otherAmount_;
  STRING<24> subRetention_;
};

}  // namespace ART13006Internal

void ART13006() {
  ART13006Internal::PreprintedTradeInvoiceReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ART13006);

}  // namespace kv
