// The bundle forms of orders and quotes on the demo company: the bundle
// item "KIT-A" without a price of its own (2 x C1 at 5.00, 1 x C2 at 10.00,
// 4 x C3 at 2.50 per bundle) exploded into its components and priced from
// them, taken three times; the priced "KIT-P"; a cancelled new bundle; an
// item that is not a bundle; another item in place of the first; the
// component form's extended amount and fulfilment state; the numbers Add
// frees; the read-only and zero-quantity refusals.
//
// C1 is stocked at MAIN, C2 has no location and C3 is not stocked, so only
// C1 waits to be filled. Order 50 and quote 50 have no customer: level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/INASMBLY.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Globals.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace OrderBundlesTestInternal {
namespace {

using testsupport::money;

constexpr ULONG Owner = 50;

struct Item {
  const char* id;
  const char* type;
  const char* location;
  BYTE nonStock;
  const char* price;  // level 1; empty: none
};

void addItem(const Item& item) {
  OPEN(INMASTER);
  CLEAR(INMASTER);
  INM.ItemID = item.id;
  INM.Description = std::string("Part ") + item.id;
  INM.ItemType = item.type;
  INM.UnitName = "EA";
  INM.NonStock = item.nonStock;
  INM.DefaultLocationID = item.location;
  INM.DefaultBinID = *item.location ? "A-01" : "";
  ADD(INMASTER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(INMASTER);
  if (!*item.price) return;
  OPEN(INPRICE);
  CLEAR(INPRICE);
  INP.ItemID = item.id;
  INP.PriceLevel = 1;
  INP.Price = money(item.price);
  ADD(INPRICE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(INPRICE);
}

void addRow(const char* bundle, const char* component, const char* quantity) {
  OPEN(INASMBLY);
  CLEAR(INASMBLY);
  INA.ItemID = bundle;
  INA.ComponentID = component;
  INA.Quantity = money(quantity);
  INA.UnitName = "EA";
  ADD(INASMBLY);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(INASMBLY);
}

// A component as the test reads it back.
struct Component {
  std::string item;
  double quantity = 0;
  double extended = 0;
  Decimal amount;
  BYTE status = 0;
  BYTE relieve = 0;
  double shipped = 0;
  ULONG sequence = 0;
};

class OrderBundles : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
    addItem({"KIT-A", "B", "", 0, ""});
    addItem({"KIT-P", "B", "", 0, "40.00"});
    addItem({"C1", "", "MAIN", 0, "5.00"});
    addItem({"C2", "", "", 0, "10.00"});
    addItem({"C3", "", "MAIN", 1, "2.50"});
    addRow("KIT-A", "C1", "2");
    addRow("KIT-A", "C2", "1");
    addRow("KIT-A", "C3", "4");
    addRow("KIT-A", "GONE", "1");  // an item no longer on file adds nothing
    addRow("KIT-P", "C1", "1");
    OPEN(ORHEADER);
    CLEAR(ORHEADER);
    ORH.ORDERID = Owner;
    ORH.OrderNumber = "SO-5050";
    ORH.TAXABLE = 1;
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORHEADER);
    OPEN(ORQHEAD);
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = Owner;
    ORQH.QuoteNumber = "Q-5050";
    ORQH.TAXABLE = 1;
    ADD(ORQHEAD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORQHEAD);
  }
  void TearDown() override {
    ORREADONLY = 0;
    PendingBundleItem = "";
    DemoCompanyTest::TearDown();
  }

  static std::string opening(bool order, const char* pending) {
    return std::string(order ? "fetch ORHEADER KEYORDERID \"50\"\n" : "fetch ORQHEAD KEYQUOTEID \"50\"\n") +
           "global PendingBundleItem \"" + pending + "\"\n";
  }

  // The components of the bundle, in their key's order.
  static std::vector<Component> orderComponents(ULONG bundle) {
    std::vector<Component> read;
    OPEN(ORDETAIL);
    CLEAR(ORDETAIL);
    ORD.ASSEMBLYID = bundle;
    SET(ORD.KEYASSEMBLYID, ORD.KEYASSEMBLYID);
    for (NEXT(ORDETAIL); ERRORCODE() == 0 && ORD.ASSEMBLYID == bundle; NEXT(ORDETAIL)) {
      read.push_back({ORD.ITEMID.str(), ORD.QUANTITY, ORD.EXTQUANTITY, Decimal(ORD.AMOUNT), ORD.Status,
                      ORD.RelieveInventory, ORD.QUANTITYSHIPPED, ORD.SEQUENCENO});
    }
    CLOSE(ORDETAIL);
    return read;
  }

