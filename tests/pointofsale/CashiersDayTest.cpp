// A cashier's day on the will-call counter of the demo company, through
// the windows a cashier and the office use, with the card processor of the
// tests: the register opened from the register list, a scanned sale paid in
// cash with change, a card sale, a sale suspended and recalled and paid by
// check, a sale put on a customer's account, the card sale voided, cash
// paid out to the bank; then the drawer summary, the proof listing, the
// posting and the posted files, whose figures agree to the cent.
//
// The drawer starts the day with a float of 100.00 and the demo's 45.00
// cash sale (1104, and the suspended delivery 1105, which stays). Worked by
// hand, with the register's tax code TX-BEXA (6.25 % state, 1.00 % and
// 0.75 % local, each to the cent):
//   the scanned sale, filter 8.50 and cleaner 24.95: 33.45 + 2.09 + 0.33 +
//     0.25 = 36.12, paid with 50.00 in cash, 13.88 change;
//   the card sale, a filter: 8.50 + 0.53 + 0.09 + 0.06 = 9.18, voided;
//   the recalled sale, a cleaner: 24.95 + 1.56 + 0.25 + 0.19 = 26.95, by check;
//   the sale on account goes to the customer's invoice, not the drawer;
//   20.00 paid out to the bank leaves the float at 80.00.
// So: 3 sales (1104, 36.12, 26.95) of 108.07; cash 95.00, checks 26.95,
// change 13.88; the drawer should hold 80.00 + 95.00 + 26.95 - 13.88 =
// 188.07.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/CardDeviceClient.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "receivables/RegisterListingTotals.h"
#include "tests/cards/CardDeviceFixture.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/Money.h"
#include "tests/support/ReportDumps.h"

namespace kv::testing {
namespace CashiersDayTestInternal {

using testsupport::money;

class CashiersDay : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    UserID = "ADM";
    COMPANYID = "RBS";
    CONTROLPATH = folder.string();
    CurrentFiscalPeriod = 2603;
    INPURCHASE = 1;
    TAGQUE.Free();
    savedIniPath = INIPATH.str();
    INIPATH = folder.string();
    PDFPATH = (folder / "output").string();
    server.reset();
    const std::string p = std::to_string(server.port());
    setting("CardCABundle", server.file("test-ca.pem"));
    setting("CardServerHosts", "cards.test:" + p);
    setting("CardServerResolve", "cards.test:" + p + ":127.0.0.1");
    setting("ReceiptPrinter", "PDF");
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.CREDITCARDSYSTEM = 1;
    SYS.MERCHANTNO = "4455667788";
    SYS.CardMerchantKey = SealCardMerchantKey("OPERATOR42-KEY").value();
    PUT(SYSTEMS);
    CLOSE(SYSTEMS);
    server.answer({{"Sale", {CardDeviceTest::reply({{"CmdStatus", "Approved"}, {"TextResponse", "AP"},
                                                    {"RefNo", "R918"}, {"AuthCode", "A918"}})}},
                   {"VoidSale", {CardDeviceTest::reply({{"CmdStatus", "Approved"}, {"RefNo", "V918"}})}}});
  }
  void TearDown() override {
    TAGQUE.Free();
    INIPATH = savedIniPath;
    PDFPATH = "";
    CurrentFiscalPeriod = 0;
    CONTROLPATH = "";
    COMPANYID = "";
    MiscWindowsTest::TearDown();
  }

