// The "H" button of an order line: what the order's customer paid for the
// line's item on earlier invoices, shown in "Item Purchase History".
//
// The company set up here: customer 920 "Harbor Mechanical" with order
// SO-9200 and three posted invoices that took copper tube CU-L-075 out of
// inventory (7001 of 01/15/26, 7002 of 03/05/26, 7003 of 02/10/26). What
// must not show: an invoice not yet posted, a line that took nothing out of
// inventory, a line of another item, and customer 921's invoice of the tube.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv {
namespace {

using testsupport::money;

constexpr long GreenBar = 0xC0FFC0;

struct HistoryLine {
  ULONG invoice;
  const char* item;
  BYTE relievesInventory;
  const char* quantity;
  const char* unitPrice;
  const char* amount;
};

class PurchaseHistoryWindow : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
    OPEN(ARCUST);
    testsupport::addCustomer({.id = 920, .name = "Harbor Mechanical", .active = 1});
    testsupport::addCustomer({.id = 921, .name = "Ridgeway Plumbing", .active = 1});
    CLOSE(ARCUST);
    OPEN(ORHEADER);
    CLEAR(ORHEADER);
    ORH.ORDERID = 9200;
    ORH.OrderNumber = "SO-9200";
    ORH.CUSTOMERID = 920;
    ORH.CustName = "Harbor Mechanical";
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORHEADER);
    OPEN(ARINV);
    testsupport::addInvoice({.id = 92001, .customer = 920, .number = "7001", .date = DATE(1, 15, 2026),
                             .amount = "37.50", .description = "Boiler room repipe"});
    testsupport::addInvoice({.id = 92002, .customer = 920, .number = "7002", .date = DATE(3, 5, 2026),
                             .amount = "26.00",
                             .description = "Second floor restrooms - supply lines and fixtures"});
    testsupport::addInvoice({.id = 92003, .customer = 920, .number = "7003", .date = DATE(2, 10, 2026),
                             .amount = "70.00", .description = "Chiller loop"});
    testsupport::addInvoice({.id = 92004, .customer = 920, .number = "7004", .date = DATE(3, 20, 2026),
                             .amount = "99.00", .description = "Not posted yet", .posted = 0});
    testsupport::addInvoice({.id = 92101, .customer = 921, .number = "7101", .date = DATE(3, 1, 2026),
                             .amount = "55.00", .description = "Another customer"});
    CLOSE(ARINV);
    addLines({{92001, "CU-L-075", 1, "3", "12.50", "37.50"},
              {92001, "CU-L-075", 0, "9", "1.00", "9.00"},
              {92002, "CU-L-075", 1, "2", "13.00", "26.00"},
              {92002, "PVC-100", 1, "4", "2.00", "8.00"},
              {92003, "CU-L-075", 1, "5", "14.00", "70.00"},
              {92004, "CU-L-075", 1, "9", "11.00", "99.00"},
              {92101, "CU-L-075", 1, "5", "11.00", "55.00"}});
  }
  void TearDown() override {
    GLO.LISTBOXGREENBAR = 0;
    DemoCompanyTest::TearDown();
  }

  static void addLines(const std::vector<HistoryLine>& lines) {
    OPEN(ARDETAIL);
    ULONG id = 920000;
    for (const HistoryLine& line : lines) {
      CLEAR(ARDETAIL);
      ARD.DETAILID = ++id;
      ARD.INVOICEID = line.invoice;
      ARD.ItemID = line.item;
      ARD.RELIEVEINVENTORY = line.relievesInventory;
      ARD.QUANTITY = money(line.quantity);
      ARD.UNITPRICE = money(line.unitPrice);
      ARD.AMOUNT = money(line.amount);
      ADD(ARDETAIL);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARDETAIL);
  }
};

// The customer's posted inventory lines of the item, newest invoice first,
// the description cut to 40, and the first and third rows shaded. The item
// caption shows its first 40 characters.
TEST_F(PurchaseHistoryWindow, ShowsTheCustomersPostedLinesOfTheItemNewestFirst) {
  GLO.LISTBOXGREENBAR = GreenBar;
  testsupport::WatchedRun r = testsupport::RunWatched("UpdateOrderDetail", 1, R"(
fetch ORHEADER KEYORDERID "9200"
type ?ORD:ITEMID "CU-L-075"
press ?History
window "Item Purchase History"
expect field ?CUSTDISPLAY "(920) Harbor Mechanical"
expect field ?ITEMDISPLAY "(CU-L-075) Copper Tube Type L 3/4 in x 2"
expect rows ?HISTORYLIST 3
expect row ?HISTORYLIST 1 "7002	03/05/26	Second floor restrooms - supply lines an	2.00	13.00	26.00"
expect row ?HISTORYLIST 2 "7003	02/10/26	Chiller loop	5.00	14.00	70.00"
expect row ?HISTORYLIST 3 "7001	01/15/26	Boiler room repipe	3.00	12.50	37.50"
key F10
window "Adding Sales Order Detail"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.rowBackgrounds("?HISTORYLIST"), (std::vector<long>{GreenBar, -1, GreenBar}));
}

// Without an item, or without history of it, a notice and no window; the
// quote's line form asks the same of the quote's customer.
TEST_F(PurchaseHistoryWindow, TellsWhenThereIsNothingToShow) {
  struct Case {
    const char* procedure;
    const char* fetch;
    const char* typing;
    const char* message;
  };
  const Case cases[] = {
      {"UpdateOrderDetail", "fetch ORHEADER KEYORDERID \"9200\"", "", "Please enter an Item ID."},
      {"UpdateOrderDetail", "fetch ORHEADER KEYORDERID \"9200\"", "type ?ORD:ITEMID \"GATE-VALVE-2\"",
       "No purchase history information is available |for this item for this customer."},
      {"UpdateQuoteDetail", "fetch ORQHEAD KEYQUOTEID \"1\"", "", "Please enter an Item ID."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.procedure) + " " + c.typing);
    Run r = run(c.procedure, 1,
                std::string(c.fetch) + "\n" + c.typing + "\npress ?History\nexpect message \"" + c.message +
                    "\"\nanswer 1\npress ?Cancel\nexpect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    for (const std::string& title : r.windows()) EXPECT_EQ(title.find("Item Purchase History"), std::string::npos);
  }
}

}  // namespace
}  // namespace kv
