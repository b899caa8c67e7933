// PrintCreditCardReceipt: the customer's card receipt for an invoice or a
// receipt just paid by card, on letter paper or on a 3-inch roll as the
// installation's set-up file says ("ReceiptPrinterPaper": "Letter", the
// default, or "Roll"; any other value prints nothing), on the receipt
// printer it names ("ReceiptPrinter", chosen by the user on first use),
// always through the previewer.
//
// REPORTFILTER "Invoice": the invoice whose ID is DECIMALVARIABLE (the
// ARINVB buffer when it holds it) and its customer; any other word: the
// receipt in the ARRCPTB buffer. The card authorisation is the document's
// CSAUTHB row; its card number prints as "****" and its last four digits.
#include <array>
#include <string>
#include <vector>

#include "cards/CardReceiptPrinter.h"
#include "frame/CompanySetUp.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace PrintCreditCardReceiptInternal {

constexpr const char* Section = "Blenmar Korvane";
constexpr int LetterReport = 1;  // P1$REPORT
constexpr int RollReport = 2;    // P2$REPORT

std::string setting(const char* entry) { return CLIP(GETINI(Section, entry, "", SetUpIniFile())); }

// "Letter" (also when blank), "Roll", or another word that prints nothing.
std::string paperSetting() {
  std::string paper = setting("ReceiptPrinterPaper");
  return paper.empty() ? "Letter" : paper;
}

// The receipt printer (CardReceiptPrinter.h); on first use the user
// chooses it and says what paper it takes.
std::string receiptPrinter() {
  const ReceiptPrinterChoice choice = ReceiptPrinterFor(true);
  if (choice.chosenNow) {
    // Asked only when the printer was chosen just now. A printer already named with no paper entry
    // gets no question, and paperSetting takes it for "Letter".
    int answer = MESSAGE("What size paper does this receipt printer use?", "Select Paper Size", Icon::Question,
                         "&Letter|&3\" Roll", 1);
    // Only the second button stores "Roll"; any other answer stores "Letter".
    PUTINI(Section, "ReceiptPrinterPaper", answer == 2 ? "Roll" : "Letter", SetUpIniFile());
  }
  return choice.printer;
}

std::string lastFour(const std::string& number) {
  std::string clipped = CLIP(number);
  return clipped.size() <= 4 ? clipped : clipped.substr(clipped.size() - 4);
}

// The card number as printed, by the processor that made the row.
std::string cardString(const CSAUTHBRecord& card) {
  std::string number = CLIP(card.CARDNO.view());
  // Goes by the processor stored on the row, not by the company's present setting, so an older
  // payment keeps the form of its own processor.
  switch (card.CREDITCARDSYSTEM) {
    case 0:
    case 1:
    case 2: return "****" + lastFour(number);
    // The stored text follows three stars and the whole is cut to 10 characters, the size of
    // cardString_: a row holding "*1234" prints "****1234".
    case 5: return ("***" + number).substr(0, 10);
    default: return "";
  }
}

std::string cardKindLabel(const CSAUTHBRecord& card) {
  // The processor's own word goes before the kind stored in TRANTYPE. The result must fit the 12
  // characters of cardKind_, which "Credit Card:" fills exactly.
  std::string processorWord = CLIP(card.TRANSACTIONTYPE.view());
  if (!processorWord.empty()) return processorWord + ":";
  std::string kind = CLIP(card.TRANTYPE.view());
  if (kind == "Credit") return "Credit Card:";
  if (kind == "Debit") return "Debit Card:";
  if (kind == "PrePaid") return "Gift Card:";
  return "";
}

// Prints one receipt from one pass over the company file: taken_ lets the first record through and
// turns away the rest. TakeRecord first gathers the document, customer, card and company into
// members bound to report names, then prints the bands of the chosen paper. The customer, invoice,
// receipt and authorisation buffers are shared globals, so the gathering steps leave their records
// in them.
class CardReceiptReport : public ReportFrame {
public:
  CardReceiptReport(int number, bool roll) : ReportFrame("PrintCreditCardReceipt", "zunar$zunarcc", number), roll_(roll) {
    Primary = &SYSTEMS;
    Preview = PreviewChoice::Always;
    PdfName = "Credit Card Receipt.pdf";
    for (RELATIONMANAGER* file : {&RELATE::CSAUTHB, &RELATE::ARCUST, &RELATE::ARRCPTB, &RELATE::ARINVB,
                                  &RELATE::ARDETB, &RELATE::JCHEADER, &RELATE::NOTES}) {
      AddFile(*file);
    }
    // Mode and invoice ID are copied from the globals at construction, so later changes to those
    // globals do not change which document prints.
    invoiceMode_ = CLIP(REPORTFILTER.view()) == "Invoice";
    invoiceID_ = static_cast<ULONG>(Decimal(DECIMALVARIABLE).toInt64());
    bindNames();
  }

protected:
  // The company's record, the first of its file, is the report's one.
  bool ValidateRecord() override { return !taken_; }