  static void setting(const std::string& entry, const std::string& value) {
    ASSERT_TRUE(PUTINI("Blenmar Korvane", entry, value, CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }

  testsupport::HttpsTestServer& server = testsupport::HttpsTestServer::shared("card_device_server.py");
  std::string savedIniPath;
};

constexpr const char* TheDayAtTheCounter = R"S(window "Select a Cash Register"
select ?BROWSE:1 2
press ?SelectAndProceed
window "Adding a Cash Register Sale (Will-Call Counter)"
focus ?LOC:EnteredCode
type ?LOC:EnteredCode "FILTER-2020"
key Enter
type ?LOC:EnteredCode "COIL-CLEAN"
key Enter
expect field ?CSHB:TOTAL "36.12"
press ?Total
window "Sale Total"
key F3
press ?Key5
press ?Key0
press ?Key0
press ?Key0
press ?Finish
expect message "13.88 is due to the customer in change."
answer 1
preview close
window "Adding a Cash Register Sale"
type ?LOC:EnteredCode "FILTER-2020"
key Enter
expect field ?CSHB:TOTAL "9.18"
press ?Total
window "Sale Total"
press ?CreditButton
window "Adding a Payment"
type ?MOD:CardNumber "4111111111111111"
type ?MOD:ExpirationMonth "12"
type ?MOD:ExpirationYear "27"
press ?OK
window "Credit Card Approval"
press ?OK
window "Sale Total"
expect field ?CSHB:CreditCardAmount "9.18"
press ?Finish
preview close
window "Adding a Cash Register Sale"
type ?LOC:EnteredCode "COIL-CLEAN"
key Enter
press ?Suspend
expect message "Are you sure you want to suspend this sale?"
answer "Yes"
press ?Recall
window "Select a Suspended Sale to Recall"
expect rows ?BROWSE:1 2
select ?BROWSE:1 2
press ?Select
window "Adding a Cash Register Sale"
expect field ?CSHB:TOTAL "26.95"
press ?Total
window "Sale Total"
press ?CheckButton
expect field ?CSHB:CHECKAMOUNT "26.95"
press ?Finish
preview close
window "Adding a Cash Register Sale"
select ?LOC:CustomerType 2
type ?LOC:EnteredCustomer "4"
type ?LOC:EnteredCode "FILTER-2020"
key Enter
press ?Total
window "Sale Total"
press ?OnAccount
window "Changing a Trade Invoice"
press ?OK
window "Adding a Cash Register Sale"
expect rows ?BROWSE:1 0
press ?Void
window "Select a Sale to Void"
expect rows ?BROWSE:1 4
select ?BROWSE:1 3
expect row ?BROWSE:1 3 "9.18"
press ?Void
expect message "A card transaction has already been authorized"
answer "&Yes"
expect rows ?BROWSE:1 3
press ?Cancel
window "Adding a Cash Register Sale"
select ?MenuSheet 2
press ?PayOut
window "Removing Cash from Cash Drawer"
type ?MOD:AMOUNT "20.00"
select ?MOD:DESTINATION 3
type ?MOD:CONFIRMEDBY "KL"
type ?LOC:Password "Counter-KL"
press ?OK
expect message "Are you sure you want to remove 20.00|from the cash drawer?"
answer 1
window "Adding a Cash Register Sale"
press ?ViewDrawer
window "Cash Drawer Summary"
expect field ?LOC:SaleCount "3"
expect field ?LOC:GrossSales "108.07"
expect field ?LOC:CashSales "95.00"
expect field ?LOC:Checks "26.95"
expect field ?LOC:Change "13.88"
expect field ?LOC:CardSales "0.00"
expect field ?LOC:CashOut "20.00"
expect field ?LOC:DrawerFloat "80.00"
expect field ?LOC:DrawerTotal "188.07"
press ?Close
window "Adding a Cash Register Sale"
close
window "Select a Cash Register"
press ?CLOSE
)S";

// The office proofs the will-call counter and posts it.
constexpr const char* TheOfficeProofsAndPosts = R"S(window "Cash Register Transactions"
select ?REGISTERLIST 2
press ?TAG
press ?PROOFLIST
preview close
press ?POST
expect field ?LOC:POSTINGRESULT "Posted 3 sales totalling 108.07."
press ?CLOSE
expect closed 1
)S";

TEST_F(CashiersDay, EveryFigureOfTheDrawerAgreesFromTheSummaryToThePostedFiles) {
  Run day = run("PointOfSale", 0, TheDayAtTheCounter);
  ASSERT_EQ(day.result.status, 0) << day.result.failure;

  Run office = run("BrowseCSBatch", 0, TheOfficeProofsAndPosts);
  ASSERT_EQ(office.result.status, 0) << office.result.failure;
  std::vector<std::string> pageFiles;
  for (const std::filesystem::path& page : office.pages) pageFiles.push_back(page.string());
  const std::string proof = pageDumpOf(pageFiles);
  for (const char* shown : {"Number of Sales: [4850] 3", "Total Sales: [8150] 108.07", "Checks: [4850] 26.95",
                            "Change Given: [4850] 13.88", "Drawer Total: [4850] 188.07", "Cash Sales: [8150] 95.00",
                            "Cash In/Out: [8150] -20.00", "Current Float: [8150] 80.00"}) {
    EXPECT_NE(proof.find(shown), std::string::npos) << shown << "\n" << proof;
  }

  RegisterFigures posted;
  int postedLines = 0;
  std::vector<ULONG> sales;
  eachRecord(CSHEADER, [&] {
    if (CSH.BATCHID != 2) return;
    AddRegisterRow(posted, RegisterRowFiguresOf(CSH));
    if (!IsDrawerRow(CSH)) sales.push_back(CSH.RECORDID);
  });
  eachRecord(CSDETAIL, [&] {
    for (ULONG sale : sales) postedLines += CSD.HEADERID == sale;
  });
  EXPECT_EQ(posted.sales, 3);
  EXPECT_EQ(posted.totalSales, money("108.07"));
  EXPECT_EQ(posted.cashSales, money("95.00"));
  EXPECT_EQ(posted.checks, money("26.95"));
  EXPECT_EQ(posted.change, money("13.88"));
  EXPECT_EQ(posted.cardSales, money("0"));
  EXPECT_EQ(CashInOut(posted), money("-20.00"));
  EXPECT_EQ(DrawerTotal(posted, money("80.00")), money("188.07"));
  EXPECT_EQ(postedLines, 4) << "1104's line, the scanned sale's two, the recalled sale's one";
  std::vector<ULONG> unposted;
  eachRecord(CSHEADB, [&] {
    if (CSHB.BATCHID == 2) unposted.push_back(CSHB.RECORDID);
  });
  EXPECT_EQ(unposted, std::vector<ULONG>{1105}) << "only the suspended delivery stays";
  int cards = 0;
  eachRecord(CSAUTHB, [&] { cards += CLIP(CSAB.REFNO.view()) == "R918"; });
  EXPECT_EQ(cards, 0) << "the voided card payment is reversed and gone";
}

}  // namespace CashiersDayTestInternal
}  // namespace kv::testing
