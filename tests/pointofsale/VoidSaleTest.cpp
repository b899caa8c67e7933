// The void of a finished sale on a copy of the demo company: which sales
// the list offers, the card reversals through the one reversal routine
// (a stand-in here) with the failed ones waiting under register 100, the
// gift-card line taken back through the device client (a stand-in too), the stock and serial units given back at each
// line's own place, the questions that stop a void, and the header form's
// delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace VoidSaleTestInternal {

using testsupport::money;

class StandIn {
public:
  StandIn(const char* procedure, std::function<void()> act) : name_(procedure) {
    kept_ = ProcedureRegistry::instance().replace(name_, std::move(act));
  }
  ~StandIn() {
    if (kept_) ProcedureRegistry::instance().replace(name_, kept_);
    else ProcedureRegistry::instance().remove(name_);
  }

private:
  std::string name_;
  std::function<void()> kept_;
};

constexpr ULONG CardSale = 9301;

class VoidSaleTest : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.CREDITCARDSYSTEM = 1;
    PUT(SYSTEMS);
    CLOSE(SYSTEMS);
    // The sales of the list are the tests' own, not the demo's.
    OPEN(CSHEADB);
    EMPTY(CSHEADB);
    CLOSE(CSHEADB);
    // FILTER-2020 is also kept in the yard, with 5 committed there.
    CLEAR(INITEM);
    INI.ItemID = "FILTER-2020";
    INI.LocationID = "YARD";
    INI.BinID = "R-02";
    INI.QuantityOnHand = 40;
    INI.QuantityCommitted = 5;
    add(INITEM);
    OPEN(INMASTER);
    CLEAR(INMASTER);
    INM.ItemID = "FILTER-2020";
    GET(INMASTER, INM.KEYITEMID);
    INM.QuantityCommitted = 5;
    PUT(INMASTER);
    CLOSE(INMASTER);
  }

  static void addSale(ULONG id, ULONG registerId, const char* total, const char* cash = "0.00",
                      const char* change = "0.00", BYTE suspended = 0) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    CSHB.BATCHID = registerId;
    CSHB.InvoiceNo = std::to_string(id);
    CSHB.BillToLine1 = "Sale " + std::to_string(id);
    CSHB.TOTAL = money(total);
    CSHB.CASHTENDERED = money(cash);
    CSHB.CHANGE = money(change);
    CSHB.Suspended = suspended;
    CSHB.Date = DATE(3, 16, 2026);
    add(CSHEADB);
  }

  static void addLine(ULONG id, ULONG header, const char* item, double quantity, const char* location = "",
                      const char* area = "", const char* text = "") {
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    CSDB.HeaderID = header;
    CSDB.ItemID = item;
    CSDB.QUANTITY = quantity;
    CSDB.AMOUNT = money("10.00");
    CSDB.LocationID = location;
    CSDB.BinID = area;
    CSDB.RelieveInventory = *location ? 1 : 0;
    CSDB.TEXT = text;
    add(CSDETB);
  }

  static void addCard(ULONG id, ULONG header, const char* code = "Sale") {
    CLEAR(CSAUTHB);
    CSAB.RECORDID = id;
    CSAB.CREDITCARDSYSTEM = 1;
    CSAB.HEADERID = header;
    CSAB.TRANTYPE = "Credit";
    CSAB.TRANCODE = code;
    CSAB.AMOUNT = money("10.00");
    CSAB.REFNO = "REF" + std::to_string(id);
    add(CSAUTHB);
  }

  static std::vector<ULONG> cardsOf(ULONG header) {
    std::vector<ULONG> ids;
    eachRecord(CSAUTHB, [&] {
      if (CSAB.HEADERID == header) ids.push_back(CSAB.RECORDID);
    });
    return ids;
  }
  static std::vector<ULONG> linesOf(ULONG header) {
    std::vector<ULONG> ids;
    eachRecord(CSDETB, [&] {
      if (CSDB.HeaderID == header) ids.push_back(CSDB.DETAILID);
    });
    return ids;
  }
  // The register of the sale, 0 when it is gone.
  static ULONG registerOf(ULONG sale) {
    ULONG found = 0;
    eachRecord(CSHEADB, [&] {
      if (CSHB.RECORDID == sale) found = CSHB.BATCHID;
    });
    return found;
  }
  static std::string committedAt(const char* item, const char* location, const char* area) {
    std::string result = "none";
    eachRecord(INITEM, [&] {
      if (CLIP(INI.ItemID.view()) == item && CLIP(INI.LocationID.view()) == location &&
          CLIP(INI.BinID.view()) == area)
        result = Decimal(INI.QuantityCommitted).toString();
    });
    return result;
  }
  static std::string committedOfItem(const char* item) {
    std::string result = "none";
    eachRecord(INMASTER, [&] {
      if (CLIP(INM.ItemID.view()) == item) result = Decimal(INM.QuantityCommitted).toString();
    });
    return result;
  }

  Run voidFirst(const std::string& steps) {
    return run("VoidSale", 0, "fetch CSBATCH KEYBATCHID \"1\"\nwindow \"Select a Sale to Void\"\n" + steps);
  }
};