  void TakeRecord() override {
    taken_ = true;
    gather();
    if (roll_) printRoll();
    else printLetter();
    printNote();
  }

private:
  // The report reads these members through their names, so each must be assigned before the band
  // that shows it is printed.
  void bindNames() {
    Names.bindVariable("CNAME", customerName_);
    Names.bindVariable("LINE1", lines_[0]);
    Names.bindVariable("LINE2", lines_[1]);
    Names.bindVariable("LINE3", lines_[2]);
    Names.bindVariable("INVOICERECEIPT", invoiceReceipt_);
    Names.bindVariable("LOC:ADDRESS", companyAddress_);
    Names.bindVariable("LOC:CITYSTATEZIP", companyCity_);
    Names.bindVariable("LOC:MERCHANTNO", merchantNo_);
    Names.bindVariable("PROGRESSBILLINGDESC", description_);
    Names.bindVariable("CREDITDEBITGIFT", cardKind_);
    Names.bindVariable("CARDSTRING", cardString_);
    Names.bindVariable("SWIPEINFO", swipeInfo_);
    Names.bindVariable("STARDESCRIPTION", starDescription_);
    Names.bindVariable("LINEAMOUNT", lineAmount_);
    Names.bindVariable("QUANTITYSTRING", quantityString_);
    Names.bindVariable("TOTALTAX", totalTax_);
    Names.bindVariable("LOC:DESCRIPTION", lineDescription_);
    Names.bindVariable("LOC:ADDRESSLINE", addressLine_);
  }

  void gather() {
    // Must come before the card fields below, which read the CSAB buffer that either branch fills.
    if (invoiceMode_) gatherInvoice();
    else gatherReceipt();
    gatherCompany();
    // The entry method on the row wins, cut to the 6 characters of swipeInfo_. Without one, the
    // swipe data still in the card globals decides: empty means "Keyed", anything else "Swiped".
    swipeInfo_ = !CLIP(CSAB.ACCOUNTENTRYMETHOD.view()).empty() ? CLIP(CSAB.ACCOUNTENTRYMETHOD.view()).substr(0, 6)
                 : CLIP(CardSwipeData.view()).empty()          ? "Keyed"
                                                                : "Swiped";
    cardString_ = cardString(CSAB);
    cardKind_ = cardKindLabel(CSAB);
  }

  void gatherInvoice() {
    // An invoice already in the buffer is used as it stands and not read again; its customer is
    // read only when the customer buffer holds another one.
    if (ARIB.InvoiceID != invoiceID_) {
      CLEAR(ARINVB);
      ARIB.InvoiceID = invoiceID_;
      GET(ARINVB, ARIB.KEYINVOICEID);
      readCustomer(ARIB.CustomerID);
    } else if (ARC.CustomerID != ARIB.CustomerID) {
      readCustomer(ARIB.CustomerID);
    }
    // Cleared first so that details of an authorisation read earlier do not print when this
    // invoice has none.
    CLEAR(CSAUTHB);
    CSAB.INVOICEID = ARIB.InvoiceID;
    GET(CSAUTHB, CSAB.KEYINVOICEID);
    invoiceReceipt_ = "Invoice #: " + CLIP(ARIB.InvoiceNo.view());
    customerLines();
    totalTax_ = TotalOfTaxes({Decimal(ARIB.TAX1), Decimal(ARIB.Tax2), Decimal(ARIB.Tax3), Decimal(ARIB.Tax4),
                              Decimal(ARIB.Tax5)});
    // Set only on the invoice path. A receipt leaves it false and so prints a description in place
    // of invoice lines.
    tradeInvoice_ = !IsProgressBillingOrAfter(ARIB.TYPE);
    if (!tradeInvoice_) {
      std::string lead = IsInvoiceType(ARIB.TYPE, InvoiceType::ProgressBilling) ? "Progress Billing for Job ("
                                                                                : "Retention Billing for Job (";
      description_ = lead + CLIP(ARIB.JobID.view()) + ") " + jobName(ARIB.JobID.view());
    }
  }

