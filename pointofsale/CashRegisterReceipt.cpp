/*
 * Prints the receipt of one register sale on a full page or a paper roll, and writes the same
 * receipt as text into the preview's 20 and 40 character lists. Print chooses the sale from the
 * global header records, sets up the printer and runs a ReceiptReport. A posted sale is first
 * copied into the unposted record's shape, so the rest of the code handles one header type and one
 * line type; the posted flag then decides which line and card files are read. The report makes a
 * single pass, in which gather fills the bound fields, the preview lists are built and the bands
 * are printed, in that order. The global record buffers are shared with the callers and with the
 * bands, which is why they are saved, or loaded just before a band prints.
 */
#include "pointofsale/CashRegisterReceipt.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/CardReceiptPrinter.h"
#include "frame/CompanySetUp.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/SaleHandOver.h"
#include "receivables/RegisterTotals.h"

namespace kv::CashRegisterReceipt {

namespace {

constexpr int PageReport = 1;  // P1$REPORT
constexpr int RollReport = 2;  // P2$REPORT

// Whether a card paid the sale: its receipt is then a card receipt, which
// asks for the receipt printer where none is known yet.
bool paidByCard(ULONG sale, bool posted) {
  // The scan below reads into these global records, which the caller may still be using, so both
  // are kept here and put back before the answer is returned, whichever file was searched.
  const CSAUTHBRecord unposted = CSAB;
  const CSAUTHRecord postedCard = CSA;
  bool found = false;
  // One matching card settles the question, so the scan stops at the first.
  const auto any = ScanVisitor([&] {
    found = true;
    return ScanStep::Stop;
  });
  if (posted) {
    // This runs before the report has added its files, so the card file has to be opened here.
    OpenedFor cards(ACCESS::CSAUTH);
    CLEAR(CSAUTH);
    CSA.HEADERID = sale;
    (void)ScanMatching(CSAUTHRecord::KEYHEADERID, 1, any);
  } else {
    OpenedFor cards(ACCESS::CSAUTHB);
    CLEAR(CSAUTHB);
    CSAB.HEADERID = sale;
    (void)ScanMatching(CSAUTHBRecord::KEYHEADERID, 1, any);
  }
  CSAB = unposted;
  CSA = postedCard;
  // The scan's own result is dropped: a scan that fails before finding a card counts as a sale not
  // paid by card.
  return found;
}

// A card that paid, as the receipt shows it.
struct CardRow {
  std::string kind, cardNo, cardType, authCode, entry, billingName;
  Decimal amount;
};

// One template serves the posted and the unposted card file, because both records use the same
// names for these fields. The text is clipped here, so later tests for an empty field are plain
// string tests.
template <typename Row>
CardRow cardRow(const Row& row) {
  return {CLIP(row.TRANTYPE.view()),  CLIP(row.CARDNO.view()),             CLIP(row.CARDTYPE.view()),
          CLIP(row.AUTHCODE.view()), CLIP(row.ACCOUNTENTRYMETHOD.view()), CLIP(row.BILLINGNAME.view()),
          Decimal(row.AMOUNT)};
}

// A number of four characters or fewer comes back whole; "12345678" gives "5678".
std::string lastFour(const std::string& number) {
  return number.size() <= 4 ? number : number.substr(number.size() - 4);
}

// "CreditSale:   ****1111  VISA"; blank for a kind that prints no band.
std::string cardLine(const CardRow& card) {
  const std::string masked = "****" + lastFour(card.cardNo);
  std::string text;
  if (card.kind == "Credit") text = "CreditSale:   " + masked + "  " + card.cardType;
  else if (card.kind == "Debit") text = "DebitSale:   " + masked + "  " + card.cardType;
  else if (card.kind == "PrePaid") text = "GiftCard:   " + masked;
  // Thirty characters is the size of cardLine_. "CreditSale:   ****1111  " takes 24 of them, so a
  // card type of ten characters keeps its first six. A kind not named above leaves the text empty,
  // which the callers take as the sign to skip the card.
  return text.substr(0, std::min<std::size_t>(text.size(), 30));
}

// ---- the receipt as lines of text, for the receipt preview's lists ----

// The text on lines at most `width` long: a line of the text that fits
// keeps its spacing, a longer one is wrapped at its blanks, and a word
// longer than a line is cut. Line breaks in the text (a note's) stay.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
  // Empty text gives no lines at all, and textLines relies on this to leave out blank fields
  // without testing each one.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string segment = CLIP(text.substr(start, end - start));
    // Skips a whole run of line breaks, so "\r\n" counts as one break and blank lines in a note
    // are dropped. When nothing follows, start is set past the end of the text, which ends the
    // loop.
    start = text.find_first_not_of("\r\n", end);
    if (start == std::string::npos) start = text.size() + 1;
    if (segment.empty()) continue;
    if (segment.size() <= width) {
      lines.push_back(segment);
      continue;
    }
    std::string line;
    std::size_t at = 0;
    while (at < segment.size()) {
      if (segment[at] == ' ') {
        ++at;
        continue;
      }
      std::size_t wordEnd = segment.find(' ', at);
      if (wordEnd == std::string::npos) wordEnd = segment.size();
      std::string word = segment.substr(at, wordEnd - at);
      at = wordEnd;
      // The 1 is the blank between the line and the word. A word longer than the width also fails
      // this test, so the line before it is written out first and the pieces cut below stay in
      // reading order.
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      // Cuts full-width pieces and keeps the rest to start the next line: at width 20 a word of 45
      // characters gives two pieces of 20, and the last 5 can share a line with the words after
      // it. A rest of exactly 20 is not cut again.
      while (word.size() > width) {
        lines.push_back(word.substr(0, width));
        word.erase(0, width);
      }
      line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Trimmed so that captioned and textItem measure the figure itself and not the padding of the
// picture.
std::string amountText(const Decimal& amount) { return TRIM(FORMAT(Value(amount), "@n-15.2")); }

// A caption on the left and a figure ending at the line's right edge; the
// caption gives way when both do not fit.
std::string captioned(const std::string& caption, const std::string& figure, std::size_t width) {
  // A figure as wide as the line takes it alone and is cut at its right end. This test also keeps
  // the subtraction below from wrapping round, as the sizes are unsigned.
  if (figure.size() >= width) return figure.substr(0, width);
  const std::size_t room = width - figure.size() - 1;
  const std::string left = caption.substr(0, std::min(caption.size(), room));
  // The result is exactly width characters long. "Total" and "12.50" at width 20 leave room for 14
  // characters of caption, so the caption stays whole and 10 blanks separate the two. A caption
  // that is cut still keeps one blank before the figure.
  return left + std::string(width - left.size() - figure.size(), ' ') + figure;
}

// The two header records spell several field names differently, so the fields are copied one by
// one. A field not listed here keeps its initial value on a reprint, so anything new that the
// receipt shows from the header must be added here too.
CSHEADBRecord fromPosted(const CSHEADERRecord& posted) {
  CSHEADBRecord sale{};
  sale.RECORDID = posted.RECORDID;
  sale.BATCHID = posted.BATCHID;
  sale.SoldBy = posted.SoldBy;
  sale.CUSTOMERID = posted.CUSTOMERID;
  sale.BillToLine1 = posted.BILLTOLINE1;
  sale.BillToLine2 = posted.BILLTOLINE2;
  sale.BillToLine3 = posted.BILLTOLINE3;
  sale.BillToLine4 = posted.BILLTOLINE4;
  sale.InvoiceNo = posted.INVOICENO;
  sale.SUBTOTAL = posted.SUBTOTAL;
  sale.TAX = posted.TAX;
  sale.TaxCode = posted.TaxCode;
  sale.TOTAL = posted.TOTAL;
  sale.Date = posted.Date;
  sale.Time = posted.Time;
  sale.CASHTENDERED = posted.CASHTENDERED;
  sale.CHECKAMOUNT = posted.CHECKAMOUNT;
  sale.CreditCardAmount = posted.CreditCardAmount;
  sale.DEBITCARDAMOUNT = posted.DEBITCARDAMOUNT;
  sale.PrepaidAmount = posted.PrepaidAmount;
  sale.CHANGE = posted.CHANGE;
  sale.PurchaseOrder = posted.PURCHASEORDER;
  return sale;
}

// Gives a posted line the shape of an unposted one, so that it can be loaded into CSDB, the record
// the bands take the line amount from.
CSDETBRecord fromPosted(const CSDETAILRecord& posted) {
  CSDETBRecord line{};
  line.DETAILID = posted.DETAILID;
  line.HeaderID = posted.HEADERID;
  line.ItemID = posted.ITEMID;
  line.UPC = posted.UPC;
  line.Description = posted.DESCRIPTION;
  line.QUANTITY = posted.QUANTITY;
  line.UNIT = posted.UNIT;
  line.UNITPRICE = posted.UNITPRICE;
  line.AMOUNT = posted.AMOUNT;
  line.TAXABLE = posted.TAXABLE;
  line.TEXTFLAG = posted.TEXTFLAG;
  line.TEXT = posted.TEXT;
  return line;
}

// Both papers share this class; paper_ selects the layout and the print method, and posted_ the
// files behind lines() and cards(). The frame's walk over the primary file serves to start the
// single pass, while the sale's lines and cards are read by the class itself.
class ReceiptReport : public ReportFrame {
public:
  ReceiptReport(Paper paper, bool posted, const CSHEADBRecord& sale)
      : ReportFrame(paper == Paper::Roll ? "PrintCashRegisterReceiptRoll" : "PrintCashRegisterReceipt",
                    "zunar$zunarpos", paper == Paper::Roll ? RollReport : PageReport),
        paper_(paper), posted_(posted), sale_(sale) {
    Primary = &SYSTEMS;
    PdfName = "Cash Receipt " + std::to_string(sale.RECORDID) + ".pdf";
    // Both the posted and the unposted files are added, since one constructor serves either kind
    // of sale. The sale's header file is not needed, because the header arrives as a record.
    for (RELATIONMANAGER* file : {&RELATE::CSAUTHB, &RELATE::CSAUTH, &RELATE::CSDETB, &RELATE::CSDETAIL,
                                  &RELATE::NOTES, &RELATE::USERFILE})
      AddFile(*file);
    // The members are still blank when they are bound. They get their values during the pass, so a
    // value must be set before the band that shows it is printed.
    bindNames();
  }

protected:
  // The company's record, the first of its file, carries the one pass.
  bool ValidateRecord() override { return !taken_; }

  // The order matters: the preview lines and the bands use the address, totals and captions that
  // gather prepares. Setting taken_ makes ValidateRecord refuse any further company record, which
  // would otherwise print the receipt again.
  void TakeRecord() override {
    taken_ = true;
    gather();
    fillPreviewLines();
    if (paper_ == Paper::Roll) printRoll();
    else printPage();
  }

private:
  void bindNames() {
    Names.bindVariable("LOC:AddressLine", addressLine_);
    Names.bindVariable("LOC:CityLine", cityLine_);
    Names.bindVariable("LOC:LongDate", longDate_);
    Names.bindVariable("LOC:SaleTime", saleTime_);
    Names.bindVariable("LOC:SaleNo", saleNo_);
    Names.bindVariable("LOC:PurchaseOrder", purchaseOrder_);
    Names.bindVariable("LOC:Salesperson", salesperson_);
    Names.bindVariable("LOC:SoldTo", soldTo_);
    Names.bindVariable("LOC:BillTo1", billTo_[0]);
    Names.bindVariable("LOC:BillTo2", billTo_[1]);
    Names.bindVariable("LOC:BillTo3", billTo_[2]);
    Names.bindVariable("LOC:BillTo4", billTo_[3]);
    Names.bindVariable("LOC:BillToLine", billToLine_);
    Names.bindVariable("LOC:Quantity", quantity_);
    Names.bindVariable("LOC:UnitPrice", unitPrice_);
    Names.bindVariable("LOC:TaxableFlag", taxableFlag_);
    Names.bindVariable("LOC:RollDescription", rollDescription_);
    // A line sold by quantity shows its description and amount on a band
    // of its own.
    Names.bindVariable("LOC:QuantityDescription", rollDescription_);
    // This is bound to the CSDB record itself and not to a member, so the print loops must copy
    // each line into CSDB, for a posted sale as well.
    Names.bindVariable("LOC:QuantityAmount", CSDB.AMOUNT);
    Names.bindVariable("LOC:QuantityText", quantityText_);
    Names.bindVariable("LOC:Subtotal", subtotal_);
    Names.bindVariable("LOC:TaxCaption", taxCaption_);
    Names.bindVariable("LOC:Tax", tax_);
    Names.bindVariable("LOC:Total", total_);
    Names.bindVariable("LOC:CreditCard", credit_);
    Names.bindVariable("LOC:DebitCard", debit_);
    Names.bindVariable("LOC:Check", check_);
    Names.bindVariable("LOC:CashTendered", cash_);
    Names.bindVariable("LOC:Change", change_);
    Names.bindVariable("LOC:CardLine", cardLine_);
    Names.bindVariable("LOC:CardAmount", cardAmount_);
    Names.bindVariable("LOC:AuthCode", authCode_);
    Names.bindVariable("LOC:EntryMethod", entryMethod_);
    Names.bindVariable("LOC:MerchantLine", merchantLine_);
    Names.bindVariable("LOC:Agreement", agreement_);
    Names.bindVariable("LOC:BillingName", billingName_);
  }

  void gather() {
    // Has to come first, as the address, the merchant line and later the receipt note are taken
    // from the SYS record.
    ReadCompanySetUp();
    std::string address = CLIP(SYS.Address1.view());
    if (!CLIP(SYS.Address2.view()).empty()) address += ", " + CLIP(SYS.Address2.view());
    addressLine_ = address;
    cityLine_ = CLIP(SYS.City.view()) + ", " + CLIP(SYS.State.view()) + " " + CLIP(SYS.Zip.view());
    longDate_ = TRIM(FORMAT(Value(static_cast<LONG>(sale_.Date)), "@d4"));
    saleTime_ = sale_.Time;
    saleNo_ = sale_.InvoiceNo;
    purchaseOrder_ = sale_.PurchaseOrder;
    salesperson_ = salesperson();
    std::string soldTo = CLIP(sale_.BillToLine1.view());
    // Customer number 0 leaves the name by itself; with number 42, "Corner Cafe" becomes "Corner
    // Cafe (Customer #: 42)".
    if (sale_.CUSTOMERID != 0) soldTo += " (Customer #: " + std::to_string(sale_.CUSTOMERID) + ")";
    soldTo_ = soldTo.substr(0, std::min<std::size_t>(soldTo.size(), 80));
    billTo_[0] = sale_.BillToLine1;
    billTo_[1] = sale_.BillToLine2;
    billTo_[2] = sale_.BillToLine3;
    billTo_[3] = sale_.BillToLine4;
    taxCaption_ = SaleTaxRateCaption(sale_.TaxCode.view());
    subtotal_ = sale_.SUBTOTAL;
    tax_ = sale_.TAX;
    total_ = sale_.TOTAL;
    credit_ = sale_.CreditCardAmount;
    debit_ = sale_.DEBITCARDAMOUNT;
    check_ = sale_.CHECKAMOUNT;
    cash_ = sale_.CASHTENDERED;
    change_ = sale_.CHANGE;
    // With card system 2 the line is blank, and textLines then leaves it out.
    merchantLine_ = SYS.CREDITCARDSYSTEM == 2 ? std::string() : "Merchant #:  " + CLIP(SYS.MERCHANTNO.view());
    agreement_ = "I AGREE TO PAY THE ABOVE TOTAL AMOUNT ACCORDING TO CARD ISSUER AGREEMENT";
  }

  std::string salesperson() {
    CLEAR(USERFILE);
    USR.USERID = sale_.SoldBy;
    GET(USERFILE, USR.KEYUSERID);
    // A seller who is not in the user file gives an empty name, for which textLines writes no
    // salesperson line.
    if (ERRORCODE() != 0) return "";
    return CLIP(USR.FirstName.view()) + " " + CLIP(USR.LastName.view());
  }

  // Collects copies of the lines before anything is printed. The print loops assign to CSDB, which
  // is also the buffer the unposted scan reads into, so printing from inside the scan would mix
  // the two. A scan that fails gives no lines rather than some of them, and the caller cannot tell
  // this from a sale without lines.
  std::vector<CSDETBRecord> lines() {
    std::vector<CSDETBRecord> rows;
    if (posted_) {
      CLEAR(CSDETAIL);
      CSD.HEADERID = sale_.RECORDID;
      if (ScanMatching(CSD.KEYHEADERID, 1, [&] { rows.push_back(fromPosted(CSD)); }).failed()) return {};
      return rows;
    }
    CLEAR(CSDETB);
    CSDB.HeaderID = sale_.RECORDID;
    if (ScanMatching(CSDB.KEYHEADERID, 1, [&] { rows.push_back(CSDB); }).failed()) return {};
    return rows;
  }

  // Works as lines() does: the cards come from the file that posted_ selects, and a failed scan
  // gives none.
  std::vector<CardRow> cards() {
    std::vector<CardRow> rows;
    if (posted_) {
      CLEAR(CSAUTH);
      CSA.HEADERID = sale_.RECORDID;
      if (ScanMatching(CSA.KEYHEADERID, 1, [&] { rows.push_back(cardRow(CSA)); }).failed()) return {};
      return rows;
    }
    CLEAR(CSAUTHB);
    CSAB.HEADERID = sale_.RECORDID;
    if (ScanMatching(CSAB.KEYHEADERID, 1, [&] { rows.push_back(cardRow(CSAB)); }).failed()) return {};
    return rows;
  }

  // True when the text begins with "Serial", in exactly that case. Such a text is printed beneath
  // its item; the text of any other item line is not shown.
  static bool serialText(const CSDETBRecord& line) { return CLIP(line.TEXT.view()).rfind("Serial", 0) == 0; }

  // Loads the bound card fields, so it must run before the card or signature band is printed. A
  // blank cardLine_ afterwards means the card prints no band.
  void takeCard(const CardRow& card) {
    cardLine_ = cardLine(card);
    cardAmount_ = card.amount;
    authCode_ = card.authCode;
    entryMethod_ = card.entry;
    billingName_ = card.billingName;
  }

  // True leaves the note in the NOTES record for the caller to show. A number that is no longer on
  // file clears the record, so a half-filled one is not left behind.
  bool noteFound() {
    if (SYS.ReceiptNoteID == 0) return false;
    CLEAR(NOTES);
    NOTE.RECORDID = SYS.ReceiptNoteID;
    GET(NOTES, NOTE.KEYRECORDID);
    if (ERRORCODE() == 0) return true;
    CLEAR(NOTES);
    return false;
  }

  // The installation's logo stands on every page when it is switched on and
  // its picture is in the settings folder; otherwise the place stays empty.
  void showLogo() {
    ReportControl* logo = report().find("?ReceiptLogo");
    if (!logo || KTVReceiptLogo != 1) return;
    const std::filesystem::path file = MapPath(CLIP(INIPATH.view()) + "\\KTVLogo.jpg");
    // With an error code the test answers false instead of throwing, so a folder that cannot be
    // read means a receipt without a logo and not a failed print.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    logo->text = file.string();
    logo->hidden = false;
  }

  void printPage() {
    showLogo();
    for (const CSDETBRecord& line : lines()) {
      CSDB = line;
      // An item line prints ?DETAIL, followed by ?TEXTBAND if its text is a serial text. A text
      // line skips this block and prints ?TEXTBAND alone.
      if (line.TEXTFLAG == 0) {
        // The page shows a quantity to two decimals, whereas the roll and the preview lists work
        // with four.
        quantity_ = Decimal::fromDouble(line.QUANTITY, 2);
        unitPrice_ = Decimal::fromDouble(line.UNITPRICE, 2);
        taxableFlag_ = line.TAXABLE ? "T" : "";
        report().print("?DETAIL");
        if (!serialText(line)) continue;
      }
      report().print("?TEXTBAND");
    }
    noteFound();
    report().print("?TOTALS");
    // Cards come after the totals, one band for each card whose kind cardLine knows.
    for (const CardRow& card : cards()) {
      takeCard(card);
      if (!CLIP(cardLine_.view()).empty()) report().print("?CARDBAND");
    }
  }

  void printRoll() {
    const std::string first = CLIP(sale_.BillToLine1.view());
    // A sale with no name, or with the name "Cash Sale", prints no customer block. textLines makes
    // the same test, and the two must stay alike for the preview to match the roll.
    if (!first.empty() && first != "Cash Sale") {
      report().print("?SOLDTO1");
      for (std::size_t i = 1; i < billTo_.size(); ++i) {
        if (CLIP(billTo_[i].view()).empty()) continue;
        // One bound field serves the remaining address lines in turn, a band for each; blank ones
        // are passed over, so they leave no gap.
        billToLine_ = billTo_[i];
        report().print("?SOLDTOLINE");
      }
    }
    report().print("?RULE");
    for (const CSDETBRecord& line : lines()) {
      CSDB = line;
      if (line.TEXTFLAG == 0) printRollItem(line);
      if (line.TEXTFLAG != 0 || serialText(line)) report().print("?LINETEXT");
    }
    report().print("?TOTALS");
    report().print("?RULE");
    for (const CardRow& card : cards()) {
      takeCard(card);
      if (CLIP(cardLine_.view()).empty()) continue;
      report().print("?CARDBAND");
      // A signature is asked for on credit cards only, directly after the card's own band, while
      // takeCard's values are still those of this card.
      if (card.kind == "Credit") report().print("?SIGNATURE");
    }
    if (noteFound()) report().print("?NOTEBAND");
  }

  // The receipt preview's lists take the text of the receipt being made,
  // 20 and 40 characters wide, in the roll's order.
  void fillPreviewLines() {
    ReceiptPreviewLines& preview = ModuleReceiptLines();
    // Both lists are emptied first, or the lines of the previous receipt would stand above this
    // one.
    preview.ReceiptLine20Q.Free();
    preview.ReceiptLine40Q.Free();
    for (const std::string& text : textLines(20)) {
      preview.ReceiptLine20Q.Q20STRING = text;
      preview.ReceiptLine20Q.Add();
    }
    for (const std::string& text : textLines(40)) {
      preview.ReceiptLine40Q.Q40STRING = text;
      preview.ReceiptLine40Q.Add();
    }
  }

  std::vector<std::string> textLines(std::size_t width) {
    std::vector<std::string> out;
    // Free text goes through add, which wraps it and drops it when blank. Rules and captioned
    // figures are already exactly as wide as the line and go straight to out.
    auto add = [&](const std::string& text) {
      for (const std::string& line : wrapped(text, width)) out.push_back(line);
    };
    const std::string rule(width, '-');
    add(CLIP(SYS.CompanyName.view()));
    add(CLIP(addressLine_.view()));
    add(CLIP(cityLine_.view()));
    add(CLIP(SYS.Phone.view()));
    add("Sale #: " + CLIP(saleNo_.view()));
    add(CLIP(longDate_.view()) + " " + TRIM(FORMAT(Value(static_cast<LONG>(saleTime_)), "@t3")));
    if (!CLIP(salesperson_.view()).empty()) add("Salesperson: " + CLIP(salesperson_.view()));
    const std::string first = CLIP(sale_.BillToLine1.view());
    if (!first.empty() && first != "Cash Sale") {
      add("Sold To: " + first);
      for (std::size_t i = 1; i < billTo_.size(); ++i) add(CLIP(billTo_[i].view()));
    }
    out.push_back(rule);
    for (const CSDETBRecord& line : lines()) {
      if (line.TEXTFLAG == 0) textItem(line, width, out);
      if (line.TEXTFLAG != 0 || serialText(line)) add(CLIP(line.TEXT.view()));
    }
    out.push_back(rule);
    out.push_back(captioned("Subtotal", amountText(subtotal_), width));
    out.push_back(captioned("Tax", amountText(tax_), width));
    out.push_back(captioned("Total", amountText(total_), width));
    out.push_back(captioned("Tendered", amountText(cash_), width));
    out.push_back(captioned("Change", amountText(change_), width));
    out.push_back(rule);
    for (const CardRow& card : cards()) {
      const std::string text = cardLine(card);
      if (text.empty()) continue;
      add(text);
      // Amount, authorization and entry method each get a line only when the card has them.
      if (!card.amount.isZero()) out.push_back(captioned("Amount:", amountText(card.amount), width));
      if (!card.authCode.empty()) add("Authorization: " + card.authCode);
      if (!card.entry.empty()) add("Entry: " + card.entry);
      if (!CLIP(merchantLine_.view()).empty()) add(CLIP(merchantLine_.view()));
      if (card.kind != "Credit") continue;
      add(CLIP(agreement_.view()));
      // The X and its underscores fill the line: at width 20, one X and 19 underscores.
      out.push_back("X" + std::string(width - 1, '_'));
      add(card.billingName);
    }
    if (noteFound()) add(CLIP(NOTE.NOTE.view()));
    return out;
  }

  // An item's description, its quantity when more than one, and its
  // amount at the right: on one line where the width allows.
  void textItem(const CSDETBRecord& line, std::size_t width, std::vector<std::string>& out) {
    std::string description = CLIP(line.Description.view());
    const Decimal upc = line.UPC;
    if (!upc.isZero()) description = upc.toString() + " " + description;
    const std::string amount = amountText(line.AMOUNT);
    std::vector<std::string> rows = wrapped(description, width);
    std::string last;
    // A quantity above 1 gets a line of its own under the description, shared with the amount. A
    // quantity of 1 or less, such as 0.5, is not shown.
    if (line.QUANTITY > 1) {
      last = Decimal::fromDouble(line.QUANTITY, 4).normalized().toString() + " @ " +
             amountText(Decimal::fromDouble(line.UNITPRICE, 2));
    } else if (!rows.empty() && rows.back().size() + 1 + amount.size() <= width) {
      // The last row of the description moves down to share its line with the amount. At width 20,
      // "Blue Mug" and "7.50" need 8 + 1 + 4 = 13 characters and fit; a row of 20 characters stays
      // by itself and the amount follows on the next line.
      last = rows.back();
      rows.pop_back();
    }
    out.insert(out.end(), rows.begin(), rows.end());
    // A description row taken above has already passed this test, so it can fail only for a
    // quantity text. A text of 8 characters and an amount of 5 need 14 and share a line at width
    // 20.
    if (!last.empty() && last.size() + 1 + amount.size() <= width) {
      out.push_back(captioned(last, amount, width));
      return;
    }
    if (!last.empty()) out.push_back(last.substr(0, width));
    out.push_back(captioned("", amount, width));
  }

  void printRollItem(const CSDETBRecord& line) {
    const Decimal upc = line.UPC;
    std::string description = CLIP(line.Description.view());
    if (!upc.isZero()) description = upc.toString() + " " + description;
    // Cut to the 60 characters of the bound field, which is bound under two names so that the
    // plain item band and the quantity band can each show it.
    rollDescription_ = description.substr(0, std::min<std::size_t>(description.size(), 60));
    // The same limit as in textItem, so the roll and the preview agree on which items show a
    // quantity.
    if (line.QUANTITY <= 1) {
      report().print("?ITEM");
      return;
    }
    const std::string text = Decimal::fromDouble(line.QUANTITY, 4).normalized().toString() + " @ " +
                             TRIM(FORMAT(Value(Decimal::fromDouble(line.UNITPRICE, 2)), "@n-15.2"));
    quantityText_ = text.substr(0, std::min<std::size_t>(text.size(), 30));
    report().print("?ITEMQUANTITY");
  }

  Paper paper_;
  bool posted_;
  // A copy in the unposted shape, whatever the sale's origin, so the report does not depend on the
  // global header record while it runs.
  CSHEADBRecord sale_;
  bool taken_ = false;
  STRING<90> addressLine_;
  STRING<60> cityLine_;
  STRING<30> longDate_;
  TIME saleTime_ = 0;
  STRING<30> saleNo_;
  STRING<15> purchaseOrder_;
  STRING<45> salesperson_;
  STRING<80> soldTo_;
  std::array<STRING<40>, 4> billTo_;
  STRING<40> billToLine_;
  DECIMAL<15, 2> quantity_, unitPrice_;
  STRING<1> taxableFlag_;
  STRING<60> rollDescription_;
  STRING<30> quantityText_;
  DECIMAL<15, 2> subtotal_, tax_, total_, credit_, debit_, check_, cash_, change_;
  STRING<40> taxCaption_;
  STRING<30> cardLine_;
  DECIMAL<15, 2> cardAmount_;
  STRING<16> authCode_;
  STRING<10> entryMethod_;
  STRING<40> merchantLine_;
  STRING<100> agreement_;
  STRING<50> billingName_;
};

}  // namespace

void Print(Paper paper) {
  SaleHandOver& handOver = CurrentSaleHandOver();
  const std::string request = CLIP(REPORTFILTER.view());
  bool posted = false;
  // The current unposted sale is the default, and a roll receipt uses it whatever REPORTFILTER
  // holds.
  CSHEADBRecord sale = CSHB;
  if (paper == Paper::Page && request == "PrintReceiptFromCustomerWindow") {
    posted = true;
    sale = fromPosted(CSH);
    // A reprint is previewed and has one copy. Both go into the hand-over because the copies and
    // the preview choice are read from it further down.
    handOver.ReceiptPreview = 1;
    handOver.ReceiptCopies = 1;
  } else if (paper == Paper::Page && request == "PrintReceiptFromRecallSale") {
    // The posted flag stays false, so a recalled sale's lines and cards are read from the unposted
    // files by its record number.
    sale = CSHA;
  }
  // The receipt prints on the receipt printer, or on the program's own
  // when none was chosen; the program's printer comes back afterwards.
  SavedPrinterSettings previous;
  PrinterSettings printer = CurrentPrinterSettings();
  PrintOnReceiptPrinter(printer, ReceiptPrinterFor(paidByCard(sale.RECORDID, posted)).printer);
  // A hand-over that names no number of copies holds 0, which prints one.
  printer.copies = handOver.ReceiptCopies == 0 ? 1 : handOver.ReceiptCopies;
  // Set before the report runs, so that it prints with the chosen printer and number of copies.
  SetPrinterSettings(printer);
  ReceiptReport report(paper, posted, sale);
  report.Preview = handOver.ReceiptPreview == 1 ? PreviewChoice::Always : PreviewChoice::Never;
  report.Run();
  // A page receipt uses up its request; left in place, it would make the next page receipt take
  // the wrong sale. The roll does not act on the request and leaves it as it was.
  if (paper == Paper::Page) REPORTFILTER = "";
}

}  // namespace kv::CashRegisterReceipt
