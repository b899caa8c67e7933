// What the order and quote line forms look up beside the line: the
// company's own cost of an item from its purchase layers (oldest layer
// with stock left under first-in-first-out, newest under any other
// method), and the job cost code a line may carry.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "orders/entry/OrderLineChecks.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/JCCODE.h"
#include "platform/runtime/DateTime.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

class LineChecks : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(INPURCH, JCCODE);
  }

  static void layer(const char* item, int day, const char* bought, const char* used, const char* cost) {
    static ULONG recordID = 0;
    CLEAR(INPURCH);
    INPU.RecordID = ++recordID;
    INPU.ItemID = item;
    INPU.PurchaseDate = DATE(3, day, 2026);
    INPU.QuantityPurchased = money(bought);
    INPU.QuantityUsed = money(used);
    INPU.UnitCost = money(cost);
    ADD(INPURCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Three layers of March 2026: the 1st used up, the 5th and 9th with stock;
  // another item's layers on either side.
  static void marchLayers() {
    layer("BOLT", 20, "10", "0", "9.99");
    layer("PIPE", 1, "10", "10", "2.25");
    layer("PIPE", 5, "10", "4", "2.50");
    layer("PIPE", 9, "10", "0", "2.75");
    layer("VALVE", 2, "10", "0", "8.00");
  }
};

TEST_F(LineChecks, FirstInFirstOutTakesTheOldestLayerWithStockLeft) {
  marchLayers();
  std::optional<ItemLayerCost> cost = OurItemCost("PIPE", "F");
  ASSERT_TRUE(cost);
  EXPECT_EQ(cost->unitCost, money("2.50"));
  EXPECT_EQ(cost->date, DATE(3, 5, 2026));
}

TEST_F(LineChecks, AnyOtherMethodTakesTheNewestLayerWithStockLeft) {
  marchLayers();
  for (const char* method : {"L", "A", ""}) {
    std::optional<ItemLayerCost> cost = OurItemCost("PIPE", method);
    ASSERT_TRUE(cost) << method;
    EXPECT_EQ(cost->unitCost, money("2.75")) << method;
    EXPECT_EQ(cost->date, DATE(3, 9, 2026)) << method;
  }
}

TEST_F(LineChecks, AnItemWithoutStockLeftHasNoCost) {
  layer("PIPE", 1, "10", "10", "2.25");
  layer("VALVE", 2, "10", "0", "8.00");
  EXPECT_FALSE(OurItemCost("PIPE", "F"));
  EXPECT_FALSE(OurItemCost("PIPE", "L"));
  EXPECT_FALSE(OurItemCost("HOSE", "F"));
  EXPECT_FALSE(OurItemCost("", "F"));
}

TEST_F(LineChecks, ACostCodeNamesACodeOfTheListAndACostType) {
  CLEAR(JCCODE);
  JCD.CostCode = "1200";
  ADD(JCCODE);
  CLEAR(JCCODE);
  JCD.CostCode = "0100-000";
  ADD(JCCODE);
  struct Case {
    const char* code;
    std::size_t length;
    bool valid;
  };
  for (const Case& c : {Case{"", 4, true}, Case{"1200M", 4, true}, Case{"1200B100", 4, true},
                        Case{"1200X", 4, false}, Case{"1200", 4, false}, Case{"1300M", 4, false},
                        Case{"0100-000M", 8, true}, Case{"0100-000X", 8, false}, Case{"0100-001M", 8, false}}) {
    EXPECT_EQ(ValidLineCostCode(c.code, c.length), c.valid) << c.code;
  }
}

}  // namespace
}  // namespace kv::testing
