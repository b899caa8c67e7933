// The fulfilment of sales orders on the demo company: a line's fill from
// its shipments; tagging a line of 10 with 3 shipped; a shipment beyond
// what is left refused; a shipment changed to another place and deleted,
// each taking its commitment back from where it was made; a line without a
// place; the order's fill status on OK.
//
// Copper tube CU-L-075 lies at MAIN/A-01 (240 on hand, 40 committed) and at
// YARD/R-02 (60 on hand, none committed); the item holds 40 committed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/entry/OrderShipments.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/Globals.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace OrderFulfilmentTestInternal {
namespace {

using testsupport::money;

constexpr ULONG Order = 60;
constexpr ULONG Line = 6001;

struct FillCase {
  const char* ordered;
  const char* shipped;
  const char* backordered;
  BYTE status;
};

class LineFills : public ::testing::TestWithParam<FillCase> {};

TEST_P(LineFills, FollowWhatTheShipmentsAddUpTo) {
  const FillCase& c = GetParam();
  const LineFill fill = LineFillFromShipped(money(c.ordered), money(c.shipped));
  EXPECT_EQ(fill.shipped, money(c.shipped));
  EXPECT_EQ(fill.backordered, money(c.backordered));
  EXPECT_EQ(fill.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(LineOfTen, LineFills,
                         ::testing::Values(FillCase{"10", "0", "0", 0}, FillCase{"10", "4", "6", 1},
                                           FillCase{"10", "10", "0", 2}, FillCase{"10", "12", "-2", 1}));

class OrderFulfilment : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
    OPEN(ORHEADER);
    CLEAR(ORHEADER);
    ORH.ORDERID = Order;
    ORH.OrderNumber = "SO-6060";
    ORH.Status = 1;
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORHEADER);
  }

  // A line of 10 copper tubes from MAIN/A-01 with `shipped` already
  // shipped in one shipment.
  static void addLine(double shipped, const char* location = "MAIN", const char* area = "A-01") {
    OPEN(ORDETAIL);
    CLEAR(ORDETAIL);
    ORD.DETAILID = Line;
    ORD.ORDERID = Order;
    ORD.SEQUENCENO = 60001;
    ORD.ITEMID = "CU-L-075";
    ORD.Description = "Copper tube (Backordered) since May";
    ORD.QUANTITY = 10;
    ORD.EXTQUANTITY = 10;
    ORD.LOCATIONID = location;
    ORD.BINID = area;
    ORD.RelieveInventory = 1;
    ORD.QUANTITYSHIPPED = shipped;
    ORD.QUANTITYBACKORDERED = shipped == 0 ? 0 : 10 - shipped;
    ORD.Status = shipped == 0 ? 0 : 1;
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORDETAIL);
    if (shipped == 0) return;
    OPEN(ORSHIP);
    CLEAR(ORSHIP);
    ORS.RECORDID = 601;
    ORS.DETAILID = Line;
    ORS.QUANTITYSHIPPED = shipped;
    ORS.RELIEVEINVENTORY = 1;
    ORS.LocationID = location;
    ORS.BinID = area;
    ADD(ORSHIP);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORSHIP);
  }

  static ORDETAILRecord line() {
    OPEN(ORDETAIL);
    CLEAR(ORDETAIL);
    ORD.DETAILID = Line;
    GET(ORDETAIL, ORD.KEYDETAILID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    const ORDETAILRecord read = ORD;
    CLOSE(ORDETAIL);
    return read;
  }

  static std::vector<double> shipments() {
    std::vector<double> read;
    OPEN(ORSHIP);
    CLEAR(ORSHIP);
    ORS.DETAILID = Line;
    SET(ORS.KEYDETAILID, ORS.KEYDETAILID);
    for (NEXT(ORSHIP); ERRORCODE() == 0 && ORS.DETAILID == Line; NEXT(ORSHIP)) read.push_back(ORS.QUANTITYSHIPPED);
    CLOSE(ORSHIP);
    return read;
  }

  static Decimal itemCommitted() {
    OPEN(INMASTER);
    CLEAR(INMASTER);
    INM.ItemID = "CU-L-075";
    GET(INMASTER, INM.KEYITEMID);
    const Decimal committed(INM.QuantityCommitted);
    CLOSE(INMASTER);
    return committed;
  }

  static Decimal placeCommitted(const char* location, const char* area) {
    OPEN(INITEM);
    CLEAR(INITEM);
    INI.ItemID = "CU-L-075";
    INI.LocationID = location;
    INI.BinID = area;
    GET(INITEM, INI.KEYITEMLOCBIN);
    const Decimal committed = ERRORCODE() == 0 ? Decimal(INI.QuantityCommitted) : Decimal(-1);
    CLOSE(INITEM);
    return committed;
  }

  static BYTE orderStatus() {
    OPEN(ORHEADER);
    CLEAR(ORHEADER);
    ORH.ORDERID = Order;
    GET(ORHEADER, ORH.KEYORDERID);
    const BYTE status = ORH.Status;
    CLOSE(ORHEADER);
    return status;
  }
};

