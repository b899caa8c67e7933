// ART13006C: trade invoices on the plain-paper form "13006C". The page
// draws the invoice form with the letterhead, the addresses and the column
// heads on every page of an invoice; the lines flow below, then the totals:
// subtotal, taxable total, the tax with its combined rate, freight, the
// other charge (the profit on top of the misc charge), retention, the
// early-payment discount and the amount due.
#include <functional>
#include <string>
#include <vector>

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

namespace ART13006CInternal {

// Prints a trade invoice from its ARIP header record and ARDP detail lines, and queues the same
// content as tab-separated export rows. PrintInvoice fixes the order: the draw choice and the
// header come first because they set drawn_ and salesTax_, which later steps read, and the number
// pictures are chosen before a line prints. Report controls keep their settings from one invoice
// to the next, so the steps set them both ways each time. The taxable base, the pictures and the
// printed lines each come from their own scan of the details, through forEachLine.
constexpr int PricedDescriptionWidth = 2885;
// For a line without a unit price: the description widens from 2885 to 5300, into the room the
// price leaves.
constexpr int UnpricedDescriptionWidth = 5300;
constexpr int TextItemX = 1450;
constexpr int DrawTextX = 0;
constexpr int DrawTextWidth = 2600;
constexpr int ItemTextX = 2550;
constexpr int ItemTextWidth = 5300;

// Date 0 stands for no date and exports as an empty cell.
std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01"); }
std::string blankOrAmount(const Decimal& amount) { return amount.isZero() ? "" : TRIM(FORMAT(amount, "@n-15.2")); }

class TradeInvoiceReport : public StandardLayoutRun {
public:
  TradeInvoiceReport() : StandardLayoutRun("ART13006C", "zunar$zunarinv", 363, true) {
    // These two names read the detail record itself, so a draw line shows whichever line
    // forEachLine has current; the names bound to members show what the work-out steps last
    // stored.
    Names.bindVariable("LOC:DRAWDESCRIPTION", ARDP.Description);
    Names.bindVariable("LOC:DRAWAMOUNT", ARDP.Amount);
    Names.bindVariable("SHIPTOCAPTION", shipToCaption_);
    Names.bindVariable("HEADERBLOCK", headerBlock_);
    Names.bindVariable("TAXABLEFLAG", taxableFlag_);
    Names.bindVariable("TEXTITEM", textItem_);
    Names.bindVariable("MESSAGE1", message1_);
    Names.bindVariable("MESSAGE2", message2_);
    Names.bindVariable("DISCOUNTEXPIRES", discountExpires_);
    Names.bindVariable("TAXABLETOTAL", taxableTotal_);
    Names.bindVariable("TAXPROMPT", taxPrompt_);
    Names.bindVariable("SALESTAX", salesTax_);
    Names.bindVariable("OTHERSTRING", otherString_);
    Names.bindVariable("OTHERAMOUNT", otherAmount_);
    Names.bindVariable("RETENTIONTEXT", retentionText_);
  }

protected:
  void PrintInvoice() override {
    // Both conditions must hold: a draw invoice prints with the plain item columns while the
    // company setting is off.
    drawn_ = ARIP.AIADraw == 1 && SYS.PrintDrawInvoices != 0;
    showColumnHeads();
    workOutHeader();
    exportHeader();
    choosePictures();
    printLines();
    workOutTotals();
    printTotals();
    exportTotals();
  }

private:
  // A draw invoice printed with its draw columns; any other invoice gets
  // the item columns back, so that one after a draw invoice prints plainly.
  void showColumnHeads() {
    ShowGroup("?TRADEFORMGROUP", !drawn_);
    ShowGroup("?DRAWFORMGROUP", drawn_);
    ReportControl& text = report()["?ARDP:Text"];
    text.x = drawn_ ? DrawTextX : ItemTextX;
    text.width = drawn_ ? DrawTextWidth : ItemTextWidth;
    report()["?TEXTITEM"].hidden = drawn_;
  }

