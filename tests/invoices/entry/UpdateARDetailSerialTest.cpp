// Serial numbers of a relieving line of the serial-tracked HP-3T-16, on the
// demo company with an inventory ledger: three free units stand at
// MAIN/B-01 (records 1 to 3). Invoice 3 of batch 1 has no job.
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

class SerialLine : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    sql("UPDATE ARBATCH SET REINSERT = 0");
  }
  DumpRow unit(int record) { return dump("INPURCH", "INPU:RecordID=" + std::to_string(record)).at(0); }
};

// Three units must be tagged for a quantity of three (with the button or
// the space bar); once they are, the line holds them and the invoice gets a
// text line naming them.
TEST_F(SerialLine, AsManyUnitsAsTheQuantityAreHeldForTheLine) {
  FormRun r = run(2, R"(global INPURCHASE "1"
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
select ?LINEITEMLIST 2
press ?INSERT:ARDETB
window "Adding a Line Item"
check ?ARDB:RELIEVEINVENTORY
type ?ARDB:ITEMID:2 "HP-3T-16"
expect rows ?SERIALLIST 3
expect row ?SERIALLIST 1 "HP16-2304-11872"
type ?ARDB:QUANTITY "3"
select ?SERIALLIST 1
press ?TAGUNTAG
select ?SERIALLIST 3
press ?TAGUNTAG
expect row ?SERIALLIST 3 "~Checkon.ico"
press ?OK
expect message "Quantity field (in this case, |3).  If there are an insufficient"
answer 1
select ?SERIALLIST 2
key Space
press ?OK
expect message "Do you wish to assign a text line item"
answer "&Yes"
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  DumpRow line = dump("ARDETB", "ARDB:ItemID='HP-3T-16' AND ARDB:INVOICEID=3").at(0);
  for (int record : {1, 2, 3}) {
    DumpRow held = unit(record);
    EXPECT_EQ(held["Status"], "I") << record;
    EXPECT_EQ(held["DetailID"], line["DETAILID"]) << record;
    EXPECT_EQ(held["Quantity"], "1.0000") << record;
  }
  EXPECT_EQ(line["SerialID"], "3");
  EXPECT_EQ(field("ARDETB", "ARDB:INVOICEID=3 AND ARDB:TEXTFLAG=1 AND ARDB:DETAILID<>6", "TEXT"),
            "Serial Numbers: HP16-2304-11872  HP16-2304-11873  HP16-2305-12040");
}

// A unit already sold (used up by a posted document) is not offered again.
TEST_F(SerialLine, AUnitAlreadySoldIsNotOffered) {
  sql("UPDATE INPURCH SET QuantityUsed = 10000 WHERE RecordID = 2");
  FormRun r = run(2, R"(global INPURCHASE "1"
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
select ?LINEITEMLIST 2
press ?INSERT:ARDETB
window "Adding a Line Item"
check ?ARDB:RELIEVEINVENTORY
type ?ARDB:ITEMID:2 "HP-3T-16"
expect rows ?SERIALLIST 2
expect row ?SERIALLIST 1 "HP16-2304-11872"
expect row ?SERIALLIST 2 "HP16-2305-12040"
press ?CANCEL
window "Changing a Trade Invoice"
press ?CANCEL
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

// A line moved to another location and area lets go of the units it held
// at the old place and holds the one tagged at the new.
TEST_F(SerialLine, TheHoldsMoveWithTheLine) {
  sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
  addLines(3, 50, {{"Heat pump", "1", "2650.00"}});
  sql("UPDATE ARDETB SET RELIEVEINVENTORY = 1, ItemID = 'HP-3T-16', LocationID = 'MAIN', BinID = 'B-01' "
      "WHERE DETAILID = 50");
  sql("UPDATE INPURCH SET Status = 'I', DetailID = 50, Quantity = 10000 WHERE RecordID = 1");
  sql("INSERT INTO INPURCH (RecordID, ItemID, LocationID, BinID, SerialNo, Quantity, Status, DetailID) "
      "VALUES (90, 'HP-3T-16', 'YARD', 'R-01', 'HP16-2401-20001', 0, '', 0)");
  FormRun r = run(2, R"(global INPURCHASE "1"
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
select ?LINEITEMLIST 1
press ?CHANGE:ARDETB
window "Changing a Line Item"
expect row ?SERIALLIST 1 "~Checkon.ico"
type ?ARDB:LOCATIONID "YARD"
type ?ARDB:BINID "R-01"
expect rows ?SERIALLIST 1
select ?SERIALLIST 1
press ?TAGUNTAG
press ?OK
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(unit(90)["DetailID"], "50");
  EXPECT_EQ(unit(90)["Status"], "I");
  EXPECT_EQ(unit(1)["DetailID"], "0");
  EXPECT_EQ(unit(1)["Status"], "");
  EXPECT_EQ(unit(1)["Quantity"], "0.0000");
}

}  // namespace
}  // namespace kv::testing