  static std::vector<Component> quoteComponents(ULONG bundle) {
    std::vector<Component> read;
    OPEN(ORQDET);
    CLEAR(ORQDET);
    ORQD.ASSEMBLYID = bundle;
    SET(ORQD.KEYASSEMBLYID, ORQD.KEYASSEMBLYID);
    for (NEXT(ORQDET); ERRORCODE() == 0 && ORQD.ASSEMBLYID == bundle; NEXT(ORQDET)) {
      read.push_back({ORQD.ITEMID.str(), ORQD.QUOTEQUANTITY, ORQD.EXTQUANTITY, Decimal(ORQD.QUOTEAMOUNT), 0, 0, 0,
                      ORQD.SEQUENCENO});
    }
    CLOSE(ORQDET);
    return read;
  }

  // The order's (or quote's) only bundle; false when it has none.
  static bool readBundle(bool order) {
    if (order) {
      OPEN(ORASHD);
      CLEAR(ORASHD);
      ORA.ORDERID = Owner;
      SET(ORA.KEYORDERID, ORA.KEYORDERID);
      NEXT(ORASHD);
      const bool found = ERRORCODE() == 0 && ORA.ORDERID == Owner;
      CLOSE(ORASHD);
      return found;
    }
    OPEN(ORQASHD);
    CLEAR(ORQASHD);
    ORQA.QUOTEID = Owner;
    SET(ORQA.KEYQUOTEID, ORQA.KEYQUOTEID);
    NEXT(ORQASHD);
    const bool found = ERRORCODE() == 0 && ORQA.QUOTEID == Owner;
    CLOSE(ORQASHD);
    return found;
  }

  // Every line of the lines file that belongs to a bundle of that item.
  static int linesOfItem(const char* item) {
    int count = 0;
    OPEN(ORDETAIL);
    SET(ORDETAIL);
    for (NEXT(ORDETAIL); ERRORCODE() == 0; NEXT(ORDETAIL)) count += ORD.ITEMID == item && ORD.ASSEMBLYID != 0;
    CLOSE(ORDETAIL);
    return count;
  }
};

// The worked bundle on both sides: three components of 10.00, the bundle
// 30.00 a piece; three bundles make 6, 3 and 12 of them at 30.00 each and
// 90.00 in all.
struct Side {
  bool order;
  const char* form;
  const char* prefix;
};

class BundleSides : public OrderBundles, public ::testing::WithParamInterface<Side> {};

