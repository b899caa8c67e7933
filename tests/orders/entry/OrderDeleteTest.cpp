// Deleting sales orders and price quotes on the demo company, through their
// lists and forms as a clerk does: a deleted document takes every line,
// bundle and component with it, gives back the stock its shipments
// committed and the serial units they held, all in one transaction; a
// document with billing is refused and says why; the next new document
// starts empty.
//
// The demo's orders used here: SO-1010 (the highest order, one line of 3
// access panels, 636.00), SO-1002 (4 copper tubes from MAIN/A-01, a bundle
// of 2 pads from YARD/R-01 and 8 clips from MAIN/A-02, nothing shipped),
// SO-1007 (a line, a text line and an itemised bundle of two components)
// and SO-1009 (billed in full); quote Q-506 (a line and a bundle of two
// components).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ORDETAIL.h"
#include "tests/orders/entry/OrderDeskRun.h"

namespace kv {
namespace {

class OrderDelete : public OrderDeskTest {
protected:
  void TearDown() override {
    ClearFaults();
    OrderDeskTest::TearDown();
  }

  static constexpr const char* shipmentsOfSecondOrder = "ORS:DETAILID >= 11 AND ORS:DETAILID <= 15";

  // Every line and component of SO-1002 tagged filled.
  Outcome fillSecondOrder() {
    return desk("FulfillOrder", 2, R"(fetch ORHEADER KEYORDERID "2"
window "Fulfilling an Order"
press ?TagAll
press ?OK
)");
  }

  // Deletes the order `number` from the order list (billed ones listed
  // too), confirming it.
  Outcome deleteOrder(const std::string& number, const std::string& answers = "") {
    return desk("BrowseOrder", 0, "window \"Sales Orders\"\ncheck ?IB\ntype ?LOCATOR \"" + number +
                                      "\"\npress ?DELETE\npress ?OK\nexpect message \"Press OK to confirm "
                                      "deletion\"\nanswer 1\n" +
                                      answers + "press ?CLOSE\n");
  }