  // The totals stand at their fixed place at the foot of the page; with a
  // note for the form they follow the lines, and the note takes the place.
  void printTotals() {
    if (!InvoiceHasNote()) {
      report().print("?INVOICEFTR");
      return;
    }
    ReportControl& totals = report()["?INVOICEFTR"];
    // Kept because the flowing print needs x at 0, and the control itself is the only other place
    // that holds the fixed position.
    int fixedX = totals.x;
    totals.absolute = false;
    totals.x = 0;
    report().print("?INVOICEFTR");
    // Without putting both settings back, the next invoice without a note would print its totals
    // after the lines instead of at the foot.
    totals.absolute = true;
    totals.x = fixedX;
    report().print("?NOTE");
  }

  void workOutHeader() {
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    bool taxed = !TotalOfTaxes(taxes).isZero();
    report()["?TAXABLECAPTION"].hidden = !taxed;
    report()["?TAXABLETOTAL"].hidden = !taxed;
    std::string jobLine;
    if (!TRIM(ARIP.JobID.view()).empty()) jobLine = "Job " + CLIP(ARIP.JobID.view()) + ": " + CLIP(JCH.JobName.view());
    std::string block;
    // Blank parts are skipped, so no empty line appears: with a job and a phone but no description
    // or fax, the block is two lines with one break between them.
    for (const std::string& part : {jobLine, CLIP(ARIP.Description.view()), InvoicePhone.str(), InvoiceFax.str()}) {
      if (TRIM(part).empty()) continue;
      if (!block.empty()) block += "\r\n";
      block += CLIP(part);
    }
    headerBlock_ = block;
    shipToCaption_ = TRIM(ARIP.ShipTo1.view()).empty() ? "" : "SHIP TO:";
    retentionText_ = TradeRetentionText(ARIP.Retention, ARIP.RetentionRate);
    // Must be set before printLines, which marks taxable lines only when this is not zero, and
    // before workOutTotals, which adds it to the amount due.
    salesTax_ = SalesTaxOf(taxes, ARIP.VATaxAmount);
    bool exempt = IsExemptTaxCode(ARIP.TaxCode.view());
    // Exactly one of the two shows: the tax code for an exempt invoice, the tax amount for any
    // other.
    report()["?SALESTAX"].hidden = exempt;
    report()["?ARIP:TaxCode"].hidden = !exempt;
    // Added up from the detail lines and needed by the rate display just below, so it has to come
    // first.
    taxableTotal_ = taxableBase();
    // The arguments run downwards, from 5 to 1: the fourth and fifth taxes go in as amounts, the
    // first three as rates kept to four decimals.
    std::string rate = CREATETAXRATEDISPLAY(taxableTotal_, ARIP.Tax5, ARIP.Tax4, Decimal::fromDouble(ARIP.TaxRate3, 4),
                                            Decimal::fromDouble(ARIP.TaxRate2, 4),
                                            Decimal::fromDouble(ARIP.TaxRate1, 4));
    taxPrompt_ = TaxCaption(rate);
    bool discount = !Decimal(ARIP.Discount).isZero();
    message1_ = discount ? "You may take a discount of:" : "";
    message2_ = discount ? "If paid in full by:" : "";
    // Without a discount the date goes to 0 and both messages go blank, so nothing stays over from
    // the invoice before.
    discountExpires_ = discount ? ARIP.DiscountExpires : 0;
  }

  // The taxable lines' amounts, when the invoice has a tax rate or a tax
  // amount of its own.
  Decimal taxableBase() {
    // Without a rate or a fourth or fifth tax the base stays zero and the lines are not read at
    // all.
    bool rated = ARIP.TaxRate1 != 0 || ARIP.TaxRate2 != 0 || ARIP.TaxRate3 != 0 ||
                 !Decimal(ARIP.Tax4).isZero() || !Decimal(ARIP.Tax5).isZero();
    Decimal base;
    if (!rated) return base;
    forEachLine([&] {
      // Text lines never count, even when flagged taxable: a taxable 100.00, an untaxed 50.00 and
      // a text line give a base of 100.00.
      if (ARDP.Taxable == 1 && ARDP.TextFlag == 0) base += ARDP.Amount;
    });
    return base;
  }