// Three cards of which two are refused, a gift card issued on the sale and
// two filters sold from the yard: the message counts two failures, the
// header waits under register 100 with the two refused cards, the third
// card, the gift line and the filter line are gone, and the yard's two
// filters are no longer committed.
TEST_F(VoidSaleTest, TwoRefusedReversalsHoldTheSaleUnderRegister100) {
  addSale(CardSale, 1, "40.00");
  addCard(701, CardSale);
  addCard(702, CardSale);
  addCard(703, CardSale);
  addLine(8801, CardSale, "FILTER-2020", 2, "YARD", "R-02");
  addLine(8802, CardSale, "**GCIssue**", 1, "", "", "03/16/2611:05:00GIFT-REF-000001 AUTH9");
  std::vector<ULONG> asked;
  std::string giftReference;
  StandIn reversal("ReverseCardAuthorization", [&] {
    asked.push_back(CSAB.RECORDID);
    GLOBALRESPONSE = CSAB.RECORDID == 701 || CSAB.RECORDID == 702 ? 2 : 1;
  });
  StandIn device("ProcessCardTransaction", [&] {
    giftReference = CLIP(GLO.REFNO.view()) + "/" + CLIP(CardTranCode.view()) + "/" + CLIP(REPORTFILTER.view()) +
                    "/" + std::to_string(CardQuietMode);
    GLO.REFNO = "VOID-1";
  });
  Run r = voidFirst(R"(expect rows ?BROWSE:1 1
press ?Void
expect message "Multiple card transactions have already been|authorized for this sale."
answer 1
expect message "Voiding this sale will cause an issue or|reload of a gift card to be cancelled."
answer 1
expect message "Two card transactions were unsuccessful and|will be processed automatically at a later time."
answer 1
expect rows ?BROWSE:1 0
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(asked, (std::vector<ULONG>{701, 702, 703}));
  EXPECT_EQ(giftReference, "GIFT-REF-000001/VoidIssue/Gift Card/1");
  EXPECT_EQ(registerOf(CardSale), 100u);
  EXPECT_EQ(cardsOf(CardSale), (std::vector<ULONG>{701, 702}));
  EXPECT_TRUE(linesOf(CardSale).empty());
  EXPECT_EQ(committedAt("FILTER-2020", "YARD", "R-02"), "3.0000");
  EXPECT_EQ(committedOfItem("FILTER-2020"), "3.0000");
}

// A gift card the processor will not take back keeps its line under the
// held header, while the stock line goes.
TEST_F(VoidSaleTest, ARefusedGiftCardKeepsItsLineUnderTheHeldSale) {
  addSale(CardSale, 1, "20.00");
  addLine(8801, CardSale, "FILTER-2020", 1, "YARD", "R-02");
  addLine(8802, CardSale, "**GCReload**", 1, "", "", "03/16/2611:05:00GIFT-REF-000002");
  StandIn device("ProcessCardTransaction", [] { GLO.REFNO = ""; });
  Run r = voidFirst(R"(press ?Void
expect message "Voiding this sale will cause an issue or"
answer 1
expect message "A card transaction was not successful and|will be processed automatically at a later time."
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(registerOf(CardSale), 100u);
  EXPECT_EQ(linesOf(CardSale), (std::vector<ULONG>{8802}));
  EXPECT_EQ(committedAt("FILTER-2020", "YARD", "R-02"), "4.0000");
}

// A cash sale of a heat pump with two serial units: one plain question,
// the refund reminder without the card note, then header and line gone and
// exactly the line's committed units free again. Only finished sales of
// this register with a positive total (and its held voice sales under 101)
// are offered.
TEST_F(VoidSaleTest, ACashSaleGoesWithItsSerialUnitsAndOnlyVoidableSalesAreListed) {
  addSale(9401, 1, "3370.00", "3400.00", "30.00");
  addSale(9402, 101, "12.00");
  addSale(9403, 1, "-5.00");
  addSale(9404, 1, "8.00", "0.00", "0.00", 1);
  addSale(9405, 2, "8.00");
  addLine(8901, 9401, "HP-3T-16", 2, "MAIN", "B-01");
  std::vector<ULONG> held;
  eachRecord(INPURCH, [&] {
    if (CLIP(INPU.ItemID.view()) == "HP-3T-16") held.push_back(INPU.RecordID);
  });
  ASSERT_GE(held.size(), 3u);
  held.resize(3);
  // Two units held by the line, one held by another line.
  const std::vector<ULONG> detail = {8901, 8901, 7777};
  OPEN(INPURCH);
  for (std::size_t i = 0; i < held.size(); ++i) {
    CLEAR(INPURCH);
    INPU.RecordID = held[i];
    GET(INPURCH, INPU.KEYRECORDID);
    INPU.Status = "C";
    INPU.Quantity = 1;
    INPU.DetailID = detail[i];
    PUT(INPURCH);
  }
  CLOSE(INPURCH);
  int calls = 0;
  StandIn reversal("ReverseCardAuthorization", [&] { ++calls; });
  Run r = voidFirst(R"(expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "9401"
expect row ?BROWSE:1 2 "9402"
select ?BROWSE:1 1
press ?Void
expect message "Are you sure you want to void the highlighted sale?"
answer 1
expect message "Has the customer been properly refunded?||$3,400.00 - Cash Received|$30.00 - Change Given|$3,370.00 - Amount Due?|"
answer 1
expect rows ?BROWSE:1 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(registerOf(9401), 0u);
  EXPECT_TRUE(linesOf(9401).empty());
  std::vector<std::string> states;
  eachRecord(INPURCH, [&] {
    if (std::find(held.begin(), held.end(), INPU.RecordID) != held.end())
      states.push_back(CLIP(INPU.Status.view()) + "/" + std::to_string(INPU.DetailID));
  });
  EXPECT_EQ(states, (std::vector<std::string>{"/0", "/0", "C/7777"}));
}

// A voice authorisation never sent goes without a request to the processor,
// and the sale goes with it.
TEST_F(VoidSaleTest, AVoiceAuthorisationIsDroppedWithoutTheProcessor) {
  addSale(CardSale, 101, "10.00");
  addCard(711, CardSale, "<VoiceAuth>");
  int calls = 0;
  StandIn reversal("ReverseCardAuthorization", [&] { ++calls; });
  Run r = voidFirst(R"(press ?Void
expect message "A card transaction has already been authorized|for this sale."
answer 1
expect rows ?BROWSE:1 0
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(cardsOf(CardSale).empty());
  EXPECT_EQ(registerOf(CardSale), 0u);
}

// No to any question leaves the sale, its cards, lines and stock as they were.
TEST_F(VoidSaleTest, NoToAnyQuestionChangesNothing) {
  struct Case {
    const char* name;
    bool card;
    bool gift;
    std::string answers;
  };
  const Case cases[] = {
      {"card", true, false, "expect message \"A card transaction has already\"\nanswer 2\n"},
      {"gift", true, true,
       "expect message \"A card transaction has already\"\nanswer 1\n"
       "expect message \"Voiding this sale will cause an issue or\"\nanswer 2\n"},
      {"plain", false, false, "expect message \"Are you sure you want to void the highlighted sale?\"\nanswer 2\n"},
  };
  int calls = 0;
  StandIn reversal("ReverseCardAuthorization", [&] {
    ++calls;
    GLOBALRESPONSE = 1;
  });
  StandIn device("ProcessCardTransaction", [&] {
    ++calls;
    GLO.REFNO = "VOID-2";
  });
  ULONG sale = 9500;
  for (const Case& c : cases) {
    ++sale;
    addSale(sale, 1, "10.00");
    addLine(sale * 10, sale, "FILTER-2020", 1, "YARD", "R-02");
    if (c.card) addCard(sale, sale);
    if (c.gift) addLine(sale * 10 + 1, sale, "**GCIssue**", 1);
    Run r = voidFirst("select ?BROWSE:1 1\npress ?Void\n" + c.answers + "press ?Cancel\nexpect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << c.name << ": " << r.result.failure;
    EXPECT_EQ(registerOf(sale), 1u) << c.name;
    EXPECT_EQ(linesOf(sale).size(), c.gift ? 2u : 1u) << c.name;
    EXPECT_EQ(cardsOf(sale).size(), c.card ? 1u : 0u) << c.name;
    // Void the sale whole so the next case is first in the list.
    Run gone = voidFirst("select ?BROWSE:1 1\npress ?Void\n" +
                         std::string(c.card ? "expect message \"A card\"\nanswer 1\n" : "") +
                         (c.gift ? "expect message \"Voiding this sale\"\nanswer 1\n" : "") +
                         (c.card || c.gift ? "" : "expect message \"Are you sure\"\nanswer 1\n") +
                         "press ?Cancel\nexpect closed 2\n");
    ASSERT_EQ(gone.result.status, 0) << c.name << ": " << gone.result.failure;
  }
  EXPECT_EQ(calls, 3) << "only the confirmed voids reached the processor";
  EXPECT_EQ(committedAt("FILTER-2020", "YARD", "R-02"), "2.0000");
}

}  // namespace VoidSaleTestInternal
}  // namespace kv::testing
