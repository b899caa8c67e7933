// The sale total window on a sale of one taxable 10.00 item (tax 0.73,
// total 10.73) taken from the sale screen's buffer: the keypad, cash and
// check tenders with their change, the drawer opened through a socket
// drawer that records its bytes, the roll receipt, the refusal while
// something is still due, a card that pays alone opening no drawer, the
// payments undone on cancel, and the sale placed on a customer's account.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>
#include <optional>
#include <variant>
#include <filesystem>

#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Scan.h"
#include "platform/kits/CashDrawer.h"
#include "platform/pages/PageReader.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "tests/support/TestEnvironment.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"
#include "receivables/RegisterTotals.h"
#include "tests/pointofsale/DrawerServer.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/ScopedVariable.h"
#include "pointofsale/SaleCardReversal.h"
#include "pointofsale/PointOfSaleItems.h"
#include "pointofsale/SaleHandOver.h"

namespace kv::testing {
namespace {

constexpr ULONG Sale = 9001;

DrawerServer& drawer() {
  static DrawerServer server;
  return server;
}

class SaleTotalTest : public MiscWindowsTest {
protected:
  static void SetUpTestSuite() { drawer(); }

  void SetUp() override {
    MiscWindowsTest::SetUp();
    savedIniPath = INIPATH.str();
    INIPATH = folder.string();
    UserID = "ADM";
    spool.emplace("kv-saletotal");
    setUp("CashDrawer", "M-S Cash Drawer USB");
    setUp(CashDrawer::DeviceEntry(0), drawer().address().c_str());
    setUp("ReceiptPrinter", "Counter_1");
    setUp("ReceiptPrinterPaper", "Roll");
    drawer().clear();
    CLEAR(ARTCODE);
    ART.TAXCODE = "CA-725";
    ART.STATEID = "CA";
    ART.TOTALRATE = 7.25;
    add(ARTCODE);
    CLEAR(CSHEADB);
    CSHB.RECORDID = Sale;
    CSHB.BATCHID = 1;
    CSHB.SoldBy = "ADM";
    CSHB.BillToLine1 = "Cash Sale";
    CSHB.InvoiceNo = std::to_string(Sale);
    CSHB.SUBTOTAL = money("10.00");
    CSHB.TAXABLETOTAL = money("10.00");
    CSHB.TaxCode = "CA-725";
    SetSaleTaxes(CSHB);
    CSHB.Date = Today();
    CSHB.Time = 10 * 360000 + 1;
    add(CSHEADB);
    CLEAR(CSDETB);
    CSDB.DETAILID = 70001;
    CSDB.HeaderID = Sale;
    CSDB.ItemID = "FILTER-2020";
    CSDB.Description = "Furnace filter 20x20";
    CSDB.QUANTITY = 1;
    CSDB.UNITPRICE = 10;
    CSDB.AMOUNT = money("10.00");
    CSDB.TAXABLE = 1;
    add(CSDETB);
  }
  void TearDown() override {
    spool.reset();
    INIPATH = savedIniPath;
    MiscWindowsTest::TearDown();
  }

  static Decimal money(const char* text) { return *Decimal::parse(text); }
  void setUp(const std::string& entry, const char* value) {
    ASSERT_TRUE(PUTINI("Blenmar Korvane", entry, value, CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }
  static void processor(BYTE setting) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.CREDITCARDSYSTEM = setting;
    PUT(SYSTEMS);
    CLOSE(SYSTEMS);
  }

  Run total(const std::string& steps) {
    return run("TotalSale", 0, "fetch CSHEADB KEYRECORDID \"" + std::to_string(Sale) + "\"\nwindow \"Sale Total\"\n" +
                                   steps);
  }
  std::size_t spooledJobs() const {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(spool->path())) files += entry.is_regular_file();
    return files;
  }

