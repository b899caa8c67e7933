// The pick ticket and the packing slip read the order files themselves:
// paging by the rows that print (a bundle's components are never lost,
// whatever the count of lines), weights to two places, the quantity still
// to ship, the selection of a run of many orders, the quantities fulfilment
// keeps on a partly shipped line, and each document's own count.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/Money.h"
#include "tests/support/OtherStation.h"

namespace kv::testing {
namespace OrderFulfilmentFormsTestInternal {

using testsupport::money;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The dump lines of one page (from 1).
std::string pageOf(const std::string& dump, int page) {
  std::istringstream in(dump);
  std::string line, out;
  const std::string lead = "p" + std::to_string(page) + " ";
  while (std::getline(in, line)) {
    if (line.rfind(lead, 0) == 0) out += line + "\n";
  }
  return out;
}

// The dump line that holds `part`, empty when none does.
std::string lineWith(const std::string& dump, const std::string& part) {
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    if (contains(line, part)) return line;
  }
  return "";
}

struct Line {
  ULONG order = 7;
  ULONG bundle = 0;
  const char* item = "";
  double quantity = 1;
  BYTE status = 0;
  double shipped = 0;
  double backordered = 0;
  BYTE backorder = 0;
  double extended = 0;
};

class OrderFulfilmentFormsTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    CompanyName = "Larchmont Supply";
    CLEAR(SYSTEMS);
    SYS.CompanyName = "Larchmont Supply";
    SYS.Address1 = "200 Harbor Way";
    SYS.City = "Portland";
    SYS.State = "OR";
    SYS.Zip = "97201";
    SYS.Phone = "555-0100";
    SYS.Fax = "555-0199";
    SYS.PhoneOnForms = 1;
    ADD(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    order(7, "SO-1007", 1);
  }
  void TearDown() override {
    for (File* f : files()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    DECIMALVARIABLE = Decimal();
    REPORTFILTER = "";
    CompanyName = "";
    ReportFrameTest::TearDown();
  }
  static std::vector<File*> files() {
    return {&SYSTEMS, &ORHEADER, &ORDETAIL, &ORASHD, &ARLIMITS, &IMAGES, &INMASTER};
  }

  static void order(ULONG id, const char* number, BYTE status, BYTE pickCount = 0) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    ORH.OrderNumber = number;
    ORH.CUSTOMERID = 1;
    ORH.CustName = "Baker Tools";
    ORH.CustAdd1 = "4 Mill Road";
    ORH.CustCity = "Dayton";
    ORH.CustState = "OH";
    ORH.CustZip = "45402";
    ORH.ShipToName = "Baker Yard";
    ORH.ShipToCity = "Kettering";
    ORH.ShipToState = "OH";
    ORH.ShipToZip = "45429";
    ORH.Status = status;
    ORH.PickTicketCount = pickCount;
    ORH.OrderDate = DATE(3, 16, 2026);
    ORH.ShipVia = "Freight";
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void line(const Line& l) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = ++detail_;
    ORD.ORDERID = l.bundle == 0 ? l.order : 0;
    ORD.ASSEMBLYID = l.bundle;
    ORD.SEQUENCENO = detail_;
    ORD.ITEMID = l.item;
    ORD.Description = std::string("Desc ") + l.item;
    ORD.QUANTITY = l.quantity;
    ORD.EXTQUANTITY = l.extended;
    ORD.UnitName = "Each";
    ORD.Status = l.status;
    ORD.QUANTITYSHIPPED = l.shipped;
    ORD.QUANTITYBACKORDERED = l.backordered;
    ORD.Backorder = l.backorder;
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void plainLines(int n) {
    for (int i = 1; i <= n; ++i) line({.item = itemName(i)});
  }
  const char* itemName(int i) {
    names_.push_back("L" + std::to_string(100 + i));
    return names_.back().c_str();
  }
  static void bundle(ULONG id, ULONG orderID, const char* item, const char* quantity, BYTE fill = 0, BYTE backorder = 0) {
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = id;
    ORA.ORDERID = orderID;
    ORA.ITEMID = item;
    ORA.Description = "Door kit";
    ORA.QUANTITY = money(quantity);
    ORA.FILLSTATUS = fill;
    ORA.PackSlipQuantities = backorder;
    ADD(ORASHD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  static void item(const char* id, const char* weight) {
    CLEAR(INMASTER);
    INM.ItemID = id;
    INM.Description = id;
    INM.Weight = money(weight);
    ADD(INMASTER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  static ORHEADERRecord stored(ULONG id) {
    CLEAR(ORHEADER);
    ORH.ORDERID = id;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return ORH;
  }

  std::string print(const char* procedure, long long request, const std::string& filter = "") {
    user.keptPages.clear();
    DECIMALVARIABLE = request;
    REPORTFILTER = filter;
    EXPECT_TRUE(CallProcedure(procedure));
    for (File* f : files()) {
      if (!IsOpen(*f)) OPEN(*f);
    }
    return pageDumpOf(user.keptPages);
  }

  ULONG detail_ = 0;
  std::deque<std::string> names_;
};

// Pages hold 32 line rows: a row that does not fit moves on after
// "Continued on next page.", and the page count counts every row that
// prints, so the bundle's component after 32 plain lines prints in both
// sections and the pages read "1 of 2" and "Page: 2 of 2".
TEST_F(OrderFulfilmentFormsTest, APickTicketPagesByTheRowsItPrints) {
  struct Case {
    int plain;
    bool withBundle;
    std::size_t pages;
  };
  for (const Case& c : {Case{32, false, 1}, Case{33, false, 2}, Case{32, true, 2}}) {
    SCOPED_TRACE(std::to_string(c.plain) + (c.withBundle ? " and a bundle" : ""));
    EMPTY(ORDETAIL);
    EMPTY(ORASHD);
    names_.clear();
    plainLines(c.plain);
    if (c.withBundle) {
      bundle(1, 7, "KIT-4", "4");
      line({.bundle = 1, .item = "PART-C", .quantity = 2, .extended = 8});
    }
    const std::string dump = print("PrintPickTicket", 7);
    ASSERT_EQ(user.keptPages.size(), c.pages) << dump;
    EXPECT_EQ(occurrences(dump, "Continued on next page."), static_cast<int>(c.pages) - 1) << dump;
    EXPECT_TRUE(contains(pageOf(dump, 1), "1 of " + std::to_string(c.pages))) << dump;
    if (c.pages == 2) {
      EXPECT_TRUE(contains(pageOf(dump, 1), "L132")) << dump;
      EXPECT_TRUE(contains(pageOf(dump, 2), "Page: 2 of 2")) << dump;
      EXPECT_TRUE(contains(pageOf(dump, 1), "Continued on next page.")) << dump;
    }
    if (c.withBundle) {
      EXPECT_EQ(occurrences(dump, "Desc PART-C"), 2) << dump;
      EXPECT_TRUE(contains(pageOf(dump, 2), "BUNDLES TO BE ASSEMBLED")) << dump;
    }
  }
}

// Weights to two places: 2.500 a unit on 3 is 7.50; an item not on file
// weighs nothing and shows none; a bundle of 4 with 2 of a component to
// each picks 8 and assembles with 2 beside the bundle's 4; a line ordered 10
// with 4 shipped asks for 6; an invoiced line does not print.
TEST_F(OrderFulfilmentFormsTest, APickTicketWeighsAndAsksForWhatIsStillToShip) {
  item("BOLT", "2.500");
  item("PART-C", "1.000");
  line({.item = "BOLT", .quantity = 3});
  line({.item = "NOT-STOCKED", .quantity = 5});
  line({.item = "PARTLY", .quantity = 10, .status = 1, .shipped = 4});
  line({.item = "BILLED", .quantity = 2, .status = 3, .shipped = 2});
  bundle(1, 7, "KIT-4", "4");
  line({.bundle = 1, .item = "PART-C", .quantity = 2, .extended = 8});
  const std::string dump = print("PrintPickTicket", 7);
  const std::string bolt = lineWith(dump, "Desc BOLT");
  EXPECT_TRUE(contains(bolt, "] 7.50 ")) << bolt;
  EXPECT_TRUE(contains(bolt, "] 3.00")) << bolt;
  const std::string unstocked = lineWith(dump, "Desc NOT-STOCKED");
  EXPECT_FALSE(testsupport::hasFigure(unstocked, "0.00")) << unstocked;
  EXPECT_TRUE(contains(unstocked, "] 5.00")) << unstocked;
  EXPECT_TRUE(contains(lineWith(dump, "Desc PARTLY"), "] 6.00")) << dump;
  EXPECT_FALSE(contains(dump, "BILLED")) << dump;
  const std::string pick = lineWith(dump, "] PART-C");
  EXPECT_TRUE(contains(pick, "] 8.00 ")) << pick;
  const std::string assembly = lineWith(dump, "(PART-C) Desc PART-C");
  for (const char* part : {"(KIT-4) Door kit", "] 4.00", "] 2.00"}) EXPECT_TRUE(contains(assembly, part)) << assembly;
  EXPECT_TRUE(testsupport::figureBeside(dump, "Total Weight:", "15.50"));
  EXPECT_TRUE(contains(dump, "Baker Yard")) << dump;
  EXPECT_EQ(stored(7).PickTicketCount, 1);
}

TEST_F(OrderFulfilmentFormsTest, AnOrderWithoutWeighedItemsHidesTheTotalWeight) {
  line({.item = "NOT-STOCKED", .quantity = 5});
  const std::string dump = print("PrintPickTicket", 7);
  EXPECT_FALSE(contains(dump, "Total Weight:")) << dump;
  EXPECT_TRUE(contains(dump, "Filled by:")) << dump;
}

// A run of many orders prints the open orders not picked before; a filled
// order never; a partly filled one only when the row asks for those; one
// picked before only when the row includes them again.
TEST_F(OrderFulfilmentFormsTest, ARunOfManyOrdersPrintsWhatTheOptionsSelect) {
  order(8, "SO-1008", 3);
  order(9, "SO-1009", 1, 1);
  order(10, "SO-1010", 2);
  struct Case {
    BYTE partly;
    BYTE again;
    std::vector<const char*> printed;
    std::vector<const char*> skipped;
  };
  for (const Case& c : {Case{0, 0, {"SO-1007"}, {"SO-1008", "SO-1009", "SO-1010"}},
                        Case{1, 1, {"SO-1007", "SO-1009", "SO-1010"}, {"SO-1008"}}}) {
    EMPTY(ARLIMITS);
    CLEAR(ARLIMITS);
    ARL.LimitID = 4;
    ARL.REPORT = "Print Pick Tickets";
    ARL.PAYSTATUSOPEN = 1;
    ARL.PAYSTATUSREADY = c.partly;
    ARL.PAYSTATUSASOF = c.again;
    ADD(ARLIMITS);
    const std::string dump = print("PrintPickTicket", 0, "4");
    for (const char* number : c.printed) EXPECT_TRUE(contains(dump, number)) << number << "\n" << dump;
    for (const char* number : c.skipped) EXPECT_FALSE(contains(dump, number)) << number << "\n" << dump;
  }
  EXPECT_EQ(stored(7).PickTicketCount, 2);
  EXPECT_EQ(stored(8).PickTicketCount, 0);
  EXPECT_EQ(stored(9).PickTicketCount, 2);
}

// An order that is not on file prints nothing and writes nothing.
TEST_F(OrderFulfilmentFormsTest, AnOrderNotOnFilePrintsNothing) {
  for (const char* procedure : {"PrintPickTicket", "PrintPackSlip"}) {
    const std::string dump = print(procedure, 99);
    EXPECT_TRUE(user.keptPages.empty()) << procedure << "\n" << dump;
    EXPECT_EQ(RECORDS(ORHEADER), 1);
    EXPECT_EQ(GLOBALRESPONSE, 2);
  }
  EXPECT_TRUE(contains(messageTexts().back(), "excluded the one record")) << ::testing::PrintToString(messageTexts());
}

// A pick ticket of an order whose lines have all shipped, and a packing
// slip of one whose lines are all invoiced, have nothing to print: they
// say why, print no empty form and leave the count alone; a run of many
// orders passes such an order over.
TEST_F(OrderFulfilmentFormsTest, AFormWithNothingLeftToPrintSaysWhy) {
  line({.item = "WHOLE", .quantity = 5, .status = 2, .shipped = 5});
  std::string dump = print("PrintPickTicket", 7);
  EXPECT_TRUE(user.keptPages.empty()) << dump;
  EXPECT_EQ(messageTexts().back(),
            "Every line of Sales Order SO-1007 has been shipped or invoiced:|its pick ticket has nothing left to pick.");
  EXPECT_EQ(stored(7).PickTicketCount, 0);
  dump = print("PrintPackSlip", 7);
  EXPECT_TRUE(contains(dump, "Desc WHOLE")) << dump;

  CLEAR(ORDETAIL);
  ORD.DETAILID = detail_;
  GET(ORDETAIL, ORDETAILRecord::KEYDETAILID);
  ORD.Status = 3;
  PUT(ORDETAIL);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  dump = print("PrintPackSlip", 7);
  EXPECT_TRUE(user.keptPages.empty()) << dump;
  EXPECT_EQ(messageTexts().back(),
            "Every line of Sales Order SO-1007 has been invoiced:|its packing slip has no lines to print.");
  EXPECT_EQ(stored(7).PackSlipCount, 1);
}

// A count that cannot be written is told; the pages stand as printed.
TEST_F(OrderFulfilmentFormsTest, ACountThatCannotBeSavedIsTold) {
  line({.item = "WHOLE", .quantity = 5, .status = 2, .shipped = 5});
  const std::size_t failuresBefore = WriteFailureCount();
  OtherStation other(root / "data");
  other.refuseChanges("ORHeader", "ORDERID", "7", "the order is being changed elsewhere");
  const std::string dump = print("PrintPackSlip", 7);
  EXPECT_TRUE(contains(dump, "Desc WHOLE")) << dump;
  bool told = false;
  for (const std::string& text : messageTexts()) told = told || contains(text, "The print count of order SO-1007 was not saved.");
  EXPECT_TRUE(told) << ::testing::PrintToString(messageTexts());
  EXPECT_EQ(stored(7).PackSlipCount, 0);
  EXPECT_GT(WriteFailureCount(), failuresBefore);
}

// Required, shipped and backordered as fulfilment keeps them: a partly
// shipped line its own shipped and backordered quantities, a shipped line
// all of it with a blank backorder; a bundle's components follow the
// bundle; an invoiced line does not print.
TEST_F(OrderFulfilmentFormsTest, APackingSlipShowsWhatShippedAndWhatIsOnBackorder) {
  line({.item = "PARTLY", .quantity = 10, .status = 1, .shipped = 4, .backordered = 6, .backorder = 1});
  line({.item = "WHOLE", .quantity = 5, .status = 2, .shipped = 5});
  line({.item = "WAITING", .quantity = 3, .status = 0, .backorder = 1});
  line({.item = "BILLED", .quantity = 2, .status = 3, .shipped = 2});
  bundle(1, 7, "KIT-4", "4", 0, 1);
  line({.bundle = 1, .item = "PART-C", .quantity = 2, .extended = 8});
  bundle(2, 7, "KIT-5", "1", 2);
  line({.bundle = 2, .item = "PART-D", .quantity = 3, .extended = 3});
  const std::string dump = print("PrintPackSlip", 7);
  struct Row {
    const char* item;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
  };
  // Right-aligned columns stand at their right edges: required 1280,
  // shipped 2180, backordered 3080.
  for (const Row& r : {Row{"Desc PARTLY", {"[1280] 10.0000 [2180] 4.0000 [3080] 6.0000 [3150]"}, {}},
                       Row{"Desc WHOLE", {"[1280] 5.0000 [2180] 5.0000 [3150]"}, {"[3080]"}},
                       Row{"Desc WAITING", {"[1280] 3.0000 [3080] 3.0000"}, {"[2180]"}},
                       Row{"Desc PART-C", {"[1280] 8.0000 [3080] 8.0000"}, {"[2180]"}},
                       Row{"Desc PART-D", {"[1280] 3.0000 [2180] 3.0000 [3150]"}, {"[3080]"}}}) {
    const std::string row = lineWith(dump, r.item);
    for (const char* part : r.shown) EXPECT_TRUE(contains(row, part)) << part << "\n" << row;
    for (const char* part : r.absent) EXPECT_FALSE(contains(row, part)) << part << "\n" << row;
  }
  EXPECT_FALSE(contains(dump, "BILLED")) << dump;
  EXPECT_TRUE(contains(dump, "Thank You")) << dump;
  EXPECT_EQ(stored(7).PackSlipCount, 1);
  EXPECT_EQ(stored(7).PickTicketCount, 0);
}

// Shipping to the bill-to address puts the customer under "SHIP TO" and
// "Same" under "BILL TO"; F.O.B. "O" is the origin, anything else the
// destination.
TEST_F(OrderFulfilmentFormsTest, APackingSlipShippingToTheCustomerPutsItUnderShipTo) {
  ORHEADERRecord kept = stored(7);
  kept.SHIPTOSAME = 1;
  kept.FOB = "O";
  ORH = kept;
  PUT(ORHEADER);
  line({.item = "WHOLE", .quantity = 5, .status = 2, .shipped = 5});
  const std::string dump = print("PrintPackSlip", 7);
  EXPECT_TRUE(contains(lineWith(dump, "[1250] Baker Tools"), "[4900] Same")) << dump;
  EXPECT_TRUE(contains(lineWith(dump, "[1250] 4 Mill Road"), "[1250] 4 Mill Road")) << dump;
  EXPECT_TRUE(contains(dump, "Origin")) << dump;
  EXPECT_FALSE(contains(dump, "Baker Yard")) << dump;
}

}  // namespace OrderFulfilmentFormsTestInternal
}  // namespace kv::testing
