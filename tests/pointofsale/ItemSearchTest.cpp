// The register's item search: which items the words of a search find, the
// items the window collects for the sale screen (a stock item with the
// place chosen for it, a non-stock item without one, nothing after Cancel),
// and the library's item cache taking an item changed since it was loaded
// at the next opening, once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/FileManager.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/runtime/DateTime.h"
#include "frame/UserListFormat.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/ItemSearchCache.h"
#include "pointofsale/PointOfSaleItems.h"
#include "platform/ui/WindowGlobals.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

TEST(ItemSearchWords, EveryWordMustOccurInTheItemsIdOrDescription) {
  const ItemSearch::SearchEntry a12{.itemID = "A12", .description = "Blue hose"};
  const ItemSearch::SearchEntry b7{.itemID = "B7", .description = "Blue hose"};
  struct Case {
    const char* text;
    bool a12, b7;
  };
  for (const Case& c : {Case{"blue 12", true, false}, Case{"  HOSE   blue ", true, true}, Case{"", true, true},
                        Case{"a12 hose", true, false}, Case{"12 hose b7", false, false}, Case{"e h", true, true}}) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> words = ItemSearch::SearchWords(c.text);
    EXPECT_EQ(ItemSearch::EntryMatches(a12, words), c.a12);
    EXPECT_EQ(ItemSearch::EntryMatches(b7, words), c.b7);
  }
}

void addItem(const char* id, const char* description, BYTE active, BYTE nonStock, int onHand) {
  CLEAR(INMASTER);
  INM.ItemID = id;
  INM.Description = description;
  INM.UnitName = "EA";
  INM.Active = active;
  INM.NonStock = nonStock;
  INM.QuantityOnHand = Decimal(onHand);
  add(INMASTER);
}

class ItemSearchWindow : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    savedPurchase_ = INPURCHASE;
    INPURCHASE = 1;
    addItem("A12", "Blue hose", 1, 1, 0);
    addItem("B7", "Blue hose", 1, 1, 0);
    addItem("Z9", "Blue hose, old style", 0, 1, 0);
    kept_ = ProcedureRegistry::instance().replace("ItemSearchProbe", [this] {
      CallProcedure("PickINMaster");
      response = GLOBALRESPONSE;
      collected.clear();
      auto& items = PointOfSaleItems::ItemsToInsert();
      for (long row = 1; row <= static_cast<long>(items.records()); ++row) {
        items.Get(row);
        collected += CLIP(items.ItemID.view()) + " " + Decimal(items.QUANTITY).normalized().toString() + " " +
                     CLIP(items.Location.view()) + "/" + CLIP(items.Bin.view()) + ";";
      }
    });
  }
  void TearDown() override {
    ProcedureRegistry::instance().replace("ItemSearchProbe", kept_);
    INPURCHASE = savedPurchase_;
    PRESERVEWINDOWLOCATIONS = 0;
    PointOfSaleItems::ItemsToInsert().Free();
    MiscWindowsTest::TearDown();
  }

  int response = 0;
  std::string collected;

private:
  BYTE savedPurchase_ = 0;
  std::function<void()> kept_;
};

