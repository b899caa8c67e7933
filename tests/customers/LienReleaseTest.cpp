/*
 * Runs the lien release form and its invoice picker by script on a few seeded invoices, then
 * checks the fields shown, the values handed back and what the APLIEN file holds. LienReleaseForm
 * seeds the invoices; PickBillingChoice and LienPrinting build on it, the second adding a stored
 * release. The picked invoice travels as one decimal, its number with a tenth added when it is
 * posted, which ReadPickedInvoice turns back into an amount, a date and a job.
 */
#include <gtest/gtest.h>

#include "CustomerListFixture.h"
#include "customers/UpdateAPLienCust.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"

namespace kv::testing {
namespace {

class LienReleaseForm : public CustomerListTest {
protected:
  void SetUp() override {
    CustomerListTest::SetUp();
    seedList({{4, "Delgado Concrete", 1}, {5, "Eastside Glass", 1}});
    // Customer 4: a posted and an unposted invoice with a job, a posted one
    // without; customer 5: a posted invoice with a job.
    postedInvoice(1234, 4, "P", DATE(3, 1, 2026), 0, "J-100");
    // This one has no job and the next belongs to customer 5, so neither may show up in the two
    // rows the picker lists for customer 4.
    postedInvoice(1300, 4, "O", DATE(4, 1, 2026), 0, "");
    postedInvoice(1400, 5, "O", DATE(4, 2, 2026), 0, "J-200");
    // The unposted invoice has the same InvoiceID, 1234, as the posted one, so only the tenth in
    // the picked value tells them apart: 1234.1 reads 500.00 and J-100, 1234 reads 75.25.
    use(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = 1234;
    ARIB.CustomerID = 4;
    ARIB.InvoiceNo = "B-77";
    ARIB.INVOICEDATE = DATE(2, 1, 2026);
    ARIB.JobID = "J-300";
    ARIB.AMOUNT = *Decimal::parse("75.25");
    add(ARINVB);
    CLOSE(ARINVB);
    CloseIdleConnections();
  }
};

// A row to select in the picker and the text DECIMALVARIABLE must hold once the picker has closed.
struct PickCase {
  int row;  // 0: Close
  const char* answer;
};

class PickBillingChoice : public LienReleaseForm, public ::testing::WithParamInterface<PickCase> {};

// Unposted invoices come first; a posted one answers its number plus 0.1.
TEST_P(PickBillingChoice, AnswersTheInvoiceInDecimalVariable) {
  // Only the last steps of the script depend on the case: row 0 presses Close without selecting,
  // another row is selected first and then taken.
  std::string choose = GetParam().row ? "select ?INVOICELIST " + std::to_string(GetParam().row) + "\npress ?SELECT\n"
                                      : std::string("press ?CLOSE\n");
  // DECIMALVARIABLE carries the customer number in and the answer out. Close must therefore set it
  // to 0.00; a 4 left standing would read as invoice 4.
  ProgramRun r = run("PickBilling", 0, R"(global DECIMALVARIABLE "4"
window "Select an Invoice for Lien Release Creation"
expect rows ?INVOICELIST 2
expect row ?INVOICELIST 1 "B-77	J-300"
expect row ?INVOICELIST 2 "1234	J-100"
)" + choose + "expect value DECIMALVARIABLE \"" + GetParam().answer + "\"\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

// Row 2 is the posted invoice, 1234 + 0.1 = 1234.10. Row 1 shows the number B-77 but answers its
// InvoiceID, 1234.00.
INSTANTIATE_TEST_SUITE_P(Rows, PickBillingChoice,
                         ::testing::Values(PickCase{2, "1234.10"}, PickCase{1, "1234.00"}, PickCase{0, "0.00"}));

TEST_F(LienReleaseForm, RetrieveTakesTheAmountDateAndJobOfThePostedInvoice) {
  // Row 2 answers 1234.10, so the amount, date and job come from the posted invoice. No job J-100
  // is seeded, yet the description "Job Not Found" does not keep OK from saving.
  ProgramRun r = run("UpdateAPLienCust", 1, R"(
fetch ARCUST KEYCUSTOMERID "4"
window "Adding a Lien Release"
press ?RETRIEVE
window "Select an Invoice for Lien Release Creation"
select ?INVOICELIST 2
press ?SELECT
window "Adding a Lien Release"
expect field ?APLW:AMOUNT "500.00"
expect field ?APLW:CUTOFFDATE "03/01/26"
expect field ?APLW:JobID "J-100"
expect field ?JOBDESCRIPTION "Job Not Found"
press ?OK
expect closed 1
expect value APLW:AMOUNT "500.00"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A job ID that names no job opens the job pick list, whose choice fills it.
TEST_F(LienReleaseForm, AnUnknownJobIsChosenFromTheJobPickList) {
  use(JCHEADER);
  CLEAR(JCHEADER);
  JCH.RecordID = 1;
  JCH.JobID = "J-500";
  JCH.JobName = "Hwy 30 Site Work";
  JCH.CustomerID = 4;
  add(JCHEADER);
  CLOSE(JCHEADER);
  CloseIdleConnections();
  // J-9 matches nothing, so the pick list opens by itself with J-500 as its one row. The form is
  // then closed without saving, which asks first and ends with 2.
  ProgramRun r = run("UpdateAPLienCust", 1, R"(
fetch ARCUST KEYCUSTOMERID "4"
window "Adding a Lien Release"
type ?APLW:JobID "J-9"
window "Select a Job"
expect rows ?BROWSE:1 1
press ?SELECT:2
window "Adding a Lien Release"
expect field ?APLW:JobID "J-500"
expect value JCH:JobName "Hwy 30 Site Work"
close
answer "Yes"
expect closed 2
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A choice whose invoice cannot be read gives nothing.
TEST_F(LienReleaseForm, APickedInvoiceThatCannotBeReadGivesNothing) {
  // ReadPickedInvoice is called directly here, not through the form, so the test opens both
  // invoice files itself and closes them at the end.
  use(ARINV);
  use(ARINVB);
  std::optional<BilledInvoice> posted = ReadPickedInvoice(*Decimal::parse("1234.1"));
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->amount, *Decimal::parse("500.00"));
  EXPECT_EQ(posted->jobID, "J-100");
  std::optional<BilledInvoice> unposted = ReadPickedInvoice(*Decimal::parse("1234"));
  ASSERT_TRUE(unposted);
  EXPECT_EQ(unposted->amount, *Decimal::parse("75.25"));
  EXPECT_EQ(unposted->invoiceDate, DATE(2, 1, 2026));
  // The failure is set for one read of an invoice that was read well just above, so the empty
  // answer comes from the error alone. The two calls after it try a number that is not on file and
  // the 0 that Close answers.
  FailNext(ARINV, FileOperation::Read, 35);
  EXPECT_FALSE(ReadPickedInvoice(*Decimal::parse("1234.1")));
  EXPECT_FALSE(ReadPickedInvoice(*Decimal::parse("999.1")));
  EXPECT_FALSE(ReadPickedInvoice(Decimal(0)));
  CLOSE(ARINV);
  CLOSE(ARINVB);
}

// Adds one release with a signature and no print type, the state from which the printing tests
// start.
class LienPrinting : public LienReleaseForm {
protected:
  void SetUp() override {
    LienReleaseForm::SetUp();
    use(APLIEN);
    CLEAR(APLIEN);
    APLW.RECORDID = 1;
    APLW.CUSTOMERID = 4;
    APLW.JobID = "J-100";
    // Not 0, so that a signature taken away by printing can be seen in the file.
    APLW.SignatureID = 42;
    add(APLIEN);
    CLOSE(APLIEN);
    CloseIdleConnections();
  }
};

TEST_F(LienPrinting, PrintWithoutATypeIsRefused) {
  ProgramRun r = run("UpdateAPLienCust", 2, R"(
fetch ARCUST KEYCUSTOMERID "4"
fetch APLIEN KEYRECORDID "1"
press ?PRINT
expect message "Please select which Lien Release type to print."
answer 1
press ?CANCEL
expect message "Are you sure you want to cancel?"
answer "Yes"
expect closed 2
)");
  EXPECT_EQ(r.status, 0) << r.err;
  // Read from the file, not the form: the refused print has stored no type.
  EXPECT_EQ(column("APLIEN", "PRINTTYPE"), std::vector<std::string>{""});
}

// Print writes the release first: without "Provide Signature" the signature
// goes, and the print preview is on afterwards.
TEST_F(LienPrinting, PrintWritesTheReleaseWithoutTheSignatureNotProvided) {
  // The preview starts at 0, so the 1 expected afterwards can only have been set during the run.
  ProgramRun r = run("UpdateAPLienCust", 2, R"(
fetch ARCUST KEYCUSTOMERID "4"
fetch APLIEN KEYRECORDID "1"
global GLO:PRINTPREVIEW "0"
window "Changing a Lien Release"
expect visible ?SIGNATURESETTINGS
uncheck ?LOC:SIGNATURE
expect hidden ?SIGNATURESETTINGS
select ?APLW:PRINTTYPE 3
press ?PRINT
expect message "PRINTLIENWAIVERSCUST"
answer 1
expect value GLO:PRINTPREVIEW "1"
expect value GLOBALREPORTLIMIT "1"
press ?CANCEL
expect message "Are you sure you want to cancel?"
answer "Yes"
)");
  EXPECT_EQ(r.status, 0) << r.err;
  // The form was cancelled after printing, so these values show that the print saved the release
  // on its own and that the cancel did not take it back.
  EXPECT_EQ(column("APLIEN", "SignatureID"), std::vector<std::string>{"0"});
  EXPECT_EQ(column("APLIEN", "PRINTTYPE"), std::vector<std::string>{"Conditional Final"});
}

TEST_F(LienPrinting, AChangeKeepsTheJobAndAViewPrintsNothing) {
  // Both scripts are meant to stop with an error. The first fails because Retrieve is disabled on
  // a change; the second gets past the check box and fails at the Print button.
  ProgramRun change = run("UpdateAPLienCust", 2, R"(
fetch APLIEN KEYRECORDID "1"
press ?RETRIEVE
)");
  EXPECT_NE(change.err.find("disabled"), std::string::npos) << change.err;
  ProgramRun view = run("UpdateAPLienCust", 6, R"(
fetch APLIEN KEYRECORDID "1"
window "View Record"
check ?APLW:NOTARY
press ?PRINT
)");
  EXPECT_NE(view.err.find("press ?PRINT"), std::string::npos) << view.err;
}

}  // namespace
}  // namespace kv::testing