// The 7 left ship at once, committed for the item and at the place; the
// line is filled and loses its back-order note; OK fills the order.
TEST_F(OrderFulfilment, TaggingALineShipsWhatIsLeft) {
  addLine(3);
  const Decimal item = itemCommitted();
  const Decimal place = placeCommitted("MAIN", "A-01");
  Run r = run("FulfillOrder", 2, R"(fetch ORHEADER KEYORDERID "60"
window "Fulfilling an Order"
expect rows ?FILLLIST 1
expect row ?FILLLIST 1 "~Partial.ico"
press ?TagFilled
expect row ?FILLLIST 1 "~Full.ico"
expect row ?FILLLIST 1 "10.00"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(shipments(), (std::vector<double>{3, 7}));
  EXPECT_EQ(itemCommitted(), item + money("7"));
  EXPECT_EQ(placeCommitted("MAIN", "A-01"), place + money("7"));
  const ORDETAILRecord filled = line();
  EXPECT_DOUBLE_EQ(filled.QUANTITYSHIPPED, 10.0);
  EXPECT_DOUBLE_EQ(filled.QUANTITYBACKORDERED, 0.0);
  EXPECT_EQ(filled.Status, 2);
  EXPECT_EQ(filled.Description, "Copper tube");
  EXPECT_EQ(orderStatus(), 3);
}

// A line whose 3 shipped came without shipment rows (entered so, or made
// before shipments were kept) is shipped in full once tagged: the 7 left
// ship, and the line shows all 10 shipped, as the fulfilment list does.
TEST_F(OrderFulfilment, ATaggedLineIsShippedInFullWhateverItsShipmentsAddUpTo) {
  addLine(3);
  OPEN(ORSHIP);
  EMPTY(ORSHIP);
  CLOSE(ORSHIP);
  Run r = run("FulfillOrder", 2, R"(fetch ORHEADER KEYORDERID "60"
press ?TagFilled
expect row ?FILLLIST 1 "~Full.ico"
press ?OK
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(shipments(), (std::vector<double>{7}));
  const ORDETAILRecord filled = line();
  EXPECT_DOUBLE_EQ(filled.QUANTITYSHIPPED, 10.0);
  EXPECT_DOUBLE_EQ(filled.QUANTITYBACKORDERED, 0.0);
  EXPECT_EQ(filled.Status, 2);
}

// A place missing or not on file fills nothing; Cancel keeps the status.
TEST_F(OrderFulfilment, ALineWithoutAGoodPlaceIsNotFilled) {
  addLine(0, "MAIN", "Z-99");
  Run r = run("FulfillOrder", 2, R"(fetch ORHEADER KEYORDERID "60"
press ?TagAll
expect message "invalid inventory location or area."
answer 1
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(shipments().empty());
  EXPECT_EQ(line().Status, 0);
  EXPECT_EQ(orderStatus(), 1);
}

TEST_F(OrderFulfilment, AShipmentBeyondWhatIsLeftIsRefused) {
  addLine(4);
  Run r = run("FulfillOrderShipDetail", 1, R"(fetch ORDETAIL KEYDETAILID "6001"
window "Adding a Shipment"
expect field ?ORS:LocationID "MAIN"
type ?ORS:QUANTITYSHIPPED "8"
press ?OK
expect message "Only 6 of this line remain to be shipped."
answer 1
type ?ORS:QUANTITYSHIPPED "6"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(shipments(), (std::vector<double>{4, 6}));
  EXPECT_EQ(line().Status, 2);
}

// Moved from MAIN/A-01 to YARD/R-02 and cut from 5 to 3, the shipment's 5
// leave MAIN and 3 are committed in the yard; deleted, the yard's 3 go too,
// and the line's totals follow each change.
TEST_F(OrderFulfilment, AChangedOrDeletedShipmentTakesBackWhatItCommitted) {
  addLine(0);
  const Decimal item = itemCommitted();
  const Decimal main = placeCommitted("MAIN", "A-01");
  const Decimal yard = placeCommitted("YARD", "R-02");
  ORD = line();
  ORSHIPRecord first{};
  first.QUANTITYSHIPPED = 5;
  first.RELIEVEINVENTORY = 1;
  first.LocationID = "MAIN";
  first.BinID = "A-01";
  ASSERT_TRUE(SaveOrderShipment(std::nullopt, first, {}));
  const ORSHIPRecord stored = ORS;
  EXPECT_EQ(itemCommitted(), item + money("5"));
  EXPECT_EQ(placeCommitted("MAIN", "A-01"), main + money("5"));
  EXPECT_DOUBLE_EQ(line().QUANTITYBACKORDERED, 5.0);
  EXPECT_EQ(line().Status, 1);

  ORSHIPRecord moved = stored;
  moved.QUANTITYSHIPPED = 3;
  moved.LocationID = "YARD";
  moved.BinID = "R-02";
  ORD = line();
  ASSERT_TRUE(SaveOrderShipment(stored, moved, {}));
  EXPECT_EQ(itemCommitted(), item + money("3"));
  EXPECT_EQ(placeCommitted("MAIN", "A-01"), main);
  EXPECT_EQ(placeCommitted("YARD", "R-02"), yard + money("3"));
  EXPECT_DOUBLE_EQ(line().QUANTITYSHIPPED, 3.0);

  ORD = line();
  ASSERT_TRUE(SaveOrderShipment(moved, std::nullopt, {}));
  EXPECT_EQ(itemCommitted(), item);
  EXPECT_EQ(placeCommitted("YARD", "R-02"), yard);
  EXPECT_TRUE(shipments().empty());
  EXPECT_EQ(line().Status, 0);
}

// The list of all shipments opens the highlighted shipment's own line; a
// billed line's shipment stays, an open line's goes with its commitment.
TEST_F(OrderFulfilment, TheListOfShipmentsWorksOnEachShipmentsOwnLine) {
  addLine(3);
  const Decimal item = itemCommitted();
  Run r = run("BrowseFulfillOrderDetail", 0, R"(window "Browse the ORShip File"
expect rows ?BROWSE:1 7
select ?BROWSE:1 2
press ?CHANGE
window "Updating Fulfillment"
expect field ?ORD:ITEMID "PAD-3636"
press ?Cancel
select ?BROWSE:1 2
press ?DELETE
expect message "Are you sure you want to delete this record?"
answer 1
expect message "This line has been billed"
answer 1
select ?BROWSE:1 7
press ?DELETE
expect message "Are you sure you want to delete this record?"
answer 1
expect rows ?BROWSE:1 6
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(shipments().empty());
  EXPECT_EQ(itemCommitted(), item - money("3"));
  EXPECT_EQ(line().Status, 0);
}

TEST_F(OrderFulfilment, AReadOnlyUserFillsNothing) {
  addLine(3);
  ORREADONLY = 1;
  Run r = run("FulfillOrder", 2, R"(fetch ORHEADER KEYORDERID "60"
press ?TagFilled
expect message "has read only privileges"
answer 1
press ?Cancel
expect closed 2
)");
  ORREADONLY = 0;
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(shipments(), (std::vector<double>{3}));
}

}  // namespace
}  // namespace OrderFulfilmentTestInternal
}  // namespace kv
