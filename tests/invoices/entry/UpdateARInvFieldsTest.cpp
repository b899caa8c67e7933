// The trade invoice form's customer, job and header fields, run as a user
// runs the form: a typed customer number or name, the job search and the
// job's customer, the pre-paid switch and the retention of a job's invoice.
#include "tests/invoices/entry/InvoiceFieldsFixture.h"

#include "customers/ActiveCustomerList.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/data/FileErrors.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/Requests.h"

namespace kv::invoicefields {
namespace {

struct TypedCustomer {
  const char* typed;
  ULONG chosen;        // the invoice's customer afterwards; 0 none
  bool pickListOpens;  // no active customer's name starts so
};

class CustomerTyped : public InvoiceFieldsTest, public ::testing::WithParamInterface<TypedCustomer> {};

// A name that matches no active customer opens the customer list at once:
// the real customer 65532 is never taken for a failed search.
TEST_P(CustomerTyped, FindsTheNumberOrTheFirstActiveName) {
  const TypedCustomer& c = GetParam();
  std::string script = std::string(FormWindow) + "type ?ENTEREDCUSTOMER \"" + c.typed + "\"\n";
  if (c.pickListOpens) script += "window \"Select a Customer\"\nclose\n";
  script += "expect field ?ARIB:CUSTOMERID \"" + (c.chosen ? std::to_string(c.chosen) : std::string()) + "\"\n";
  script += "close\n";
  Run r = run(InsertRecord, script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  bool listOpened = false;
  for (const std::string& title : r.windows()) listOpened = listOpened || title == "Select a Customer";
  EXPECT_EQ(listOpened, c.pickListOpens);
}

INSTANTIATE_TEST_SUITE_P(Texts, CustomerTyped,
                         ::testing::Values(TypedCustomer{"smi", SmithElectric, false},
                                           TypedCustomer{"smithe", SmithersPlumbing, false},
                                           TypedCustomer{"smithso", 0, true},
                                           TypedCustomer{"zzz", 0, true},
                                           TypedCustomer{"777", 0, true},
                                           TypedCustomer{"  101", SmithElectric, false},
                                           TypedCustomer{"65532", FailedSearchNumber, false}));

TEST_F(InvoiceFieldsTest, SeveralMatchingNamesOpenTheNameListOnTheFirst) {
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "smi"
expect field ?ENTEREDCUSTOMER "101"
expect field ?LOCALCUSTOMERNAME "Smith Electric"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The drop list shows the customer-name list; a name chosen there is the
// invoice's customer.
TEST_F(InvoiceFieldsTest, ANameChosenFromTheNameListIsTheInvoicesCustomer) {
  OPEN(ARCUST);
  ActiveCustomers().Free();
  FillActiveCustomers();
  long row = ActiveCustomerRowOf(SmithersPlumbing);
  CLOSE(ARCUST);
  ASSERT_GT(row, 0);
  Run r = run(InsertRecord, std::string(FormWindow) + "focus ?LOCALCUSTOMERNAME\nselect ?LOCALCUSTOMERNAME " +
                                std::to_string(row) + R"script(
expect field ?ENTEREDCUSTOMER "102"
expect field ?LOCALCUSTOMERNAME "SMITHERS PLUMBING"
expect field ?ARIB:TERMS "Net 30"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(InvoiceFieldsTest, AShortJobIDThatNamesNoJobIsFilledWithZeros) {
  jobNumberLength(3);
  addJob("500", "City Hall Roof", 0);
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ARIB:JOBID "17"
window "Select a Job"
close
expect field ?ARIB:JOBID "170"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

struct JobNameSearch {
  const char* choice;  // the steps in the job list
  const char* jobID;   // the job field afterwards
};

class JobNameSearched : public InvoiceFieldsTest, public ::testing::WithParamInterface<JobNameSearch> {};

// Part of a name that two jobs contain lists both below the field; closing
// the list leaves the field blank with the focus.
TEST_P(JobNameSearched, OffersEveryJobWhoseNameContainsTheText) {
  addJob("2001", "Harbor Warehouse Addition", SmithElectric);
  addJob("2002", "Riverside Warehouse", SmithElectric);
  addJob("2003", "City Hall Roof", SmithElectric);
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "101"
type ?ARIB:JOBID "warehouse"
window "Select a Job"
expect rows ?JOBLIST 2
expect row ?JOBLIST 1 "2001 - Harbor Warehouse Addition"
expect row ?JOBLIST 2 "2002 - Riverside Warehouse"
)script" + std::string(GetParam().choice) +
                                "expect field ?ARIB:JOBID \"" + GetParam().jobID + "\"\nclose\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(Choices, JobNameSearched,
                         ::testing::Values(JobNameSearch{"close\n", ""},
                                           JobNameSearch{"select ?JOBLIST 2\npress ?SELECT\n", "2002"}));

TEST_F(InvoiceFieldsTest, AJobWithoutCustomerMayTakeTheInvoicesCustomer) {
  addJob("1001", "Oak Street Clinic", 0);
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "101"
type ?ARIB:JOBID "1001"
expect message "Currently, |there is no customer is connected to this job."
answer 1
expect field ?ARIB:JOBID "1001"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(job("1001").CustomerID, SmithElectric);
}

TEST_F(InvoiceFieldsTest, AnotherCustomersJobKeepsItsCustomerWhenTheUserSaysNo) {
  addJob("1002", "Riverside Warehouse", SmithersPlumbing);
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "101"
type ?ARIB:JOBID "1002"
expect message "customer 102 is connected to"
answer 2
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(job("1002").CustomerID, SmithersPlumbing);
}

TEST_F(InvoiceFieldsTest, AJobOnAnInvoiceWithoutCustomerBringsItsCustomer) {
  addJob("1002", "Riverside Warehouse", SmithElectric);
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ARIB:JOBID "1002"
expect field ?ENTEREDCUSTOMER "101"
expect field ?ARIB:TERMS "Net 30"
expect field ?ARIB:INCOMEACCOUNT "4100-00"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(r.messages().empty());
}

TEST_F(InvoiceFieldsTest, AClosedJobIsRefused) {
  addJob("1003", "Finished Job", SmithElectric);
  changeJob("1003", [](JCHEADERRecord& j) { j.Closed = 1; });
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ENTEREDCUSTOMER "101"
type ?ARIB:JOBID "1003"
expect message "Job 1003 is closed to new transactions"
answer 1
expect field ?ARIB:JOBID ""
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The company's cash account replaces one typed before.
TEST_F(InvoiceFieldsTest, PrePaidTakesTheInvoiceDateAndTheCompanysCashAccount) {
  Run r = run(InsertRecord, std::string(FormWindow) + R"script(
type ?ARIB:INVOICEDATE "03/15/26"
type ?ARIB:CHECKINGACCOUNT "1020-00"
check ?ARIB:PREPAID
expect field ?ARIB:PAIDDATE "03/15/26"
expect field ?ARIB:CHECKINGACCOUNT "1010-00"
expect hidden ?ARIB:DUEDATE
expect hidden ?ARIB:ARACCOUNT
uncheck ?ARIB:PREPAID
expect field ?ARIB:PAIDDATE ""
expect visible ?ARIB:DUEDATE
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(InvoiceFieldsTest, ClearingTheJobZeroesTheRetention) {
  addJob("1002", "Riverside Warehouse", SmithElectric);
  Run r = run(InsertRecord, std::string(FormWindow) + pastedLine("500.00", 1) + R"script(
type ?ENTEREDCUSTOMER "101"
type ?ARIB:JOBID "1002"
select ?SHEET1 2
focus ?DISCOUNTRETENTIONSELECTION:RADIO2
press ?DISCOUNTRETENTIONSELECTION:RADIO2
type ?ARIB:RETENTIONRATE "10"
expect field ?ARIB:RETENTION "50.00"
type ?ARIB:JOBID ""
expect field ?ARIB:RETENTION ""
expect field ?ARIB:RETENTIONRATE ""
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// A job's income account goes to every line of the invoice.
TEST_F(InvoiceFieldsTest, TheJobsIncomeAccountGoesToTheLines) {
  addJob("1002", "Riverside Warehouse", SmithElectric);
  ULONG id = nextInvoiceID();
  Run r = run(InsertRecord, std::string(FormWindow) + pastedLine("100.00", 1) + pastedLine("50.00", 0) + R"script(
type ?ENTEREDCUSTOMER "101"
type ?ARIB:JOBID "1002"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  for (const ARDETBRecord& line : lines(id)) EXPECT_EQ(line.IncomeAccount.str(), "4100-00");
}

struct FailedWrite {
  const char* jobCustomer;  // "0": the job has none, and the user gives it the invoice's
  const char* file;         // the file whose write fails
  const char* steps;        // answers before the failure's message
  const char* told;         // the failure's message
};

class WriteFailing : public InvoiceFieldsTest, public ::testing::WithParamInterface<FailedWrite> {};

// A write that fails is told with the file's name, and the run fails. The
// invoice is a stored one, so that its line is on file before the fault is
// set.
TEST_P(WriteFailing, IsToldAndCounted) {
  addJob("1001", "Oak Street Clinic", std::stoul(GetParam().jobCustomer));
  ULONG id = addInvoice(SmithElectric, "");
  addLine(id, "100.00", 1);
  File* file = std::string(GetParam().file) == "JCHEADER" ? static_cast<File*>(&JCHEADER) : &ARDETB;
  FailNext(*file, FileOperation::Write, ErrorCode::AccessDenied);
  Run r = run(ChangeRecord, "fetch ARINVB KEYINVOICEID \"" + std::to_string(id) + "\"\n" + FormWindow +
                                "type ?ARIB:JOBID \"1001\"\n" +
                                GetParam().steps + "expect message \"" + GetParam().told + "\"\nanswer 1\nclose\n");
  ClearFaults();
  EXPECT_NE(r.result.status, 0);
  EXPECT_NE(r.result.failure.find("could not"), std::string::npos) << r.result.failure;
  std::vector<std::string> messages = r.messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find(GetParam().told), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, WriteFailing,
                         ::testing::Values(FailedWrite{"0", "JCHEADER", "expect message \"is not currently\"\nanswer 1\n",
                                                       "Access Denied Saving JCHeader"},
                                           FailedWrite{"101", "ARDETB", "", "Access Denied Saving ARDetB"}));

// The lien release is printed from the invoice's values and not kept.
TEST_F(InvoiceFieldsTest, TheLienWaiverShowsTheInvoicesReleaseAndKeepsNone) {
  addJob("1002", "Riverside Warehouse", SmithElectric);
  auto releases = [] {
    OPEN(APLIEN);
    std::int64_t count = RECORDS(APLIEN);
    CLOSE(APLIEN);
    return count;
  };
  std::int64_t before = releases();
  Run r = run(InsertRecord, std::string(FormWindow) + pastedLine("100.00", 0) + R"script(
type ?ENTEREDCUSTOMER "101"
type ?ARIB:JOBID "1002"
press ?PRINTLIENWAIVER
window "Changing a Lien Release"
expect field ?APLW:JobID "1002"
expect field ?APLW:AMOUNT "100.00"
expect field ?APLW:CUTOFFDATE "01/15/26"
expect field ?APLW:DATESENT "01/15/26"
close
expect message "Are you sure you want to cancel?"
answer "Yes"
window "Trade Invoice"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(releases(), before);
}

TEST_F(InvoiceFieldsTest, ViewModeWritesNoJobAndNoLine) {
  addJob("1001", "Oak Street Clinic", 0);
  ULONG id = addInvoice(SmithElectric, "");
  addLine(id, "100.00", 1);
  Run r = run(ViewRecord, "fetch ARINVB KEYINVOICEID \"" + std::to_string(id) + "\"\n" + R"script(
type ?ARIB:JOBID "1001"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(job("1001").CustomerID, 0u);
  EXPECT_EQ(lines(id).at(0).IncomeAccount.str(), "");
}

}  // namespace
}  // namespace kv::invoicefields
