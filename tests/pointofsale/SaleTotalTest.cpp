// The sale total window on a sale of one taxable 10.00 item (tax 0.73,
// total 10.73) taken from the sale screen's buffer: the keypad, cash and
// check tenders with their change, the drawer opened through a socket
// drawer that records its bytes, the roll receipt, the refusal while
// something is still due, a card that pays alone opening no drawer, the
// payments undone on cancel, and the sale placed on a customer's account.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/CashDrawer.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "receivables/RegisterTotals.h"
#include "tests/pointofsale/DrawerServer.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/ScopedVariable.h"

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

}  // namespace
}  // namespace kv::testing