TEST_P(BundleSides, AnUnpricedBundleIsPricedFromItsComponentsAndFollowsItsQuantity) {
  const Side side = GetParam();
  const std::string p = side.prefix;
  Run r = run(side.form, 1, opening(side.order, "KIT-A") + "window \"Adding a Bundle\"\n" +
                                "expect field ?" + p + "Description \"Part KIT-A\"\n" +
                                "expect rows ?COMPONENTLIST 3\n"
                                "expect field ?" + p + "AMOUNT \"30.00\"\n" +
                                "expect field ?" + p + "UNITPRICE \"30.00\"\n" +
                                "expect field ?LOC:TOTALAMOUNT \"30.00\"\n"
                                "type ?" + p + "QUANTITY \"3\"\n" +
                                "expect field ?" + p + "AMOUNT \"90.00\"\n" +
                                "expect row ?COMPONENTLIST 3 \"12.00\"\n"
                                "expect field ?LOC:TOTALAMOUNT \"90.00\"\n"
                                "press ?OK\n"
                                "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readBundle(side.order));
  const ULONG bundle = side.order ? ORA.ASSEMBLYID : ORQA.ASSEMBLYID;
  EXPECT_EQ(side.order ? Decimal(ORA.AMOUNT) : Decimal(ORQA.AMOUNT), money("90.00"));
  EXPECT_EQ(side.order ? Decimal(ORA.UNITPRICE) : Decimal(ORQA.UNITPRICE), money("30.0000"));
  const std::vector<Component> parts = side.order ? orderComponents(bundle) : quoteComponents(bundle);
  ASSERT_EQ(parts.size(), 3u);
  const std::map<std::string, std::pair<double, double>> expected{{"C1", {2, 6}}, {"C2", {1, 3}}, {"C3", {4, 12}}};
  ULONG first = 0, last = 0;
  for (const Component& c : parts) {
    SCOPED_TRACE(c.item);
    EXPECT_DOUBLE_EQ(c.quantity, expected.at(c.item).first);
    EXPECT_DOUBLE_EQ(c.extended, expected.at(c.item).second);
    EXPECT_EQ(c.amount, money("30.00"));
    first = first == 0 ? c.sequence : std::min(first, c.sequence);
    last = std::max(last, c.sequence);
  }
  EXPECT_EQ(side.order ? ORA.FIRSTSEQUENCENO : ORQA.FIRSTSEQUENCENO, first);
  EXPECT_EQ(side.order ? ORA.LASTSEQUENCENO : ORQA.LASTSEQUENCENO, last);
}

INSTANTIATE_TEST_SUITE_P(OrderAndQuote, BundleSides,
                         ::testing::Values(Side{true, "UpdateORAsHd", "ORA:"}, Side{false, "UpdateORQAsHd", "ORQA:"}));

// Only the stocked component with a location waits to be filled; the one
// without a location and the non-stock one count as shipped complete.
TEST_F(OrderBundles, AnOrdersComponentsCarryTheirFulfilmentState) {
  Run r = run("UpdateORAsHd", 1, opening(true, "KIT-A") + "type ?ORA:QUANTITY \"2\"\npress ?OK\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readBundle(true));
  for (const Component& c : orderComponents(ORA.ASSEMBLYID)) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(c.relieve, 1);
    EXPECT_EQ(c.status, c.item == "C1" ? 0 : 2);
    EXPECT_DOUBLE_EQ(c.shipped, c.item == "C1" ? 0.0 : c.extended);
  }
}

TEST_F(OrderBundles, ACancelledNewBundleLeavesNoComponents) {
  Run r = run("UpdateORAsHd", 1, opening(true, "KIT-A") + "expect rows ?COMPONENTLIST 3\npress ?Cancel\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(readBundle(true));
  EXPECT_EQ(linesOfItem("C1"), 0);
  EXPECT_EQ(linesOfItem("C3"), 0);
}

// A priced bundle keeps its own price; choosing it after KIT-A replaces
// KIT-A's components with its one.
TEST_F(OrderBundles, AnotherItemReplacesTheComponentsAndAPricedBundleKeepsItsPrice) {
  Run r = run("UpdateORAsHd", 1, opening(true, "KIT-A") + R"(expect rows ?COMPONENTLIST 3
type ?ORA:ITEMID "KIT-P"
expect rows ?COMPONENTLIST 1
expect field ?ORA:UNITPRICE "40.00"
expect field ?ORA:AMOUNT "40.00"
expect field ?LOC:TOTALAMOUNT "5.00"
type ?ORA:QUANTITY "2"
expect field ?ORA:AMOUNT "80.00"
press ?UpdateFromTotal
expect field ?ORA:AMOUNT "10.00"
expect field ?ORA:UNITPRICE "5.00"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readBundle(true));
  const std::vector<Component> parts = orderComponents(ORA.ASSEMBLYID);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].item, "C1");
  EXPECT_DOUBLE_EQ(parts[0].extended, 2.0);
  EXPECT_EQ(linesOfItem("C3"), 0);
}

// No keeps nothing; Yes takes the item's data and price without components.
TEST_F(OrderBundles, AnItemThatIsNoBundleAsksFirst) {
  Run r = run("UpdateORQAsHd", 1, opening(false, "") + R"(type ?ORQA:ITEMID "C1"
expect message "not designated as a 'Bundle' item"
answer 2
expect field ?ORQA:ITEMID ""
type ?ORQA:ITEMID "C1"
expect message "bundle header and enter component items by hand?"
answer 1
expect rows ?COMPONENTLIST 0
expect field ?ORQA:UNITPRICE "5.00"
expect field ?ORQA:AMOUNT "5.00"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readBundle(false));
  EXPECT_EQ(ORQA.ITEMID, "C1");
}