TEST_F(ItemSearchWindow, TheWordsFindTheItemsAndInactiveOnesOnlyWhenAskedFor) {
  Run r = run("ItemSearchProbe", 0, R"(window "Search the Item File"
type ?SEARCHTEXT "blue 12"
expect rows ?LIST1 1
expect row ?LIST1 1 "A12	Blue hose"
type ?SEARCHTEXT "blue"
expect rows ?LIST1 2
check ?INCLUDEINACTIVE
expect rows ?LIST1 3
expect row ?LIST1 3 "Z9	Blue hose, old style"
type ?SEARCHTEXT ""
press ?SEARCH
press ?CANCEL
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// FILTER-2020 is a stock item held at one place of the demo company;
// SVC-CALL is a non-stock item.
TEST_F(ItemSearchWindow, OkLeavesTheCollectedItemsWithThePlaceChosenForAStockItem) {
  Run r = run("ItemSearchProbe", 0, R"(window "Search the Item File"
type ?SEARCHTEXT "svc-call"
press ?ADD
expect rows ?SELECTEDLIST 1
type ?SEARCHTEXT "filter-2020"
press ?ADD
window "Select a Location"
expect rows ?BROWSE:1 1
press ?SELECT:2
window "Search the Item File"
type ?SEARCHTEXT "blue"
select ?LIST1 2
press ?ADD
press ?DELETE
expect message "Are you sure you want to delete the|highlighted record?"
answer "No"
select ?SELECTEDLIST 3
press ?DELETE
expect message "highlighted record?"
answer "Yes"
expect rows ?SELECTEDLIST 2
key F10
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(response, 1);
  EXPECT_EQ(collected, "SVC-CALL 1 /;FILTER-2020 1 MAIN/A-01;");
}

TEST_F(ItemSearchWindow, AnInactiveItemAsksAndCancelLeavesNothingToAdd) {
  Run r = run("ItemSearchProbe", 0, R"(window "Search the Item File"
check ?INCLUDEINACTIVE
type ?SEARCHTEXT "z9"
press ?ADD
expect message "Item Z9 is an INACTIVE item. Are you sure|you want to select this item?"
answer "&No"
expect rows ?SELECTEDLIST 0
press ?ADD
expect message "INACTIVE"
answer "&Yes"
expect rows ?SELECTEDLIST 1
press ?CANCEL
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(response, 2);
  EXPECT_EQ(collected, "");
}

// A stock item with nothing available asks before it is collected.
TEST_F(ItemSearchWindow, AStockItemWithNothingAvailableAsksFirst) {
  addItem("EMPTY-1", "Empty shelf item", 1, 0, 0);
  Run r = run("ItemSearchProbe", 0, R"(window "Search the Item File"
type ?SEARCHTEXT "empty-1"
press ?ADD
expect message "Item EMPTY-1 shows no availble units in inventory. |Are you sure you want to select this item?"
answer "&No"
press ?OK
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(collected, "");
}

TEST_F(ItemSearchWindow, AnEmptyItemFileOpensWithAnEmptyList) {
  OPEN(INMASTER);
  EMPTY(INMASTER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(INMASTER);
  Run r = run("ItemSearchProbe", 0, R"(window "Search the Item File"
expect rows ?LIST1 0
press ?ADD
expect rows ?SELECTEDLIST 0
press ?OK
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(collected, "");
}

// An item stamped after the cache was loaded, later the same day or on a
// later day, shows its new availability at the next opening, once.
TEST_F(ItemSearchWindow, AnItemChangedSinceTheLoadShowsItsNewValuesOnce) {
  const char* opening = "window \"Search the Item File\"\ntype ?SEARCHTEXT \"blue 12\"\nexpect rows ?LIST1 1\n"
                        "expect row ?LIST1 1 \"A12\tBlue hose\t\"\npress ?CANCEL\n";
  Run first = run("ItemSearchProbe", 0, opening);
  EXPECT_EQ(first.result.status, 0) << first.result.failure;
  struct Change {
    LONG date, time;
    int onHand;
  };
  for (const Change& c : {Change{TODAY(), CLOCK() + 100, 7}, Change{TODAY() + 1, 1, 9}}) {
    SCOPED_TRACE(c.onHand);
    OPEN(INMASTER);
    CLEAR(INMASTER);
    INM.ItemID = "A12";
    GET(INMASTER, INM.KEYITEMID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    INM.QuantityOnHand = Decimal(c.onHand);
    INM.ModifyDate = c.date;
    INM.ModifyTime = c.time;
    PUT(INMASTER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(INMASTER);
    Run next = run("ItemSearchProbe", 0,
                   std::string("window \"Search the Item File\"\ntype ?SEARCHTEXT \"blue 12\"\nexpect rows ?LIST1 1\n") +
                       "expect row ?LIST1 1 \"A12\tBlue hose\t" + std::to_string(c.onHand) + ".0000\"\npress ?CANCEL\n");
    EXPECT_EQ(next.result.status, 0) << next.result.failure;
  }
}

// The search list's column widths as the user's LBFMT record keeps them;
// "" when there is none.
std::string keptColumnFormat() {
  std::string format;
  eachRecord(LBFMT, [&] {
    if (CLIP(LBF.UserID.view()) == "JD" && CLIP(LBF.ListName.view()) == "PickINMaster") format = CLIP(LBF.Format.view());
  });
  return format;
}

// Where window positions are kept, the search list opens with the widths
// the user left it with and keeps them at close; Reset Column Widths puts
// the designed ones back. Elsewhere nothing is kept and the button hides.
TEST_F(ItemSearchWindow, TheSearchListKeepsTheUsersColumnWidthsWhereWindowPositionsAreKept) {
  Run notKept = run("ItemSearchProbe", 0, "window \"Search the Item File\"\nexpect hidden ?RESETLIST\npress ?CANCEL\n");
  EXPECT_EQ(notKept.result.status, 0) << notKept.result.failure;
  EXPECT_EQ(keptColumnFormat(), "");
  Run designed = run("ItemSearchProbe", 0,
                     "global PRESERVEWINDOWLOCATIONS \"1\"\nwindow \"Search the Item File\"\npress ?CANCEL\n");
  EXPECT_EQ(designed.result.status, 0) << designed.result.failure;
  const std::string designedFormat = keptColumnFormat();
  ASSERT_NE(designedFormat, "");
  const std::string usersFormat = "11|22|33|44|55|66|77";
  ACCESS::LBFMT.Open();
  const bool saved = SaveListFormat("JD", "PickINMaster", usersFormat);
  ACCESS::LBFMT.Close();
  ASSERT_TRUE(saved);
  Run own = run("ItemSearchProbe", 0,
                "global PRESERVEWINDOWLOCATIONS \"1\"\nwindow \"Search the Item File\"\npress ?CANCEL\n");
  EXPECT_EQ(own.result.status, 0) << own.result.failure;
  EXPECT_EQ(keptColumnFormat(), usersFormat);
  Run reset = run("ItemSearchProbe", 0,
                  "global PRESERVEWINDOWLOCATIONS \"1\"\nwindow \"Search the Item File\"\npress ?RESETLIST\n"
                  "press ?CANCEL\n");
  EXPECT_EQ(reset.result.status, 0) << reset.result.failure;
  EXPECT_EQ(keptColumnFormat(), designedFormat);
}

}  // namespace
}  // namespace kv::testing
