// The commissions of invoice 3 (demo company) follow a changed subtotal when
// the user says so: a row of 2.5000 % on 1,000.00, and a line that takes
// the subtotal to 1,200.00. A row of a posted invoice with the same number
// stays as it is.
#include "platform/dictionary/ARINVC.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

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

// The commission form lists the employees paid commission; choosing one
// takes the employee's percent, and a typed commission gives the percent
// back, or the commissionable amount when there is none.
TEST_F(CommissionAdjustment, ANewCommissionFollowsItsEmployeeAndTheTypedAmount) {
  sql("UPDATE PREMP SET Commission = 1, CommissionPercent = 2.5 WHERE EmployeeID = 3");
  struct Case {
    const char* steps;
    const char* commissionable;
    const char* percent;
    const char* amount;
  };
  const Case cases[] = {
      {"expect field ?ARIC:COMMISSIONPERCENT \"2.5000%\"\nexpect field ?ARIC:COMMISSIONAMOUNT \"25.00\"\n"
       "type ?ARIC:COMMISSIONAMOUNT \"30\"\n",
       "1000.00", "3.0000", "30.00"},
      {"type ?ARIC:COMMISSIONABLE \"0\"\ntype ?ARIC:COMMISSIONPERCENT \"5\"\ntype ?ARIC:COMMISSIONAMOUNT \"50\"\n",
       "1000.00", "5.0000", "50.00"},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM ARINVC WHERE EmployeeID = 3");
    FormRun r = InvoiceFormTest::run(2, std::string(R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 4
press ?INSERT
window "Adding a Commission"
expect field ?ARIC:COMMISSIONABLE "1,000.00"
select ?PRE:FullName 1
)") + c.steps + R"(press ?OK
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)");
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    DumpRow row = dump("ARINVC", "ARIC:EmployeeID=3").at(0);
    EXPECT_EQ(row["INVOICEID"], "3");
    EXPECT_EQ(row["COMMISSIONABLE"], c.commissionable);
    EXPECT_EQ(row["COMMISSIONPERCENT"], c.percent);
    EXPECT_EQ(row["COMMISSIONAMOUNT"], c.amount);
  }
}

}  // namespace
}  // namespace kv::testing