// A bundle never counts 0: the quantity is refused, a typed amount on a
// quantity the user cleared makes it one.
TEST_F(OrderBundles, ABundleOfNothingIsRefused) {
  Run r = run("UpdateORAsHd", 1, opening(true, "KIT-A") + R"(type ?ORA:QUANTITY "0"
expect message "The quantity of a bundle cannot be 0."
answer 1
expect field ?ORA:QUANTITY "1.00"
expect field ?ORA:AMOUNT "30.00"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(OrderBundles, AReadOnlyUserSavesNoBundle) {
  ORREADONLY = 1;
  Run r = run("UpdateORAsHd", 1, opening(true, "KIT-A") + R"(global ORREADONLY "1"
press ?Add
expect message "has read only privileges"
answer 1
press ?OK
expect message "has read only privileges"
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(readBundle(true));
  EXPECT_EQ(linesOfItem("C1"), 0);
}

// The bundle's last component is number 7 and lines 8, 9 and 10 follow it
// (another order's): Add moves them to 9, 10 and 11, and the new component
// takes 8. It is stocked, so it waits to be filled, and its amount is the
// extended one: 1.5 a bundle at 2.00 on 2 bundles is 6.00 (3.00 a bundle).
TEST_F(OrderBundles, AddFreesTheNumberAfterTheLastComponent) {
  OPEN(ORASHD);
  CLEAR(ORASHD);
  ORA.ASSEMBLYID = 70;
  ORA.ORDERID = Owner;
  ORA.ITEMID = "KIT-A";
  ORA.QUANTITY = money("2");
  ADD(ORASHD);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ORASHD);
  OPEN(ORDETAIL);
  ULONG id = 7000;
  for (ULONG sequence : {6u, 7u, 8u, 9u, 10u}) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = ++id;
    ORD.SEQUENCENO = sequence + 7000;
    if (sequence <= 7) ORD.ASSEMBLYID = 70;
    else ORD.ORDERID = 99;
    ORD.ITEMID = "C2";
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ORDETAIL);
  Run r = run("UpdateORAsHd", 2, R"(fetch ORHEADER KEYORDERID "50"
fetch ORASHD KEYASSEMBLYID "70"
expect rows ?COMPONENTLIST 2
press ?Add
window "Adding a Component"
type ?ORD:ITEMID "C1"
expect field ?ITEMDESCRIPTION "Part C1"
type ?ORD:LOCATIONID "MAIN"
type ?ORD:QUANTITY "1.5"
type ?ORD:UNITPRICE "2"
expect field ?PRICEPERBUNDLE "3.00"
press ?OK
window "Changing a Bundle"
expect rows ?COMPONENTLIST 3
expect field ?LOC:TOTALAMOUNT "6.00"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::map<std::string, ULONG> sequences;
  OPEN(ORDETAIL);
  SET(ORDETAIL);
  std::vector<ULONG> others;
  for (NEXT(ORDETAIL); ERRORCODE() == 0; NEXT(ORDETAIL)) {
    if (ORD.ORDERID == 99) others.push_back(ORD.SEQUENCENO);
  }
  CLOSE(ORDETAIL);
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<ULONG>{7009, 7010, 7011}));
  const std::vector<Component> parts = orderComponents(70);
  ASSERT_EQ(parts.size(), 3u);
  const Component& added = parts.back();
  EXPECT_EQ(added.item, "C1");
  EXPECT_EQ(added.sequence, 7008u);
  EXPECT_DOUBLE_EQ(added.extended, 3.0);
  EXPECT_EQ(added.amount, money("6.00"));
  EXPECT_EQ(added.relieve, 1);
  EXPECT_EQ(added.status, 0);
  ASSERT_TRUE(readBundle(true));
  EXPECT_EQ(ORA.FIRSTSEQUENCENO, 7006u);
  EXPECT_EQ(ORA.LASTSEQUENCENO, 7008u);
}

}  // namespace
}  // namespace OrderBundlesTestInternal
}  // namespace kv