  void gatherReceipt() {
    // Customer 0 is money from a miscellaneous source: the customer buffer is emptied, the name
    // comes from MiscSource, and the address lines stay blank.
    if (ARRB.CUSTOMERID != 0) readCustomer(ARRB.CUSTOMERID);
    else CLEAR(ARCUST);
    CLEAR(CSAUTHB);
    CSAB.RECEIPTID = ARRB.ReceiptNumber;
    GET(CSAUTHB, CSAB.KEYRECEIPTID);
    invoiceReceipt_ = "Receipt #: " + std::to_string(ARRB.ReceiptNumber);
    if (ARRB.CUSTOMERID == 0) customerName_ = CLIP(ARRB.MiscSource.view());
    else customerLines();
    std::string job = CLIP(ARRB.JOBID.view());
    // Job "A12" gives "Receipt for Job (A12) " and the job's name; a receipt with no job gets the
    // fixed text.
    description_ = job.empty() ? "Trade Invoice Receipt" : "Receipt for Job (" + job + ") " + jobName(job);
  }

  void readCustomer(ULONG customer) {
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
  }

  std::string jobName(std::string_view job) {
    CLEAR(JCHEADER);
    JCH.JobID = job;
    GET(JCHEADER, JCH.KEYJOBID);
    // A job that is not found gives an empty name, so the description ends after the job ID.
    return ERRORCODE() == 0 ? CLIP(JCH.JobName.view()) : std::string();
  }

