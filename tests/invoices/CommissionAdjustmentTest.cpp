// The commissions of invoice 3 (demo company) follow a changed subtotal when
// the user says so: a row of 2.5000 % on 1,000.00, and a line that takes
// the subtotal to 1,200.00. A row of a posted invoice with the same number
// stays as it is.
#include "platform/dictionary/ARINVC.h"
#include "tests/invoices/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

class CommissionAdjustment : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    sql("UPDATE ARBATCH SET REINSERT = 0");
    sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
    addLines(3, 50, {{"Service agreement", "1", "1000.00"}});
    sql("UPDATE ARINVB SET COMMISSIONABLEAMOUNT = 100000, PRETAXAMOUNT = 100000 WHERE InvoiceID = 3");
    ensure(ARINVC);
    sql("INSERT INTO ARINVC (COMMISSIONID, EmployeeID, INVOICEID, InvoicePosted, COMMISSIONABLE, "
        "COMMISSIONPERCENT, COMMISSIONAMOUNT) VALUES (1, 1, 3, 0, 100000, 25000, 2500), "
        "(2, 1, 3, 1, 50000, 25000, 1250)");
  }
  std::string run(const char* answer) {
    FormRun r = InvoiceFormTest::run(2, std::string(R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB
window "Adding a Line Item"
type ?ARDB:DESCRIPTION "Filter change"
type ?ARDB:UNITPRICE "200"
press ?OK
expect message "The commissionable amount has been changed"
answer ")") + answer + R"("
window "Changing a Trade Invoice"
expect field ?ARIB:COMMISSIONABLEAMOUNT "1,200.00"
press ?OK
expect closed 1
)");
    return r.status == 0 ? std::string() : r.err + r.trace;
  }
};

TEST_F(CommissionAdjustment, YesPaysTheCommissionOnTheNewAmount) {
  ASSERT_EQ(run("Yes"), "");
  DumpRow row = dump("ARINVC", "ARIC:COMMISSIONID=1").at(0);
  EXPECT_EQ(row["COMMISSIONABLE"], "1200.00");
  EXPECT_EQ(row["COMMISSIONAMOUNT"], "30.00");
  DumpRow posted = dump("ARINVC", "ARIC:COMMISSIONID=2").at(0);
  EXPECT_EQ(posted["COMMISSIONABLE"], "500.00");
  EXPECT_EQ(posted["COMMISSIONAMOUNT"], "12.50");
}

TEST_F(CommissionAdjustment, NoLeavesTheCommissionsAsTheyWere) {
  ASSERT_EQ(run("No"), "");
  DumpRow row = dump("ARINVC", "ARIC:COMMISSIONID=1").at(0);
  EXPECT_EQ(row["COMMISSIONABLE"], "1000.00");
  EXPECT_EQ(row["COMMISSIONAMOUNT"], "25.00");
}

// "Update from Subtotal" makes the subtotal the commissionable amount.
TEST_F(CommissionAdjustment, TheSubtotalBecomesTheCommissionableAmount) {
  sql("UPDATE ARINVB SET COMMISSIONABLEAMOUNT = 25000 WHERE InvoiceID = 3");
  FormRun r = InvoiceFormTest::run(2, R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 4
expect field ?ARIB:COMMISSIONABLEAMOUNT "250.00"
press ?UPDATECOMMISSIONABLE
expect field ?ARIB:COMMISSIONABLEAMOUNT "1,000.00"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=3", "COMMISSIONABLEAMOUNT"), "1000.00");
}

}  // namespace
}  // namespace kv::testing