  std::string savedIniPath;
  std::optional<testsupport::PrintSpoolFolder> spool;
};

// The worked sale: F3, then 2 0 0 0 on the keypad makes 20.00 cash; the
// finish opens drawer 0 with the pulse, tells the change and prints the
// roll, which shows the sale's figures.
TEST_F(SaleTotalTest, CashOnTheKeypadOpensTheDrawerTellsTheChangeAndPrintsTheRoll) {
  Run r = total(
      "key F3\npress ?Key2\nexpect field ?CSHB:CASHTENDERED \"0.02\"\npress ?Key0\npress ?Key0\npress ?Key0\n"
      "expect field ?CSHB:CASHTENDERED \"20.00\"\nexpect field ?LOC:Remaining \"0.00\"\n"
      "expect field ?CSHB:CHANGE \"9.27\"\npress ?Finish\n"
      "expect message \"9.27 is due to the customer in change.\"\nanswer 1\npreview print\n"
      "expect closed 1\nexpect value CSHB:CASHTENDERED \"20.00\"\nexpect value CSHB:CHANGE \"9.27\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(drawer().received(1), "1b 70 00 19 fa\n");
  const std::string text = textOf(r.pages);
  for (const char* shown : {"Subtotal", "10.00", "Tax", "0.73", "Total", "10.73", "Tendered", "20.00", "Change",
                            "9.27", "Dana Whitfield", "Furnace filter 20x20", "Sale #:"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
  EXPECT_EQ(text.find("Sold To:"), std::string::npos) << "a cash sale names no buyer on the roll";
  EXPECT_EQ(spooledJobs(), 1u);
}

// A check above the total gives change and opens the drawer only when
// cash changes hands; 0.01 still due refuses the finish.
TEST_F(SaleTotalTest, CheckChangeAndAPennyStillDue) {
  Run short_ = total(
      "press ?CashButton\nexpect field ?CSHB:CASHTENDERED \"10.73\"\npress ?KeyBack\n"
      "expect field ?CSHB:CASHTENDERED \"1.07\"\ntype ?CSHB:CASHTENDERED \"10.72\"\npress ?Finish\n"
      "expect message \"Please indicate the means of payment for this sale.\"\nanswer 1\n"
      "expect field ?LOC:Remaining \"0.01\"\npress ?Cancel\n"
      "expect message \"Has the customer been properly refunded?||$10.72 - Cash Received|$0.00 - Change Given|"
      "$10.72 - Amount Due?|\"\nanswer 1\nexpect closed 2\n");
  ASSERT_EQ(short_.result.status, 0) << short_.result.failure;
  EXPECT_EQ(drawer().received(0), "");

  Run check = total(
      "type ?CSHB:CHECKAMOUNT \"100.00\"\nexpect field ?CSHB:CHANGE \"89.27\"\npress ?Finish\n"
      "expect message \"89.27 is due\"\nanswer 1\npreview close\nexpect closed 1\n"
      "expect value CSHB:CHANGE \"89.27\"\n");
  ASSERT_EQ(check.result.status, 0) << check.result.failure;
  EXPECT_EQ(drawer().received(1), "1b 70 00 19 fa\n");
}

// A sale paid by card alone, with no cash and no change, opens no drawer.
TEST_F(SaleTotalTest, ACardThatPaysAloneOpensNoDrawer) {
  processor(0);
  Run r = total(
      "press ?CreditButton\nexpect field ?CSHB:CreditCardAmount \"10.73\"\npress ?Finish\npreview close\n"
      "expect closed 1\nexpect value CSHB:CreditCardAmount \"10.73\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(drawer().received(0), "");
}

// A drawer chosen in the set-up that does not answer is told, and the
// finish goes on to the change and the receipt.
TEST_F(SaleTotalTest, ADrawerThatDoesNotAnswerIsToldAndTheSaleFinishes) {
  setUp(CashDrawer::DeviceEntry(0), "");
  Run r = total(
      "key F3\npress ?Key2\npress ?Key0\npress ?Key0\npress ?Key0\npress ?Finish\n"
      "expect message \"No M-S USB drawer could be found.\"\nanswer 1\nexpect message \"9.27\"\nanswer 1\n"
      "preview close\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// The steps of a keyboard card reader typing `text` and its Enter at the
// sale total window, pressing Shift alone before each shifted character.
std::string readerTyping(const std::string& text) {
  std::string steps;
  for (char c : text) {
    int key = 0;
    for (int code = 0; code < 2 * KeyCode::Shift && key == 0; ++code) {
      const int base = code & 0xFF;
      if (!(base >= KeyCode::Numpad0 && base <= KeyCode::Numpad0 + 9) && KeyCharacter(code) == c) key = code;
    }
    if (key & KeyCode::Shift) steps += "key Shift\n";
    steps += "key " + KeyName(key) + "\n";
  }
  return steps + "key Enter\n";
}

// Under the card form's setting a swipe at the window opens the card form
// with the track split: a bank card's number, holder and expiry; a track 2
// alone as a gift card's number. A read that failed opens no form.
TEST_F(SaleTotalTest, ASwipedCardOpensTheCardFormWithItsTrackSplit) {
  processor(1);
  struct Case {
    const char* name;
    const char* track;
    const char* steps;
  };
  const Case cases[] = {
      {"both tracks", "%B4111111111111111^DOE/JOHN^2512101000000000?;4111111111111111=2512101000000?",
       "window \"Adding a Payment\"\nexpect field ?MOD:CardNumber \"4111111111111111\"\n"
       "expect field ?MOD:LastName \"DOE\"\nexpect field ?MOD:FirstName \"JOHN\"\n"
       "expect field ?MOD:ExpirationMonth \"12\"\nexpect field ?MOD:ExpirationYear \"25\"\n"
       "expect hidden ?SwipePrompt\nexpect value REPORTFILTER \"Credit Card\"\npress ?CANCEL\n"},
      {"track 2 only", ";6006491234567890=4912101?",
       "window \"Adding a Payment\"\nexpect field ?MOD:CardNumber \"6006491234567890\"\n"
       "expect hidden ?SwipePrompt\nexpect value REPORTFILTER \"Gift Card\"\npress ?CANCEL\n"},
      {"a bad read", "%E?;E?",
       "expect message \"The card could not be read.||Please swipe it again.\"\nanswer 1\n"
       "expect value CardSwipeWaiting \"0\"\nexpect value MOD:CardNumber \"\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run r = total(readerTyping(c.track) + c.steps +
                  "window \"Sale Total\"\nexpect field ?CSHB:CreditCardAmount \"0.00\"\n"
                  "expect field ?LOC:Remaining \"10.73\"\npress ?Cancel\nexpect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
  }
}

// Without the card form a "%" or ";" is no swipe: the keys go to the entry.
TEST_F(SaleTotalTest, WithoutTheCardFormTheWindowReadsNoSwipe) {
  processor(0);
  Run r = total(readerTyping("%B4111^DOE/JOHN^2512?") + "expect field ?LOC:Remaining \"10.73\"\n"
                "press ?Cancel\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// Stands in for a procedure the window calls by name; the procedure it
// replaced comes back afterwards.
class TotalStandIn {
public:
  TotalStandIn(const char* procedure, std::function<void()> act) : name_(procedure) {
    kept_ = ProcedureRegistry::instance().replace(name_, std::move(act));
  }
  ~TotalStandIn() {
    if (kept_) ProcedureRegistry::instance().replace(name_, kept_);
    else ProcedureRegistry::instance().remove(name_);
  }

private:
  std::string name_;
  std::function<void()> kept_;
};

void addCard(ULONG id, ULONG header, const char* amount, const char* code = "Sale") {
  CLEAR(CSAUTHB);
  CSAB.RECORDID = id;
  CSAB.CREDITCARDSYSTEM = 1;
  CSAB.HEADERID = header;
  CSAB.TRANTYPE = "Credit";
  CSAB.TRANCODE = code;
  CSAB.CARDTYPE = "VISA";
  CSAB.CARDNO = "****1111";
  CSAB.AMOUNT = *Decimal::parse(amount);
  add(CSAUTHB);
}

std::vector<CSAUTHBRecord> cardsOnFile() {
  std::vector<CSAUTHBRecord> rows;
  eachRecord(CSAUTHB, [&] { rows.push_back(CSAB); });
  return rows;
}

// A workstation that has chosen no receipt printer: a sale paid in cash
// prints its receipt on the program's printer without asking; a sale a
// card paid asks for the card receipt printer, which may be "PDF" where
// the system knows no printer, and the receipt is then a PDF file in the
// company's output folder.
TEST_F(SaleTotalTest, OnlyACardReceiptAsksForTheReceiptPrinterAndPdfIsOffered) {
  setUp("ReceiptPrinter", "");
  ReceiptPrinterName = "";
  std::filesystem::create_directories(folder / "no-printers");
  testsupport::ScopedVariable noCups("PATH", (folder / "no-printers").string());
  const std::filesystem::path output = folder / "output";
  std::filesystem::create_directories(output);
  Run cash = total(
      "key F3\npress ?Key2\npress ?Key0\npress ?Key0\npress ?Key0\npress ?Finish\n"
      "expect message \"9.27 is due\"\nanswer 1\npreview print\nexpect closed 1\n");
  ASSERT_EQ(cash.result.status, 0) << cash.result.failure;
  EXPECT_EQ(spooledJobs(), 1u);

  processor(1);
  addCard(531, Sale, "10.73");
  PDFPATH = output.string();
  Run card = total("press ?Finish\nwindow \"Choose a Credit Card Receipt Printer\"\nselect ?PRINTER 1\n"
                   "expect field ?PRINTER \"PDF\"\npress ?OK\npreview print\nexpect closed 1\n");
  ASSERT_EQ(card.result.status, 0) << card.result.failure;
  EXPECT_EQ(CLIP(GETINI("Blenmar Korvane", "ReceiptPrinter", "", CLIP(INIPATH.view()) + "\\QXSetup.ini")), "PDF");
  std::size_t pdfs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(output)) pdfs += entry.path().extension() == ".pdf";
  EXPECT_EQ(pdfs, 1u);
  EXPECT_EQ(spooledJobs(), 1u) << "the card receipt went to the PDF file, not the printer";
  ReceiptPrinterName = "";
  PDFPATH = "";
}

// Two cards paid the sale. Closing asks first (No keeps the window); then
// the processor reverses the first and not the second, which is parked
// under the holding sale of register 100 and told.
TEST_F(SaleTotalTest, CancellingReversesTheCardsAndParksAFailedReversal) {
  processor(1);
  addCard(501, Sale, "5.00");
  addCard(502, Sale, "5.73");
  std::vector<ULONG> asked;
  TotalStandIn reversal("ReverseCardAuthorization", [&] {
    asked.push_back(CSAB.RECORDID);
    GLOBALRESPONSE = CSAB.RECORDID == 501 ? 1 : 2;
  });
  Run r = total(
      "expect field ?CSHB:CreditCardAmount \"10.73\"\nexpect field ?LOC:Remaining \"0.00\"\nclose\n"
      "expect message \"Multiple card transactions have already been|authorized for this sale.\"\nanswer 2\n"
      "window \"Sale Total\"\npress ?Cancel\nexpect message \"Multiple card transactions\"\nanswer 1\n"
      "expect message \"A card transaction was not successful and|will be processed automatically at a later "
      "time.\"\nanswer 1\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(asked, (std::vector<ULONG>{501, 502}));
  std::vector<CSAUTHBRecord> left;
  for (const CSAUTHBRecord& row : cardsOnFile())
    if (row.RECORDID == 501 || row.RECORDID == 502) left.push_back(row);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].RECORDID, 502u);
  CLEAR(CSHEADB);
  CSHB.RECORDID = left[0].HEADERID;
  OPEN(CSHEADB);
  GET(CSHEADB, CSHB.KEYRECORDID);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(CSHB.BATCHID, 100u) << "the failed reversal waits under register 100";
  CLOSE(CSHEADB);
}

// Setting 2's gift card: the amount still due is offered on the keypad and
// changed there; the amount shows in the gift tender while the card is
// asked. A declined card leaves nothing; an approved one is kept as the
// sale's authorisation (so the receipt shows it), pays its part of the
// sale, and is reversed with the other cards when the total is cancelled.
TEST_F(SaleTotalTest, TheGiftCardOfTheIntegratorControlIsKeptAsTheSalesAuthorisation) {
  processor(2);
  const auto saleCards = [] {
    std::vector<CSAUTHBRecord> rows;
    for (const CSAUTHBRecord& row : cardsOnFile())
      if (row.HEADERID == Sale) rows.push_back(row);
    return rows;
  };
  int asked = 0;
  std::string seen;
  bool approve = false;
  TotalStandIn control("ProcessCardTransaction2", [&] {
    ++asked;
    seen = CLIP(REPORTFILTER.view()) + "/" + Decimal(DECIMALVARIABLE).toString(2) + "/" +
           Decimal(CSHB.PrepaidAmount).toString(2);
    if (!approve) {
      DECIMALVARIABLE = Decimal();
      GLO.REFNO = "";
      return;
    }
    GLO.ACQREFDATA = "UT-GIFT-4410";
    GLO.REFNO = "UT-GIFT-4410";
    GLO.AuthCode = "G77";
    GLO.CARDNUMBER = "????????????7890";
  });
  std::vector<CSAUTHBRecord> reversed;
  TotalStandIn reversal("ReverseCardAuthorization", [&] {
    reversed.push_back(CSAB);
    GLOBALRESPONSE = 1;
  });
  const std::string giftTender = R"(key F6
expect field ?DECIMALVARIABLE "10.73"
press ?KeyBack
press ?Key0
expect field ?DECIMALVARIABLE "10.70"
press ?OK
window "Sale Total"
)";
  Run declined = total(giftTender + R"(expect field ?CSHB:PrepaidAmount "0.00"
expect field ?LOC:Remaining "10.73"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(declined.result.status, 0) << declined.result.failure;
  EXPECT_EQ(seen, "Gift Card/10.70/10.70");
  EXPECT_TRUE(saleCards().empty());
  approve = true;
  Run approved = total(giftTender + R"(expect field ?CSHB:PrepaidAmount "10.70"
expect field ?LOC:Remaining "0.03"
press ?Cancel
expect message "A card transaction has already been authorized"
answer 1
expect closed 2
)");
  ASSERT_EQ(approved.result.status, 0) << approved.result.failure;
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(reversed.size(), 1u);
  const CSAUTHBRecord& gift = reversed[0];
  EXPECT_NE(gift.RECORDID, 0u);
  EXPECT_EQ(gift.HEADERID, Sale);
  EXPECT_EQ(gift.CREDITCARDSYSTEM, 2);
  EXPECT_EQ(CLIP(gift.TRANTYPE.view()), "PrePaid");
  EXPECT_EQ(Decimal(gift.AMOUNT).toString(2), "10.70");
  EXPECT_EQ(CLIP(gift.ACQREFDATA.view()), "UT-GIFT-4410") << "what the void sends";
  EXPECT_EQ(CLIP(gift.CARDNO.view()), "****7890");
  EXPECT_EQ(CLIP(gift.AUTHCODE.view()), "G77");
  EXPECT_TRUE(saleCards().empty()) << "the reversed gift card went";
}

// A voice authorisation was never sent: it goes without the processor,
// and a sale held for it under register 101 returns to register 1. Two
// failures are counted in words.
TEST_F(SaleTotalTest, AVoiceAuthorisationIsDroppedAndTwoFailuresAreCountedInWords) {
  processor(1);
  addCard(601, Sale, "3.00", "<VoiceAuth>");
  addCard(602, Sale, "3.00");
  addCard(603, Sale, "4.73");
  OPEN(CSHEADB);
  CLEAR(CSHEADB);
  CSHB.RECORDID = Sale;
  GET(CSHEADB, CSHB.KEYRECORDID);
  CSHB.BATCHID = 101;
  PUT(CSHEADB);
  CLOSE(CSHEADB);
  int calls = 0;
  TotalStandIn reversal("ReverseCardAuthorization", [&] {
    ++calls;
    GLOBALRESPONSE = 2;
  });
  Run r = total(
      "press ?Cancel\nexpect message \"Multiple card transactions\"\nanswer 1\n"
      "expect message \"Two card transactions were unsuccessful and|will be processed\"\nanswer 1\n"
      "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(calls, 2);
  ULONG holder = 0;
  for (const CSAUTHBRecord& row : cardsOnFile()) {
    if (row.RECORDID < 601 || row.RECORDID > 603) continue;
    EXPECT_NE(row.RECORDID, 601u);
    if (holder == 0) holder = row.HEADERID;
    EXPECT_EQ(row.HEADERID, holder) << "one holding sale takes both";
  }
  eachRecord(CSHEADB, [&] {
    if (CSHB.RECORDID == Sale) {
      EXPECT_EQ(CSHB.BATCHID, 1u);
    }
  });
}

TEST(SaleCardReversalText, CountsFailuresInWordsUpToFour) {
  EXPECT_EQ(SaleCardReversal::FailureMessage(0), "");
  EXPECT_EQ(SaleCardReversal::FailureMessage(4),
            "Four card transactions were unsuccessful and|will be processed automatically at a later time.");
  EXPECT_EQ(SaleCardReversal::FailureMessage(7),
            "7 card transactions were unsuccessful and|will be processed automatically at a later time.");
}

// The sale put on account of a customer with terms "D" 31 on 15 January,
// in the register's invoice batch 4: the invoice and its line hold the
// sale's figures and stock while the invoice form is open; cancelling the
// form removes both and gives the stock back.
class SaleOnAccountTest : public SaleTotalTest {
protected:
  void SetUp() override {
    SaleTotalTest::SetUp();
    clock::fixToday(*clock::parseIsoDate("2026-01-15"));
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = 4;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0);
    ARC.DueType = "D";
    ARC.DueDays = 31;
    ARC.DueTerms = "Day 31";
    ARC.TAXEXEMPT = 0;
    PUT(ARCUST);
    CLOSE(ARCUST);
    OPEN(CSHEADB);
    CLEAR(CSHEADB);
    CSHB.RECORDID = Sale;
    GET(CSHEADB, CSHB.KEYRECORDID);
    CSHB.CUSTOMERID = 4;
    CSHB.Date = *clock::parseIsoDate("2026-01-15");
    PUT(CSHEADB);
    CLOSE(CSHEADB);
    OPEN(CSDETB);
    CLEAR(CSDETB);
    CSDB.DETAILID = 70001;
    GET(CSDETB, CSDB.KEYDETAILID);
    CSDB.RelieveInventory = 1;
    CSDB.LocationID = "MAIN";
    CSDB.BinID = "A-01";
    PUT(CSDETB);
    CLOSE(CSDETB);
    OPEN(CSBATCH);
    CLEAR(CSBATCH);
    CSB.BatchID = 1;
    GET(CSBATCH, CSB.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0);
    CSB.PROOFED = 4;
    PUT(CSBATCH);
    CLOSE(CSBATCH);
    OPEN(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = 4;
    GET(ARBATCH, ARB.KEYBATCHID);
    const bool found = ERRORCODE() == 0;
    CLOSE(ARBATCH);
    if (!found) {
      CLEAR(ARBATCH);
      ARB.BatchID = 4;
      ARB.Description = "Counter";
      add(ARBATCH);
    }
    committedBefore = committed();
    nextNumberBefore = nextInvoiceNumber();
  }

  static ULONG nextInvoiceNumber() {
    ULONG next = 0;
    eachRecord(SYSTEMS, [&] { next = SYS.NextInvoiceNo; });
    return next;
  }
  static std::vector<ULONG> saleLineIDs() {
    std::vector<ULONG> ids;
    eachRecord(CSDETB, [&] {
      if (CSDB.HeaderID == Sale) ids.push_back(CSDB.DETAILID);
    });
    return ids;
  }

  static Decimal committed() {
    Decimal quantity;
    eachRecord(INMASTER, [&] {
      if (CLIP(INM.ItemID.view()) == "FILTER-2020") quantity = INM.QuantityCommitted;
    });
    return quantity;
  }
  static std::size_t invoicesOf(ULONG customer) {
    std::size_t count = 0;
    eachRecord(ARINVB, [&] { count += ARIB.CustomerID == customer; });
    return count;
  }

  Run placeOnAccount() {
    return run("TotalSale", 0,
               "fetch CSHEADB KEYRECORDID \"" + std::to_string(Sale) +
                   "\"\nfetch CSBATCH KEYBATCHID \"1\"\nwindow \"Sale Total\"\npress ?OnAccount\n" + after);
  }

  Decimal committedBefore;
  ULONG nextNumberBefore = 0;
  std::string after;
};

TEST_F(SaleOnAccountTest, TheInvoiceCarriesTheSaleAndGoesAgainWhenTheFormIsCancelled) {
  const std::size_t invoicesBefore = invoicesOf(4);
  std::optional<ARINVBRecord> shown;
  std::vector<ARDETBRecord> lines;
  Decimal heldMeanwhile;
  TotalStandIn form("UpdateARInv", [&] {
    shown = ARIB;
    // The window's files stay open: read through them, close none.
    CLEAR(ARDETB);
    ARDB.INVOICEID = shown->InvoiceID;
    EXPECT_FALSE(ScanMatching(ARDB.KEYINVOICEID, 1, [&] { lines.push_back(ARDB); }).failed());
    CLEAR(INMASTER);
    INM.ItemID = "FILTER-2020";
    GET(INMASTER, INMASTERRecord::KEYITEMID);
    heldMeanwhile = INM.QuantityCommitted;
    GLOBALRESPONSE = 2;
  });
  after = "window \"Sale Total\"\npress ?Cancel\nexpect closed 2\n";
  Run r = placeOnAccount();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(CLIP(shown->BatchNo.view()), "4");
  EXPECT_EQ(shown->CustomerID, 4u);
  EXPECT_EQ(Decimal(shown->AMOUNT), money("10.73"));
  EXPECT_EQ(Decimal(shown->PRETAXAMOUNT), money("10.00"));
  EXPECT_DOUBLE_EQ(shown->TAXRATE1, 7.25);
  EXPECT_EQ(Decimal(shown->TAX1), money("0.73"));
  EXPECT_EQ(shown->DUEDATE, *clock::parseIsoDate("2026-02-28"));
  EXPECT_EQ(CLIP(shown->InvoiceNo.view()), std::to_string(nextNumberBefore));
  EXPECT_EQ(nextInvoiceNumber(), nextNumberBefore) << "the cancelled invoice gave its number back";
  EXPECT_EQ(saleLineIDs(), std::vector<ULONG>{70001}) << "the sale's line is back on the register";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Decimal(lines[0].AMOUNT), money("10.00"));
  EXPECT_EQ(CLIP(lines[0].ItemID.view()), "FILTER-2020");
  EXPECT_EQ(heldMeanwhile, committedBefore + Decimal(1));
  EXPECT_EQ(committed(), committedBefore);
  EXPECT_EQ(invoicesOf(4), invoicesBefore);
  std::size_t orphanLines = 0;
  eachRecord(ARDETB, [&] { orphanLines += ARDB.INVOICEID == shown->InvoiceID; });
  EXPECT_EQ(orphanLines, 0u);
}

// Completed, the invoice stays with its stock and the window closes
// without finishing the sale on the register.
TEST_F(SaleOnAccountTest, ACompletedInvoiceStaysAndTheTotalClosesUnfinished) {
  const std::size_t invoicesBefore = invoicesOf(4);
  TotalStandIn form("UpdateARInv", [] { GLOBALRESPONSE = 1; });
  after = "expect closed 2\n";
  Run r = placeOnAccount();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoicesOf(4), invoicesBefore + 1);
  EXPECT_EQ(committed(), committedBefore + Decimal(1));
}

// Through the invoice form itself: its OK keeps the invoice, which took
// the company's next number when it was written; the sale's lines have
// left the register, and the serial unit the sale held is held for the
// invoice line, so that nothing the register does next lets it go.
TEST_F(SaleOnAccountTest, TheSavedInvoiceIsNumberedAndHoldsTheSalesSerialUnit) {
  OPEN(CSDETB);
  CLEAR(CSDETB);
  CSDB.DETAILID = 70001;
  GET(CSDETB, CSDB.KEYDETAILID);
  CSDB.ItemID = "HP-3T-16";
  CSDB.Description = "Heat pump 3 ton";
  CSDB.LocationID = "MAIN";
  CSDB.BinID = "B-01";
  PUT(CSDETB);
  CLOSE(CSDETB);
  ULONG unit = 0;
  eachRecord(INPURCH, [&] {
    if (unit == 0 && CLIP(INPU.ItemID.view()) == "HP-3T-16") unit = INPU.RecordID;
  });
  ASSERT_NE(unit, 0u);
  OPEN(INPURCH);
  CLEAR(INPURCH);
  INPU.RecordID = unit;
  GET(INPURCH, INPU.KEYRECORDID);
  INPU.Status = "C";
  INPU.Quantity = 1;
  INPU.DetailID = 70001;
  PUT(INPURCH);
  CLOSE(INPURCH);
  after = "window \"Changing a Trade Invoice\"\npress ?OK\nexpect closed 2\n";
  Run r = placeOnAccount();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::optional<ARINVBRecord> invoice;
  eachRecord(ARINVB, [&] {
    if (ARIB.CustomerID == 4 && Decimal(ARIB.AMOUNT) == money("10.73")) invoice = ARIB;
  });
  ASSERT_TRUE(invoice.has_value());
  EXPECT_EQ(CLIP(invoice->InvoiceNo.view()), std::to_string(nextNumberBefore));
  EXPECT_EQ(nextInvoiceNumber(), nextNumberBefore + 1);
  EXPECT_TRUE(saleLineIDs().empty()) << "the goods would go out twice";
  ULONG invoiceLine = 0;
  eachRecord(ARDETB, [&] {
    if (ARDB.INVOICEID == invoice->InvoiceID) invoiceLine = ARDB.DETAILID;
  });
  ASSERT_NE(invoiceLine, 0u);
  eachRecord(INPURCH, [&] {
    if (INPU.RecordID != unit) return;
    EXPECT_EQ(CLIP(INPU.Status.view()), "I");
    EXPECT_EQ(INPU.DetailID, invoiceLine);
    EXPECT_EQ(Decimal(INPU.Quantity), Decimal(1));
  });
}

// A company set-up that cannot be read when the sale goes on account makes
// no invoice (it would carry no memo or accounts): the failure is told and
// the sale stays on the register.
TEST_F(SaleOnAccountTest, ASetUpThatCannotBeReadMakesNoInvoice) {
  const std::size_t invoicesBefore = invoicesOf(4);
  bool formOpened = false;
  TotalStandIn form("UpdateARInv", [&] { formOpened = true; });
  // The first read is the window's own as it opens; the second the one
  // for the invoice.
  for (int i = 0; i < 2; ++i) FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  after = "expect message \"The sale was not placed on account.\"\nanswer 1\nwindow \"Sale Total\"\npress ?Cancel\n"
          "expect closed 2\n";
  Run r = placeOnAccount();
  ClearFaults();
  EXPECT_NE(r.result.status, 0);
  EXPECT_NE(r.result.failure.find("Reading Systems"), std::string::npos) << r.result.failure;
  EXPECT_FALSE(formOpened);
  EXPECT_EQ(invoicesOf(4), invoicesBefore);
  EXPECT_EQ(committed(), committedBefore);
}

// The page receipt of a posted sale reprinted from the customer form: its
// lines from the posted line file, the card that paid read from the posted
// card file by the sale, the tax caption with the code's rate; the roll of
// an unposted sale with a quantity line, serial numbers and a credit
// card's agreement.
class RegisterReceiptTest : public SaleTotalTest {
protected:
  static void postedSale() {
    CLEAR(CSHEADER);
    CSH.RECORDID = 8001;
    CSH.BATCHID = 1;
    CSH.SoldBy = "ADM";
    CSH.CUSTOMERID = 4;
    CSH.BILLTOLINE1 = "Benson Excavating";
    CSH.INVOICENO = "8001";
    CSH.SUBTOTAL = money("10.00");
    CSH.TAX = money("0.73");
    CSH.TaxCode = "CA-725";
    CSH.TOTAL = money("10.73");
    CSH.CreditCardAmount = money("10.73");
    CSH.Date = Today();
    add(CSHEADER);
    CLEAR(CSDETAIL);
    CSD.DETAILID = 8101;
    CSD.HEADERID = 8001;
    CSD.ITEMID = "FILTER-2020";
    CSD.DESCRIPTION = "Furnace filter 20x20";
    CSD.QUANTITY = 1;
    CSD.UNITPRICE = 10;
    CSD.AMOUNT = money("10.00");
    CSD.TAXABLE = 1;
    add(CSDETAIL);
    CLEAR(CSAUTH);
    CSA.RECORDID = 8201;
    CSA.HEADERID = 8001;
    CSA.TRANTYPE = "Credit";
    CSA.CARDTYPE = "VISA";
    CSA.CARDNO = "****1111";
    CSA.AMOUNT = money("10.73");
    CSA.AUTHCODE = "A77";
    add(CSAUTH);
  }
};

TEST_F(RegisterReceiptTest, APostedSaleReprintsOnThePageWithItsCard) {
  postedSale();
  Run r = run("PrintCashRegisterReceipt", 0,
              "global REPORTFILTER \"PrintReceiptFromCustomerWindow\"\nfetch CSHEADER KEYRECORDID \"8001\"\n"
              "preview close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::string text = textOf(r.pages);
  for (const char* shown : {"Benson Excavating (Customer #: 4)", "Dana Whitfield", "7.25% Tax (CA-725)",
                            "CreditSale:   ****1111  VISA", "A77", "Furnace filter 20x20", "FILTER-2020", "10.73",
                            "Cash Tendered", "Sold To:"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
}

// The installation's logo stands on the page receipt only when switched on
// and its picture lies in the settings folder.
TEST_F(RegisterReceiptTest, ThePageShowsTheLogoOnlyWhereTheInstallationHasOne) {
  postedSale();
  const auto picturesOf = [](const Run& r) {
    int pictures = 0;
    for (const std::filesystem::path& file : r.pages) {
      pages::PageReadResult read = pages::readPageFile(file);
      EXPECT_TRUE(read) << read.error;
      if (!read) continue;
      for (const pages::PageRecordAt& at : read.page->records)
        pictures += std::holds_alternative<pages::StretchDib>(at.record) ? 1 : 0;
    }
    return pictures;
  };
  std::filesystem::copy_file(testsupport::sourceDir() / "docs" / "guide" / "aging.png", folder / "KTVLogo.jpg");
  struct Case {
    BYTE setting;
    int pictures;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}}) {
    KTVReceiptLogo = c.setting;
    Run r = run("PrintCashRegisterReceipt", 0,
                "global REPORTFILTER \"PrintReceiptFromCustomerWindow\"\nfetch CSHEADER KEYRECORDID \"8001\"\n"
                "preview close\n");
    KTVReceiptLogo = 0;
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(picturesOf(r), c.pictures) << int(c.setting);
  }
}

TEST_F(RegisterReceiptTest, TheRollShowsQuantitiesSerialNumbersAndTheAgreement) {
  OPEN(CSDETB);
  CLEAR(CSDETB);
  CSDB.DETAILID = 70001;
  GET(CSDETB, CSDB.KEYDETAILID);
  CSDB.QUANTITY = 3;
  CSDB.UNITPRICE = 2.5;
  CSDB.TEXT = "Serial #: SN1";
  PUT(CSDETB);
  CLOSE(CSDETB);
  addCard(701, Sale, "10.73");
  // As the sale total asks for it: shown before it prints.
  TotalStandIn previewed("RollReceiptPreviewed", [] {
    CurrentSaleHandOver().ReceiptPreview = 1;
    CallProcedure("PrintCashRegisterReceiptRoll");
  });
  Run r = run("RollReceiptPreviewed", 0,
              "fetch CSHEADB KEYRECORDID \"" + std::to_string(Sale) + "\"\npreview close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::string text = textOf(r.pages);
  for (const char* shown : {"3 @ 2.50", "Serial #: SN1", "CreditSale:   ****1111  VISA", "I AGREE TO PAY",
                            "Merchant #:"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
}

// The worked sale rung up on the sale screen of the demo company: one
// taxable 10.00 item under the state's 7.25 %, paid with 20.00 on the
// keypad. The drawer at number 0 gets the pulse and the sale on file keeps
// the cash tendered and the change.
class WorkedRegisterSaleTest : public SaleTotalTest {
protected:
  void SetUp() override {
    SaleTotalTest::SetUp();
    savedCompany = COMPANYID.str();
    COMPANYID = "RBS";
    CLEAR(INMASTER);
    INM.ItemID = "FILTER-1010";
    INM.Description = "Filter 10x10x1";
    INM.UnitName = "EA";
    INM.IncomeAccount = "4000-00";
    INM.NonStock = 1;
    INM.TAXABLE = 1;
    INM.Active = 1;
    add(INMASTER);
    CLEAR(INPRICE);
    INP.ItemID = "FILTER-1010";
    INP.PriceLevel = 1;
    INP.Price = money("10.00");
    add(INPRICE);
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.RegisterTaxCode = "CA-725";
    SYS.FirstRegisterSaleNo = 5000;
    SYS.CREDITCARDSYSTEM = 0;
    PUT(SYSTEMS);
    CLOSE(SYSTEMS);
  }
  void TearDown() override {
    COMPANYID = savedCompany;
    SaleTotalTest::TearDown();
  }
  std::string savedCompany;
};

TEST_F(WorkedRegisterSaleTest, TheSaleScreensCashSaleOpensTheDrawerAndKeepsTheTenderAndChange) {
  TotalStandIn search("PickINMaster", [] {
    auto& items = PointOfSaleItems::ItemsToInsert();
    items.ItemID = "FILTER-1010";
    items.QUANTITY = 1;
    items.Location = "";
    items.Bin = "";
    items.Add();
  });
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
window "Adding a Cash Register Sale"
press ?LookupMultipleItems
expect field ?CSHB:SUBTOTAL "10.00"
expect field ?CSHB:TAX "0.73"
expect field ?CSHB:TOTAL "10.73"
press ?Total
window "Sale Total"
key F3
press ?Key2
press ?Key0
press ?Key0
press ?Key0
press ?Finish
expect message "9.27 is due to the customer in change."
answer 1
preview print
window "Adding a Cash Register Sale"
expect rows ?BROWSE:1 0
close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(drawer().received(1), "1b 70 00 19 fa\n");
  std::vector<CSHEADBRecord> sales;
  eachRecord(CSHEADB, [&] {
    if (CSHB.RECORDID != Sale && Decimal(CSHB.TOTAL) == money("10.73")) sales.push_back(CSHB);
  });
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(Decimal(sales[0].CASHTENDERED), money("20.00"));
  EXPECT_EQ(Decimal(sales[0].CHANGE), money("9.27"));
  EXPECT_EQ(Decimal(sales[0].TAX), money("0.73"));
  EXPECT_EQ(sales[0].BATCHID, 1u);
}

// Each receipt leaves its text in the receipt preview's lists, 20 and 40
// characters wide, which the preview shows by the width asked for.
TEST_F(RegisterReceiptTest, TheReceiptLeavesItsTextInThePreviewsLists) {
  OPEN(CSDETB);
  CLEAR(CSDETB);
  CSDB.DETAILID = 70001;
  GET(CSDETB, CSDB.KEYDETAILID);
  CSDB.QUANTITY = 4;
  CSDB.UNITPRICE = 2.5;
  CSDB.TEXT = "Serial #: SN1";
  PUT(CSDETB);
  CSDB.DETAILID = 70002;
  CSDB.ItemID = "HOSE-50";
  CSDB.Description = "Reinforced garden hose fifty feet";
  CSDB.QUANTITY = 1;
  CSDB.UNITPRICE = 0;
  CSDB.AMOUNT = Decimal();
  CSDB.TEXT = "";
  ADD(CSDETB);
  CLOSE(CSDETB);
  OPEN(CSHEADB);
  CLEAR(CSHEADB);
  CSHB.RECORDID = Sale;
  GET(CSHEADB, CSHB.KEYRECORDID);
  CSHB.BillToLine1 = "Benson Excavating";
  CSHB.BillToLine2 = "14 Mill Lane";
  PUT(CSHEADB);
  CLOSE(CSHEADB);
  addCard(701, Sale, "10.73");
  Run printed = run("PrintCashRegisterReceiptRoll", 0,
                    "fetch CSHEADB KEYRECORDID \"" + std::to_string(Sale) + "\"\n");
  ASSERT_EQ(printed.result.status, 0) << printed.result.failure;
  ReceiptPreviewLines& preview = ModuleReceiptLines();
  const auto linesOf = [](auto& queue, auto field) {
    std::string text;
    for (long i = 1; i <= queue.Records(); ++i) {
      queue.Get(i);
      text += CLIP((queue.*field).view()) + "\n";
    }
    return text;
  };
  EXPECT_EQ(linesOf(preview.ReceiptLine40Q, &ReceiptLine40Row::Q40STRING), R"(Redstone Builders Supply
2200 Quarry Road
Round Rock, TX 78664
512-555-0140
Sale #: 9001
March 16, 2026 10:00AM
Salesperson: Dana Whitfield
Sold To: Benson Excavating
14 Mill Lane
----------------------------------------
Furnace filter 20x20
4 @ 2.50                           10.00
Serial #: SN1
Reinforced garden hose fifty feet   0.00
----------------------------------------
Subtotal                           10.00
Tax                                 0.73
Total                              10.73
Tendered                            0.00
Change                              0.00
----------------------------------------
CreditSale:   ****1111  VISA
Amount:                            10.73
Merchant #:  4410-2210-0077
I AGREE TO PAY THE ABOVE TOTAL AMOUNT
ACCORDING TO CARD ISSUER AGREEMENT
X_______________________________________
)");
  EXPECT_EQ(linesOf(preview.ReceiptLine20Q, &ReceiptLine20Row::Q20STRING), R"(Redstone Builders
Supply
2200 Quarry Road
Round Rock, TX 78664
512-555-0140
Sale #: 9001
March 16, 2026
10:00AM
Salesperson: Dana
Whitfield
Sold To: Benson
Excavating
14 Mill Lane
--------------------
Furnace filter 20x20
4 @ 2.50       10.00
Serial #: SN1
Reinforced garden
hose fifty feet 0.00
--------------------
Subtotal       10.00
Tax             0.73
Total          10.73
Tendered        0.00
Change          0.00
--------------------
CreditSale: ****1111
VISA
Amount:        10.73
Merchant #:
4410-2210-0077
I AGREE TO PAY THE
ABOVE TOTAL AMOUNT
ACCORDING TO CARD
ISSUER AGREEMENT
X___________________
)");
  preview.ReceiptWidth = "40";
  Run shown = run("DisplayReceipt", 0,
                  "window \"Receipt Preview\"\nexpect visible ?ReceiptLine40\n"
                  "expect row ?ReceiptLine40 8 \"Sold To: Benson Excavating\"\npress ?Close\n");
  preview.ReceiptWidth = "";
  preview.ReceiptLine20Q.Free();
  preview.ReceiptLine40Q.Free();
  EXPECT_EQ(shown.result.status, 0) << shown.result.failure;
}

}  // namespace
}  // namespace kv::testing