  // Runs the visitor with the current line in the global ARDP record, which is why the visitors
  // take no argument. A failed scan shows a message and then returns normally, so lines already
  // printed stay and the invoice goes on to its totals.
  void forEachLine(const std::function<void()>& visit) {
    // Empties the record first, so that nothing of the line read last gets into the key being set
    // up.
    CLEAR(ARDETPRT);
    ARDP.UserID = ARIP.UserID;
    ARDP.InvoiceID = ARIP.InvoiceID;
    ScanResult scan = ScanMatching(ARDP.KEYUSERINV, 2, visit);
    if (scan.failed()) MESSAGE(ErrorDescription() + " Reading ARDetPrt", Procedure, Icon::Hand);
  }

  // One picture serves the whole column, so all prices and quantities are collected before the
  // first line prints; text lines carry neither and are left out.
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
    bool marks = SYS.MarkTaxableLines != 0 && !Decimal(salesTax_).isZero();
    forEachLine([&] {
      if (ARDP.TextFlag != 0) {
        // Changes only the record in memory; nothing here writes it back to the file.
        ARDP.Amount = 0;
        if (TRIM(ARDP.Text.view()).empty()) {
          report().print("?SPACE");
          Queue("");
          return;
        }
        textItem_ = ARDP.ItemID;
        report().print("?TEXTLINE");
        // Three tabs put the text in the fourth column, under Description; on a draw invoice
        // Description is the first column, so no tabs are needed.
        Queue((drawn_ ? "" : "\t\t\t") + CLIP(ARDP.Text.view()));
        return;
      }
      taxableFlag_ = marks && ARDP.Taxable == 1 ? "T" : "";
      if (drawn_) {
        report().print("?INVOICEDETDRAW");
        // The six cells follow the draw heads queued by exportHeader; a change to one needs the
        // same change in the other.
        Queue(CLIP(ARDP.Description.view()) + "\t" + TRIM(FORMAT(Decimal(ARDP.ContractAmount), "@n-15.2")) + "\t" +
              TRIM(FORMAT(Decimal(ARDP.CurrentPercent), "@n-8.2~%~")) + "\t" +
              TRIM(FORMAT(Decimal(ARDP.PriorPercent), "@n-8.2~%~")) + "\t" +
              TRIM(FORMAT(Decimal(ARDP.PercentComplete), "@n-8.2~%~")) + "\t" + ExportAmount(ARDP.Amount));
        return;
      }
      bool priced = !Decimal(ARDP.UnitPrice).isZero();
      // Set for each line, because the control would otherwise keep the width of the line before.
      report()["?ARDP:Description"].width = priced ? PricedDescriptionWidth : UnpricedDescriptionWidth;
      report().print("?INVOICEDET");
      Queue(ExportAmount(ARDP.Quantity) + "\t" + CLIP(ARDP.UnitName.view()) + "\t" + CLIP(ARDP.ItemID.view()) + "\t" +
            CLIP(ARDP.Description.view()) + "\t" + ExportAmount(ARDP.UnitPrice) + "\t" + ExportAmount(ARDP.Amount));
    });
  }

  void workOutTotals() {
    // Needs salesTax_ from workOutHeader. The result is then read by the caption below, by the
    // printed totals and by exportTotals.
    TotalAmount = TradeAmountDue(ARIP.PreTaxAmount, salesTax_, ARIP.MiscCharge, ARIP.Freight, ARIP.Retention,
                                 ARIP.Profit);
    otherString_ = OtherChargeCaption(ARIP.Profit, TotalAmount);
    otherAmount_ = OtherChargeAmount(ARIP.MiscCharge, ARIP.Profit);
  }