  // The customer's name and address, blank lines closed up.
  void customerLines() {
    customerName_ = CLIP(ARC.CustomerName.view());
    std::string city = CLIP(ARC.City.view());
    // "Austin", "TX", "78701" give "Austin, TX  78701"; without a city the comma goes too and the
    // line starts with the state.
    std::string cityLine = (city.empty() ? CLIP(ARC.State.view()) : city + ", " + CLIP(ARC.State.view())) + "  " +
                           CLIP(ARC.Zip.view());
    std::vector<std::string> shown;
    for (std::string line : {CLIP(ARC.Address.view()), CLIP(ARC.Address2.view())}) {
      if (!line.empty()) shown.push_back(line);
    }
    // The city line follows the last address line in use: with one address line it lands in the
    // second place and the third is emptied. Two address lines and the city make three at most,
    // the size of lines_.
    shown.push_back(cityLine);
    for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i] = i < shown.size() ? shown[i] : "";
  }

  void gatherCompany() {
    ReadCompanySetUp();
    std::string address = CLIP(SYS.Address1.view());
    if (!CLIP(SYS.Address2.view()).empty()) address += ", " + CLIP(SYS.Address2.view());
    companyAddress_ = address;
    companyCity_ = CLIP(SYS.City.view()) + ", " + CLIP(SYS.State.view()) + " " + CLIP(SYS.Zip.view());
    // Unlike the card number, this follows the company's present processor setting; under any
    // other setting the field stays blank.
    merchantNo_ = SYS.CREDITCARDSYSTEM == 1 ? "Merchant #:  " + CLIP(SYS.MERCHANTNO.view()) : std::string();
  }

  // Copies the records out instead of printing during the scan, so that a failed read prints no
  // lines at all and not a part of them.
  std::vector<ARDETBRecord> invoiceLines() {
    std::vector<ARDETBRecord> lines;
    CLEAR(ARDETB);
    ARDB.INVOICEID = ARIB.InvoiceID;
    // Lines that cannot be read print as none, as a missing invoice does.
    if (ScanMatching(ARDB.KEYINVOICEID, 1, [&] { lines.push_back(ARDB); }).failed()) return {};
    return lines;
  }

  void printLetter() {
    // Progress and retention billings and receipts have no item lines here, so they print neither
    // the line header nor the totals.
    if (!tradeInvoice_) {
      report().print("?DESCRIPTIONBAND");
      report().print("?CARDBLOCK");
      return;
    }
    report().print("?LINEHEADER");
    for (const ARDETBRecord& line : invoiceLines()) {
      // The copy goes back into the file's buffer, where report fields that name the file's own
      // columns find it.
      ARDB = line;
      // A text line has its own band and skips the description field, which would otherwise be
      // filled for nothing.
      if (line.TEXTFLAG) {
        report().print("?TEXTDETAIL");
        continue;
      }
      lineDescription_ = CLIP(line.Description.view()).substr(0, 50);
      report().print("?LINEDETAIL");
    }
    report().print("?TOTALSBAND");
    report().print("?CARDBLOCK");
  }

  void printRoll() {
    report().print("?CUSTOMERBAND");
    for (const auto& line : lines_) {
      // Blank address lines are left out, so the roll shows no gaps; one bound field serves every
      // address band in turn.
      if (CLIP(line.view()).empty()) continue;
      addressLine_ = line;
      report().print("?ADDRESSBAND");
    }
    report().print("?RULEBAND");
    if (!tradeInvoice_) report().print("?DESCRIPTIONBAND");
    else printRollLines();
    report().print("?CARDBAND");
    // Either the stored kind or the processor's word can mark a credit payment; the comparison
    // heeds capitals. Other payments end after the card band, with no agreement or signature.
    bool credit = CLIP(CSAB.TRANTYPE.view()) == "Credit" ||
                  CLIP(CSAB.TRANSACTIONTYPE.view()).find("Credit") != std::string::npos;
    if (!credit) return;
    report().print("?AGREEMENTBAND");
    report().print("?SIGNATUREBAND");
  }

  void printRollLines() {
    for (const ARDETBRecord& line : invoiceLines()) {
      ARDB = line;
      if (line.TEXTFLAG) {
        report().print("?TEXTLINE");
        continue;
      }
      std::string item = CLIP(line.ItemID.view());
      std::string text = CLIP(line.Description.view());
      // The item ID leads the text when there is one; the field holds 60 characters, and a longer
      // text is cut.
      starDescription_ = item.empty() ? text : item + " " + text;
      lineAmount_ = line.AMOUNT;
      report().print("?ITEMLINE");
      Decimal quantity(line.QUANTITY);
      // A quantity of one or less gets no line of its own, as only the amount shows then.
      if (quantity <= Decimal(1)) continue;
      // Quantity 3 at 12.5 prints "3 @ 12.50": normalized() drops trailing zeros of the quantity,
      // and TRIM takes off the blanks the picture puts before the price.
      quantityString_ = quantity.normalized().toString() + " @ " + TRIM(FORMAT(Decimal(line.UNITPRICE), "@n-15.2"));
      report().print("?QUANTITYLINE");
    }
    report().print("?TOTALSBAND");
  }

  void printNote() {
    // Relies on gatherCompany having read the company record. ID 0 means no note is set, and a
    // note that cannot be found prints nothing.
    if (SYS.ReceiptNoteID == 0) return;
    CLEAR(NOTES);
    NOTE.RECORDID = SYS.ReceiptNoteID;
    GET(NOTES, NOTE.KEYRECORDID);
    if (ERRORCODE() == 0) report().print("?NOTEBAND");
  }

  bool roll_ = false;
  bool invoiceMode_ = false;
  bool tradeInvoice_ = false;
  bool taken_ = false;
  ULONG invoiceID_ = 0;
  STRING<50> customerName_;
  std::array<STRING<40>, 3> lines_;
  // "Invoice #: " and "Receipt #: " each take 11 of these 20 characters, leaving 9 for the number.
  STRING<20> invoiceReceipt_;
  STRING<150> companyAddress_, companyCity_;
  STRING<60> merchantNo_;
  STRING<200> description_;
  STRING<12> cardKind_;
  STRING<10> cardString_;
  STRING<6> swipeInfo_;
  STRING<60> starDescription_;
  DECIMAL<15, 2> lineAmount_;
  STRING<30> quantityString_;
  DECIMAL<15, 2> totalTax_;
  STRING<50> lineDescription_;
  STRING<40> addressLine_;
};

}  // namespace PrintCreditCardReceiptInternal

void PrintCreditCardReceipt() {
  using namespace PrintCreditCardReceiptInternal;
  // The report prints on the receipt printer, or on the program's own when
  // none was chosen; the program's printer comes back when it ends.
  SavedPrinterSettings previous;
  // Changes are made to a copy, so leaving early for an unknown paper word never touches the
  // program's printer.
  PrinterSettings printer = CurrentPrinterSettings();
  PrintOnReceiptPrinter(printer, receiptPrinter());
  // Read only after receiptPrinter(), which on first use writes this same entry from the user's
  // answer.
  std::string paper = paperSetting();
  // The words must match exactly, capitals included. Any other word ends here with response 2 and
  // no report.
  if (paper != "Letter" && paper != "Roll") {
    GLOBALRESPONSE = 2;
    return;
  }
  SetPrinterSettings(printer);
  bool roll = paper == "Roll";
  // The report number and the roll flag must agree, since the flag picks the method that prints
  // bands by name from that layout.
  CardReceiptReport report(roll ? RollReport : LetterReport, roll);
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintCreditCardReceipt);

}  // namespace kv