  // What the stock of SO-1002's items has committed: each item whole and
  // at the place its line fills from.
  std::vector<std::string> committed() const {
    struct Place {
      const char* item;
      const char* location;
      const char* area;
    };
    std::vector<std::string> quantities;
    for (const Place& p : {Place{"CU-L-075", "MAIN", "A-01"}, Place{"PAD-3636", "YARD", "R-01"},
                           Place{"PAD-CLIP", "MAIN", "A-02"}}) {
      quantities.push_back(field("INMASTER", "INM:ItemID = '" + std::string(p.item) + "'", "QuantityCommitted") + " " +
              field("INITEM",
                    "INI:ItemID = '" + std::string(p.item) + "' AND INI:LocationID = '" + p.location +
                        "' AND INI:BinID = '" + p.area + "'",
                    "QuantityCommitted"));
    }
    return quantities;
  }
};

// The highest order deleted: its line goes with it, and the next new order
// (a line of 10.00) is 10.00, not 646.00 with the deleted order's line.
TEST_F(OrderDelete, ADeletedOrderTakesItsLinesAndTheNextOrderStartsEmpty) {
  Outcome deleted = deleteOrder("SO-1010");
  ASSERT_EQ(deleted.status, 0) << deleted.err << deleted.trace;
  EXPECT_TRUE(rows("ORHEADER", "ORH:OrderNumber = 'SO-1010'").empty());
  EXPECT_TRUE(rows("ORDETAIL", "ORD:ORDERID = 10").empty());

  Outcome added = desk("UpdateOrder", 1, R"(type ?ENTEREDCUSTOMER "26"
type ?ORH:Description "Second order"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:Description "Delivery"
type ?ORD:QUANTITY "1"
type ?ORD:UNITPRICE "10"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
expect field ?ORH:ORDERSUBTOTAL "10.00"
press ?OK
press ?Cancel
)");
  ASSERT_EQ(added.status, 0) << added.err << added.trace;
  const std::string order = field("ORHEADER", "ORH:Description = 'Second order'", "ORDERID");
  EXPECT_EQ(field("ORHEADER", "ORH:ORDERID = " + order, "ORDERSUBTOTAL"), "10.00");
  EXPECT_EQ(rows("ORDETAIL", "ORD:ORDERID = " + order).size(), 1u);
}

// Lines, a text line, a bundle and its components all go.
TEST_F(OrderDelete, ABundleAndItsComponentsGoWithTheOrder) {
  Outcome deleted = deleteOrder("SO-1007");
  ASSERT_EQ(deleted.status, 0) << deleted.err << deleted.trace;
  EXPECT_TRUE(rows("ORDETAIL", "ORD:ORDERID = 7 OR ORD:ASSEMBLYID = 7").empty());
  EXPECT_TRUE(rows("ORASHD", "ORA:ORDERID = 7").empty());
}

// SO-1002 tagged filled commits its tubes and its bundle's pads and clips;
// the delete gives them back and takes the shipments along.
TEST_F(OrderDelete, ShippedStockIsGivenBackWhenTheOrderGoes) {
  const std::vector<std::string> before = committed();
  Outcome filled = fillSecondOrder();
  ASSERT_EQ(filled.status, 0) << filled.err << filled.trace;
  ASSERT_EQ(rows("ORSHIP", shipmentsOfSecondOrder).size(), 3u);
  ASSERT_NE(committed(), before);

  Outcome deleted = deleteOrder("SO-1002");
  ASSERT_EQ(deleted.status, 0) << deleted.err << deleted.trace;
  EXPECT_TRUE(rows("ORDETAIL", "ORD:ORDERID = 2 OR ORD:ASSEMBLYID = 2").empty());
  EXPECT_TRUE(rows("ORASHD", "ORA:ORDERID = 2").empty());
  EXPECT_TRUE(rows("ORSHIP", shipmentsOfSecondOrder).empty());
  EXPECT_EQ(committed(), before);
}

// A billed order keeps its rows: the invoice made from it names them.
TEST_F(OrderDelete, ABilledOrderIsRefusedAndSaysWhy) {
  Outcome refused = deleteOrder("SO-1009", "expect message \"has been billed\"\nanswer 1\npress ?Cancel\n");
  EXPECT_EQ(refused.status, 0) << refused.err << refused.trace;
  EXPECT_EQ(rows("ORHEADER", "ORH:ORDERID = 9").size(), 1u);
  EXPECT_EQ(rows("ORDETAIL", "ORD:ORDERID = 9").size(), 1u);
  EXPECT_EQ(rows("ORSHIP", "ORS:DETAILID = 106").size(), 1u);
}

// A write that fails in the middle keeps the whole order, its shipments and
// the stock they committed as they were, and the run fails.
TEST_F(OrderDelete, AFailedWriteKeepsTheWholeOrder) {
  Outcome filled = fillSecondOrder();
  ASSERT_EQ(filled.status, 0) << filled.err << filled.trace;
  const std::vector<std::string> shipped = committed();
  FailNextInTransaction(ORDETAIL, FileOperation::Write, ErrorCode::DriverError, "10", "disk I/O error");
  Outcome failed = deleteOrder("SO-1002", "expect message \"disk I/O error\"\nanswer 1\n");
  EXPECT_NE(failed.status, 0) << failed.trace;
  EXPECT_EQ(rows("ORHEADER", "ORH:ORDERID = 2").size(), 1u);
  EXPECT_EQ(rows("ORDETAIL", "ORD:ORDERID = 2 OR ORD:ASSEMBLYID = 2").size(), 5u);
  EXPECT_EQ(rows("ORASHD", "ORA:ORDERID = 2").size(), 1u);
  EXPECT_EQ(rows("ORSHIP", shipmentsOfSecondOrder).size(), 3u);
  EXPECT_EQ(committed(), shipped);
}

// In the order form the bundle row goes with its components, their
// shipments undone; the tubes keep theirs. A billed line stays.
TEST_F(OrderDelete, TheOrderFormsLineDeleteGivesBackWhatTheRowsShipped) {
  const std::vector<std::string> before = committed();
  Outcome filled = fillSecondOrder();
  ASSERT_EQ(filled.status, 0) << filled.err << filled.trace;
  const std::vector<std::string> shipped = committed();
  Outcome deleted = desk("UpdateOrder", 2, R"(fetch ORHEADER KEYORDERID "2"
expect row ?LINELIST 3 "Condenser Pad Kit"
select ?LINELIST 3
press ?Delete
expect message "Are you sure you want to delete the highlighted record?"
answer 1
expect row ?LINELIST 3 "Delivery"
press ?Cancel
)");
  ASSERT_EQ(deleted.status, 0) << deleted.err << deleted.trace;
  EXPECT_TRUE(rows("ORASHD", "ORA:ASSEMBLYID = 2").empty());
  EXPECT_TRUE(rows("ORDETAIL", "ORD:ASSEMBLYID = 2").empty());
  EXPECT_TRUE(rows("ORSHIP", "ORS:DETAILID = 13 OR ORS:DETAILID = 14").empty());
  EXPECT_EQ(rows("ORSHIP", "ORS:DETAILID = 11").size(), 1u);
  EXPECT_EQ(committed(), (std::vector<std::string>{shipped[0], before[1], before[2]}));

  Outcome refused = desk("UpdateOrder", 2, R"(fetch ORHEADER KEYORDERID "9"
select ?LINELIST 1
press ?Delete
expect message "Are you sure you want to delete the highlighted record?"
answer 1
expect message "This line has been billed"
answer 1
expect rows ?LINELIST 1
press ?Cancel
)");
  ASSERT_EQ(refused.status, 0) << refused.err << refused.trace;
  EXPECT_EQ(rows("ORSHIP", "ORS:DETAILID = 106").size(), 1u);
}

// A new order filled from its own form is saved first, as Print saves it:
// Cancel afterwards keeps the order its shipment names, and a new order
// cancelled before takes its lines away, leaving no row behind.
TEST_F(OrderDelete, ANewOrderIsSavedBeforeItsLinesShipAndLeavesNoRowWhenCancelled) {
  Outcome filled = desk("UpdateOrder", 1, R"(type ?ENTEREDCUSTOMER "26"
type ?ORH:Description "Filled from the form"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:ITEMID "CU-L-075"
type ?ORD:QUANTITY "3"
type ?ORD:UNITPRICE "61.50"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
press ?Fulfillment
window "Fulfilling an Order"
press ?TagAll
press ?OK
press ?Cancel
)");
  ASSERT_EQ(filled.status, 0) << filled.err << filled.trace;
  const std::string order = field("ORHEADER", "ORH:Description = 'Filled from the form'", "ORDERID");
  const std::string line = field("ORDETAIL", "ORD:ORDERID = " + order, "DETAILID");
  EXPECT_EQ(rows("ORSHIP", "ORS:DETAILID = " + line).size(), 1u);

  const std::size_t lines = rows("ORDETAIL").size();
  Outcome cancelled = desk("UpdateOrder", 1, R"(type ?ENTEREDCUSTOMER "26"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:Description "Delivery"
type ?ORD:QUANTITY "1"
type ?ORD:UNITPRICE "10"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
expect rows ?LINELIST 1
press ?Cancel
)");
  ASSERT_EQ(cancelled.status, 0) << cancelled.err << cancelled.trace;
  EXPECT_EQ(rows("ORDETAIL").size(), lines);
}

// A quote takes its line, its bundle and the bundle's components.
TEST_F(OrderDelete, ADeletedQuoteTakesItsLinesAndBundles) {
  Outcome deleted = desk("BrowseQuote", 0, R"(type ?LOCATOR "Q-506"
press ?DELETE
press ?OK
expect message "Press OK to confirm deletion"
answer 1
press ?CLOSE
)");
  ASSERT_EQ(deleted.status, 0) << deleted.err << deleted.trace;
  EXPECT_TRUE(rows("ORQHEAD", "ORQH:QUOTEID = 6").empty());
  EXPECT_TRUE(rows("ORQDET", "ORQD:QUOTEID = 6 OR ORQD:ASSEMBLYID = 6").empty());
  EXPECT_TRUE(rows("ORQASHD", "ORQA:QUOTEID = 6").empty());
}

}  // namespace
}  // namespace kv