  void exportHeader() {
    Queue("\t\tINVOICE");
    Queue(CompanyNameLine.str() + "\t\t\t\tInvoice Date:\t" + dateText(ARIP.InvoiceDate));
    Queue(CompanyLines[0].str() + "\t\t\t\tInvoice #:\t" + CLIP(ARIP.InvoiceNo.view()));
    Queue(CompanyLines[1].str() + "\t\t\t\t" + CLIP(ARIP.Description.view()));
    Queue(CompanyLines[2].str() + "\t\t\t\t" + InvoicePhone.str());
    Queue(CompanyLines[3].str() + "\t\t\t\t" + InvoiceFax.str());
    for (int i = 4; i < 7; ++i) Queue(CompanyLines[i].str());
    Queue("");
    // The tabs put the ship-to address in the sixth column: two cells for sold-to, two empty ones,
    // the caption, then the address. The loop below uses one tab before and four between to reach
    // the same columns.
    Queue("Sold To:\t" + CLIP(ARIP.AddressLine1.view()) + "\t\t\tShip To:\t" + CLIP(ARIP.ShipTo1.view()));
    const STRING<50>* sold[] = {&ARIP.AddressLine2, &ARIP.AddressLine3, &ARIP.AddressLine4};
    const STRING<50>* ship[] = {&ARIP.ShipTo2, &ARIP.ShipTo3, &ARIP.ShipTo4};
    for (int i = 0; i < 3; ++i) Queue("\t" + CLIP(sold[i]->view()) + "\t\t\t\t" + CLIP(ship[i]->view()));
    Queue("");
    Queue("Customer ID\tPurchase Order\tPayment Terms\tDue Date");
    Queue(std::to_string(ARIP.CustomerID) + "\t" + CLIP(ARIP.PurchaseOrderID.view()) + "\t" +
          CLIP(ARIP.Terms.view()) + "\t" + dateText(ARIP.DueDate));
    Queue("");
    Queue(drawn_ ? "Description\tContract Amt\tCur %\tPrior %\tTotal %\tAmount"
                 : "Quantity\tUnit\tItem Number\tDescription\tUnit Price\tExtension");
  }

  void exportTotals() {
    Queue("");
    // Four tabs put the captions in the fifth column and the amounts in the sixth, under Extension
    // or, on a draw invoice, under Amount.
    Queue("\t\t\t\tSubtotal:\t" + blankOrAmount(ARIP.PreTaxAmount));
    Queue("\t\t\t\tShipping:\t" + blankOrAmount(ARIP.Freight));
    Queue("\t\t\t\tTax:\t" + blankOrAmount(salesTax_));
    Queue("\t\t\t\tOther:\t" + blankOrAmount(otherAmount_));
    // Retention and discount rows are left out when their wording is blank, while the rows above
    // stay with an empty amount when theirs is zero.
    if (!retentionText_.str().empty()) Queue("\t\t\t\t" + retentionText_.str() + "\t" + blankOrAmount(ARIP.Retention));
    if (!message1_.str().empty()) {
      Queue("\t\t\t\t" + message1_.str() + "\t" + blankOrAmount(ARIP.Discount));
      Queue("\t\t\t\t" + message2_.str() + "\t" + dateText(discountExpires_));
    }
    Queue("\t\t\t\tTotal:\t" + ExportAmount(TotalAmount));
    Queue("");
  }

  bool drawn_ = false;
  STRING<10> shipToCaption_;
  STRING<1000> headerBlock_;
  STRING<1> taxableFlag_;
  STRING<25> textItem_;
  // The 27 characters here and the 19 of message2_ are exactly the lengths of their sentences, so
  // longer wording needs wider fields.
  STRING<27> message1_;
  STRING<19> message2_;
  LONG discountExpires_ = 0;
  DECIMAL<15, 2> taxableTotal_;
  STRING<30> taxPrompt_;
  DECIMAL<15, 2> salesTax_;
  STRING<20> otherString_;
  DECIMAL<15, 2> otherAmount_;
  STRING<24> retentionText_;
};

}  // namespace ART13006CInternal

void ART13006C() {
  ART13006CInternal::TradeInvoiceReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ART13006C);

}  // namespace kv
