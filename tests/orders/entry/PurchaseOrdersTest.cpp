// Purchase orders made from a sales order: each line bought from its
// item's preferred vendor, one block a vendor sorted by name, tagging whole
// purchase orders or single lines, and the purchase orders written with
// the company's numbers, once.
//
// Added here: vendors "Best Parts" (7901) and "Acme Supply" (7902); items
// POBOLT (Acme preferred over Best), PONUT (Acme), POWASHER (Best) and
// POSPARE (no vendor); order SO-1020 ordering 10 bolts, 5 nuts and, in a
// bundle, 6 washers, and a spare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INVENDOR.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/PODETAIL.h"
#include "platform/dictionary/POMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/Money.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {
namespace {

using testsupport::money;

// Opens a file of the company, making it when the company has none yet.
void openPurchaseFile(File& file) {
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(file);
    OPEN(file);
  }
}

class PurchaseOrders : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
    openPurchaseFile(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.AutoPONumbers = 1;
    SYS.NextPONumber = 1005;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
    openPurchaseFile(APVENDOR);
    addVendor(7901, "Best Parts");
    addVendor(7902, "Acme Supply");
    CLOSE(APVENDOR);
    openPurchaseFile(INMASTER);
    for (const char* item : {"POBOLT", "PONUT", "POWASHER", "POSPARE"}) {
      CLEAR(INMASTER);
      INM.ItemID = item;
      INM.Description = std::string(item) + " description";
      INM.DefaultLocationID = "MAIN";
      INM.DefaultBinID = "A1";
      ADD(INMASTER);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(INMASTER);
    openPurchaseFile(INVENDOR);
    addItemVendor(7001, "POBOLT", 7901, 2, "4.00");
    addItemVendor(7002, "POBOLT", 7902, 1, "4.25");
    addItemVendor(7003, "PONUT", 7902, 1, "3.10");
    addItemVendor(7004, "POWASHER", 7901, 1, "7.00");
    CLOSE(INVENDOR);
    openPurchaseFile(ORHEADER);
    CLEAR(ORHEADER);
    ORH.ORDERID = 20;
    ORH.OrderNumber = "SO-1020";
    ORH.OrderDate = TODAY();
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORHEADER);
    openPurchaseFile(ORDETAIL);
    addLine(9201, 20, 0, "POBOLT", 10);
    addLine(9202, 20, 0, "PONUT", 5);
    addLine(9203, 20, 0, "POSPARE", 1);
    addLine(9204, 0, 920, "POWASHER", 6);
    CLOSE(ORDETAIL);
    openPurchaseFile(ORASHD);
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = 920;
    ORA.ORDERID = 20;
    ADD(ORASHD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORASHD);
  }

  static void addVendor(ULONG id, const char* name) {
    CLEAR(APVENDOR);
    APV.VendorID = id;
    APV.VendorName = name;
    ADD(APVENDOR);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addItemVendor(ULONG id, const char* item, ULONG vendor, BYTE preference, const char* cost) {
    CLEAR(INVENDOR);
    INV.RECORDID = id;
    INV.ITEMID = item;
    INV.VENDORID = vendor;
    INV.PREFERENCE = preference;
    INV.UNITCOST = money(cost);
    INV.UNITNAME = "EA";
    INV.VENDORITEMID = std::string("V-") + item;
    ADD(INVENDOR);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addLine(ULONG id, ULONG order, ULONG bundle, const char* item, double quantity) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = id;
    ORD.ORDERID = order;
    ORD.ASSEMBLYID = bundle;
    ORD.ITEMID = item;
    ORD.QUANTITY = quantity;
    ORD.EXTQUANTITY = quantity;
    ORD.SEQUENCENO = id;
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static std::vector<POMASTERRecord> purchaseOrders() {
    std::vector<POMASTERRecord> found;
    openPurchaseFile(POMASTER);
    SET(POMASTER);
    for (NEXT(POMASTER); ERRORCODE() == 0; NEXT(POMASTER)) found.push_back(POM);
    CLOSE(POMASTER);
    return found;
  }

  static std::vector<PODETAILRecord> linesOf(ULONG po) {
    std::vector<PODETAILRecord> found;
    openPurchaseFile(PODETAIL);
    CLEAR(PODETAIL);
    POD.POID = po;
    SET(PODETAILRecord::KEYPOID, PODETAILRecord::KEYPOID);
    for (NEXT(PODETAIL); ERRORCODE() == 0 && POD.POID == po; NEXT(PODETAIL)) found.push_back(POD);
    CLOSE(PODETAIL);
    return found;
  }

  static ULONG nextPONumber() {
    openPurchaseFile(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    const ULONG next = SYS.NextPONumber;
    CLOSE(SYSTEMS);
    return next;
  }
};

// Both purchase orders of order SO-1020 created from its preview.
constexpr const char* createAll = R"(type ?LOCATOR "SO-1020"
press ?PURCHASEORDERS
window "Previewing Purchase Order Creation"
press ?CREATE
expect message "purchase orders for|the amounts displayed in the Selected column"
answer "&Yes"
)";

// The preview: Acme before Best, each line at its preferred vendor's cost;
// untagging a line lowers its purchase order's selected total, untagging
// the last untags the vendor, and Untag All leaves nothing to create.
TEST_F(PurchaseOrders, TheTagsChooseWholePurchaseOrdersOrSingleLines) {
  Run r = run("BrowseOrder", 0, R"(type ?LOCATOR "SO-1020"
press ?PURCHASEORDERS
window "Previewing Purchase Order Creation"
expect rows ?POLIST 9
expect row ?POLIST 1 "~Checkon.ico	Acme Supply"
expect row ?POLIST 2 "POBOLT - POBOLT description	10.0000	4.25	42.50	42.50"
expect row ?POLIST 2 "~Checkon.ico"
expect row ?POLIST 3 "PONUT - PONUT description	5.0000	3.10	15.50	15.50"
expect row ?POLIST 4 "Purchase Order Total			58.00	58.00"
expect row ?POLIST 6 "~Checkon.ico	Best Parts"
expect row ?POLIST 7 "POWASHER - POWASHER description	6.0000	7.00	42.00	42.00"
select ?POLIST 3
press ?TAG
expect row ?POLIST 3 "~Checkoff.ico"
expect row ?POLIST 4 "58.00	42.50"
expect row ?POLIST 1 "~Checkon.ico"
select ?POLIST 2
press ?TAG
expect row ?POLIST 1 "~Checkoff.ico"
press ?UNTAGALL
press ?CREATE
expect message "Please tag one or more purchase orders for creation."
answer 1
select ?POLIST 6
press ?TAG
expect row ?POLIST 7 "~Checkon.ico"
press ?CREATE
expect message "a purchase order for|the amount displayed in the Selected column"
answer "&No"
press ?CANCEL
window "Sales Orders"
press ?CLOSE
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(purchaseOrders().empty());
  EXPECT_EQ(nextPONumber(), 1005u);
}

// Both purchase orders are created and numbered 1005 and 1006; what was
// made is untagged, so a second press makes none.
TEST_F(PurchaseOrders, TheTaggedPurchaseOrdersAreCreatedOnce) {
  Run r = run("BrowseOrder", 0, std::string(createAll) + R"(
expect message "The purchase orders have been created"
answer 1
expect row ?POLIST 1 "~Checkoff.ico"
press ?CREATE
expect message "Please tag one or more purchase orders for creation."
answer 1
press ?CANCEL
window "Sales Orders"
press ?CLOSE
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  const std::vector<POMASTERRecord> orders = purchaseOrders();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(CLIP(orders[0].PONUMBER.view()), "1005");
  EXPECT_EQ(orders[0].VENDORID, 7902u);
  EXPECT_EQ(Decimal(orders[0].AMOUNT), money("58.00"));
  EXPECT_EQ(Decimal(orders[0].BALANCE), money("58.00"));
  EXPECT_EQ(orders[0].SALESORDERID, 20u);
  EXPECT_EQ(orders[0].FROMSALESORDER, 1);
  EXPECT_EQ(CLIP(orders[0].POSTATUS.view()), "1");
  EXPECT_EQ(CLIP(orders[1].PONUMBER.view()), "1006");
  EXPECT_EQ(Decimal(orders[1].AMOUNT), money("42.00"));
  EXPECT_EQ(nextPONumber(), 1007u);
  const std::vector<PODETAILRecord> acme = linesOf(orders[0].RECORDID);
  ASSERT_EQ(acme.size(), 2u);
  EXPECT_EQ(CLIP(acme[0].ITEMID.view()), "POBOLT");
  EXPECT_EQ(acme[0].LINENO, 1u);
  EXPECT_EQ(Decimal(acme[0].AMOUNT), money("42.50"));
  EXPECT_EQ(CLIP(acme[0].VENDORITEMID.view()), "V-POBOLT");
  EXPECT_EQ(CLIP(acme[0].UNITNAME.view()), "EA");
  EXPECT_EQ(CLIP(acme[0].LOCATIONID.view()), "MAIN");
  EXPECT_EQ(CLIP(acme[0].LINETYPE.view()), "Inventory");
  EXPECT_EQ(acme[1].LINENO, 2u);
  ASSERT_EQ(linesOf(orders[1].RECORDID).size(), 1u);
}

// A company set-up that cannot be read when the purchase orders are
// written creates none, rather than purchase orders without the company's
// numbers, and the run ends in failure.
TEST_F(PurchaseOrders, ASetUpThatCannotBeReadCreatesNone) {
  FailNextInTransaction(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  Run r = run("BrowseOrder", 0, std::string(createAll) + R"(
expect message "disk I/O error (10) Getting Systems|No purchase order was created."
answer 1
press ?CANCEL
window "Sales Orders"
press ?CLOSE
)");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_NE(r.result.failure.find("Getting Systems"), std::string::npos) << r.result.failure;
  EXPECT_TRUE(purchaseOrders().empty());
  EXPECT_EQ(nextPONumber(), 1005u);
}

// An order whose items have no vendor makes no purchase order; a
// read-only user is refused first.
TEST_F(PurchaseOrders, NoVendorNoPurchaseOrderAndReadOnlyUsersAreRefused) {
  testsupport::ProcedureStandIn preview("PreviewPurchaseOrders", nullptr);
  openPurchaseFile(ORDETAIL);
  for (ULONG id : {9201u, 9202u, 9204u}) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = id;
    GET(ORDETAIL, ORDETAILRecord::KEYDETAILID);
    DELETE(ORDETAIL);
  }
  CLOSE(ORDETAIL);
  Run r = run("BrowseOrder", 0, R"(type ?LOCATOR "SO-1020"
press ?PURCHASEORDERS
expect message "Purchase Orders cannot be created from this sales order."
answer 1
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  ORREADONLY = 1;
  Run refused = run("BrowseOrder", 0, R"(type ?LOCATOR "SO-1020"
press ?PURCHASEORDERS
expect message "has read only privileges"
answer 1
press ?CLOSE
)");
  ORREADONLY = 0;
  EXPECT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(preview.calls.load(), 0);
}

}  // namespace
}  // namespace kv
