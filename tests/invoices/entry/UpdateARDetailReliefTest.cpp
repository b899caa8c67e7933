// Lines that take their quantity out of inventory, on the demo company with
// an inventory ledger and FIFO costing: the question before a pick that
// leaves the area negative, the cost of goods sold an area short of the
// quantity needs, and the quantity the saved invoice commits. CU-L-075
// stands at MAIN/A-01; invoice 3 of batch 1 has no job.
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

class ReliefLine : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    sql("UPDATE SYSTEMS SET CostingMethod = 'F'");
    sql("UPDATE ARBATCH SET REINSERT = 0");
  }
  // The area's stock, in whole units.
  void stock(int onHand, int committed) {
    sql("UPDATE INITEM SET QuantityOnHand = " + std::to_string(onHand * 10000) +
        ", QuantityCommitted = " + std::to_string(committed * 10000) +
        " WHERE ItemID = 'CU-L-075' AND LocationID = 'MAIN' AND BinID = 'A-01'");
  }
  std::string committed() {
    return field("INITEM", "INI:ItemID='CU-L-075' AND INI:LocationID='MAIN' AND INI:BinID='A-01'",
                 "QuantityCommitted");
  }
};

// Ten of the item on a new line of invoice 3, with the steps given before
// the line's OK and after it, and the invoice's closing button.
std::string tenUnits(const std::string& quantityAnswer, const std::string& afterOk, const std::string& close) {
  return R"(global INPURCHASE "1"
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB
window "Adding a Line Item"
check ?ARDB:RELIEVEINVENTORY
type ?ARDB:ITEMID:2 "CU-L-075"
expect field ?ARDB:LOCATIONID "MAIN"
expect field ?ARDB:BINID "A-01"
type ?ARDB:QUANTITY "10"
)" + quantityAnswer + "press ?OK\n" + afterOk + "window \"Changing a Trade Invoice\"\npress " + close + "\n";
}

// 12 on hand with 5 committed leaves 7 to pick: the user confirms, and the
// 12 on hand let the line through without a cost of goods sold. Saving the
// invoice commits the ten; closing it without a save commits nothing.
TEST_F(ReliefLine, APickBeyondWhatIsAvailableIsConfirmedAndCommittedBySaving) {
  const std::string confirm =
      "expect message \"You have entered a quantity of 10, but area A-01|in location MAIN shows an available "
      "quantity of |7.  Picking\"\nanswer \"Yes\"\n";
  struct Case {
    const char* close;
    int response;
    const char* committed;
  };
  for (const Case& c : {Case{"?OK", 1, "15.0000"}, Case{"?CANCEL", 2, "5.0000"}}) {
    stock(12, 5);
    sql("DELETE FROM ARDETB WHERE ItemID = 'CU-L-075' AND INVOICEID = 3");
    FormRun r = run(2, tenUnits(confirm, "", c.close) + "expect closed " + std::to_string(c.response) + "\n");
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    EXPECT_EQ(committed(), c.committed) << c.close;
    std::vector<DumpRow> lines = dump("ARDETB", "ARDB:ItemID='CU-L-075' AND ARDB:INVOICEID=3");
    ASSERT_EQ(lines.size(), c.response == 1 ? 1u : 0u) << c.close;
    if (lines.empty()) continue;
    EXPECT_EQ(lines[0]["RELIEVEINVENTORY"], "1");
    EXPECT_EQ(lines[0]["COSTOFGOODSSOLD"], "0.00");
  }
}

// "No" keeps the form on the area, and the pick is not taken.
TEST_F(ReliefLine, NoToThePickKeepsTheLineOpen) {
  stock(12, 5);
  FormRun r = run(2, tenUnits("expect message \"Are you CERTAIN\"\nanswer \"No\"\ntype ?ARDB:QUANTITY \"7\"\n", "",
                              "?OK") +
                         "expect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(committed(), "12.0000");
}

// Eight on hand cannot give ten: OK asks for the cost of goods sold per
// unit, and takes the line once it is given.
TEST_F(ReliefLine, AnAreaShortOfTheQuantityNeedsTheCostOfGoodsSold) {
  stock(8, 0);
  FormRun r = run(2, tenUnits("expect message \"shows an available quantity of |8.\"\nanswer \"Yes\"\n",
                              R"(expect message "but area A-01 in location MAIN| shows an available quantity of 8."
answer 1
window "Adding a Line Item"
type ?ARDB:COSTOFGOODSSOLD "31.25"
press ?OK
)",
                              "?OK") +
                         "expect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  DumpRow line = dump("ARDETB", "ARDB:ItemID='CU-L-075' AND ARDB:INVOICEID=3").at(0);
  EXPECT_EQ(line["COSTOFGOODSSOLD"], "31.25");
  EXPECT_EQ(line["QUANTITY"], "10.0000");
}

// An item that is not stocked relieves nothing, whatever the box said.
TEST_F(ReliefLine, AnItemNotStockedIsSavedWithoutRelief) {
  FormRun r = run(2, R"(global INPURCHASE "1"
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB
window "Adding a Line Item"
check ?ARDB:RELIEVEINVENTORY
type ?ARDB:ITEMID:2 "DELIVERY"
expect visible ?ARDB:ITEMID
press ?OK
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  DumpRow line = dump("ARDETB", "ARDB:ItemID='DELIVERY'").at(0);
  EXPECT_EQ(line["RELIEVEINVENTORY"], "0");
  EXPECT_EQ(line["LocationID"], "");
  EXPECT_EQ(line["BinID"], "");
}

}  // namespace
}  // namespace kv::testing
