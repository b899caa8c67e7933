// The demo company's job billing: its cost-plus job bills its posted costs
// of every type as the billing methods say, and its timesheets bill three
// customers; its unit-price job opens from the unit-price job list with
// this billing's quantities entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "jobbilling/AutoBilling.h"
#include "jobbilling/TimeBilling.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/runtime/DateTime.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/Money.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

using testsupport::money;

class DemoJobBillingTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    testsupport::CopyDemoCompany(folder);
  }

  // The demo job tagged for a run.
  JobBillingHandOff tagged(const char* jobID) {
    JobBillingHandOff limits;
    OPEN(JCHEADER);
    CLEAR(JCHEADER);
    JCH.JobID = jobID;
    GET(JCHEADER, JCH.KEYJOBID);
    EXPECT_EQ(ERRORCODE(), 0) << jobID;
    ToggleTag(limits.AutoJobTagQue, JCH.RecordID);
    CLOSE(JCHEADER);
    return limits;
  }

  // `korvane run PROCEDURE` signed on to the demo as its user ADM, as the
  // desktop runs it: the company's cost-code length and the rest of its
  // set-up in force. The trace, with the exit status before it.
  std::string signedOn(const char* procedure, const std::string& script) {
    for (File* f : File::all()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    CloseIdleConnections();
    const std::filesystem::path run = folder.string() + "-run";
    std::filesystem::create_directories(run);
    std::ofstream(run / "steps.script") << script;
    testsupport::ProgramRun ran = testsupport::KorvaneInProcess(
        run, {"--today", "2025-01-31", "run", procedure, "--data", folder.string(), "--user", "ADM", "--script",
              (run / "steps.script").string(), "--trace", (run / "trace.jsonl").string()});
    return "exit " + std::to_string(ran.status) + " " + ran.err + "\n" + testsupport::ReadWholeFile(run / "trace.jsonl");
  }

  // The rows of a file as `korvane dump` shows them, the named columns of
  // each joined by blanks, for the rows whose first named column holds
  // `first` (every row when it is empty).
  static std::vector<std::string> dumped(const char* label, const std::vector<std::string>& columns,
                                         const std::string& first = "") {
    testsupport::ProgramRun ran = testsupport::DumpInProcess({label});
    EXPECT_EQ(ran.status, 0) << ran.err;
    std::istringstream lines(ran.out);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> heading = cells(line);
    std::vector<std::size_t> at;
    for (const std::string& column : columns) {
      at.push_back(std::find(heading.begin(), heading.end(), column) - heading.begin());
    }
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
      const std::vector<std::string> row = cells(line);
      if (!first.empty() && row.at(at[0]) != first) continue;
      std::string text;
      for (std::size_t i : at) text += (text.empty() ? "" : " ") + row.at(i);
      rows.push_back(text);
    }
    return rows;
  }

  static std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) out.push_back(cell);
    if (!line.empty() && line.back() == '\t') out.push_back("");
    return out;
  }

  // Line 010 to 060 of the unit-price job: prior, current and last billed
  // quantity and amount.
  static std::vector<std::string> unitPriceLines() {
    return dumped("JCPHASE", {"JOBID", "PHASENUMBER", "PRIORQUANTITY", "PRIORBILLED", "CURRENTQUANTITY",
                              "CURRENTBILLED", "LASTQUANTITY", "LASTBILLED"},
                  "300100");
  }

  // A run into batch 1 under the user-defined number, on 31 January 2025.
  static AutoBillingOptions options(const char* invoiceNumber) {
    AutoBillingOptions o;
    o.batchID = 1;
    o.invoiceNumber = invoiceNumber;
    o.today = DATE(1, 31, 2025);
    return o;
  }
};

TEST_F(DemoJobBillingTest, TheCostPlusJobBillsEveryTypeByItsMethod) {
  AutoBillingResult result = RunAutoBilling(options("100100"), tagged("100100"));
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.created.size(), 1u);
  EXPECT_EQ(result.created[0].IQAMOUNT, money("7398.25"));
}

TEST_F(DemoJobBillingTest, TheJobBilledByPhaseBillsALinePerPhase) {
  JobBillingHandOff limits = tagged("100200");
  EXPECT_EQ(CheckTaggedJobs(limits.AutoJobTagQue), std::nullopt);
  EXPECT_EQ(UnassignedCodesQuestion(limits.AutoJobTagQue), std::nullopt);
  AutoBillingResult result = RunAutoBilling(options("100200"), limits);
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.created.size(), 1u);
  EXPECT_EQ(result.created[0].IQAMOUNT, money("9728.00"));
  OPEN(ARINVB);
  OPEN(ARDETB);
  ULONG invoiceID = 0;
  SET(ARINVB);
  for (NEXT(ARINVB); ERRORCODE() == 0; NEXT(ARINVB)) {
    if (CLIP(ARIB.JobID.view()) == "100200" && ARIB.AUTOBILLPOSITION != 0) invoiceID = ARIB.InvoiceID;
  }
  std::vector<std::string> lines;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  for (NEXT(ARDETB); ERRORCODE() == 0 && ARDB.INVOICEID == invoiceID; NEXT(ARDETB)) {
    lines.push_back(CLIP(ARDB.ItemID.view()) + " " + CLIP(ARDB.Description.view()) + " " +
                    Decimal(ARDB.AMOUNT).toString(2));
  }
  CLOSE(ARDETB);
  CLOSE(ARINVB);
  EXPECT_EQ(lines, (std::vector<std::string>{"Auto-Bill Site Work 6480.00", "Auto-Bill Concrete 3248.00"}));
}

// The guide's example, as the clerk runs it on the desktop: the company's
// cost codes are 6 digits long, and the billing codes of the job's two
// phases still find their costs.
TEST_F(DemoJobBillingTest, TheJobBilledByPhaseBillsSignedOnThroughTheWindows) {
  const std::string trace = signedOn("BrowseAutoJob", R"S(window "Auto Billing Job Selection"
expect row ?BROWSE:1 2 "100200"
select ?BROWSE:1 2
press ?DASTAG
press ?PROCEED
window "Create Automatic Job Billings"
press ?OKBUTTON
expect message "A billing for $9,728.00 was created for Job (100200) Stone Oak Medical Office."
answer 1
window "Accounts Receivable Invoices"
close
window "Auto Billing Job Selection"
press ?CLOSE
)S");
  ASSERT_TRUE(trace.starts_with("exit 0")) << trace;
  EXPECT_EQ(dumped("ARDETB", {"ItemID", "Description", "AMOUNT"}, "Auto-Bill"),
            (std::vector<std::string>{"Auto-Bill Site Work 6480.00", "Auto-Bill Concrete 3248.00"}));
}

// Unit-price billing of the demo's road job makes its invoice of 1,037.04
// and the subcontractor's voucher; deleting the invoice in the batch list
// gives every line its figures back and takes the voucher with it.
TEST_F(DemoJobBillingTest, TheUnitPriceJobBillsWithItsVoucherAndTheDeleteGivesEveryFigureBack) {
  const std::vector<std::string> before = unitPriceLines();
  ASSERT_EQ(before.size(), 6u);
  EXPECT_EQ(before[0], "300100 010 0.00 0.00 3.00 37.04 0.00 0.00");
  std::string trace = signedOn("BrowseUPB", R"S(window "Unit Price Billing Job Selection"
press ?CHANGE
window "Unit Price Billing"
press ?PROGRESSBILLING
expect message "Do you wish to create this"
answer 1
window "Create A/R and A/P Invoices"
type ?APBATCHID "2"
press ?OKBUTTON
expect message "Do you |wish to continue"
answer 1
expect message "A Unit Price Billing has been created in AR Invoice Batch|# 1.  Also, an invoice has been created in AP Invoice|Batch #2."
answer 1
)S");
  ASSERT_TRUE(trace.starts_with("exit 0")) << trace;
  EXPECT_EQ(dumped("ARINVB", {"JobID", "BatchNo", "AMOUNT", "UNITPRICEBILLING"}, "300100"),
            (std::vector<std::string>{"300100 1 1037.04 1"}));
  EXPECT_EQ(dumped("APINVB", {"JobID", "BatchNo", "Amount", "ARBilledAmount"}),
            (std::vector<std::string>{"300100 2 1000.00 1000.00"}));
  EXPECT_EQ(unitPriceLines()[0], "300100 010 3.00 37.04 0.00 0.00 3.00 37.04");

  trace = signedOn("BrowseARBatch", R"S(global DECIMALVARIABLE "1"
window "Accounts Receivable Invoices"
expect row ?INVOICELIST 4 "300100"
select ?INVOICELIST 4
press ?DELETEINVOICE
expect message "This will delete the highlighted Unit Price Billing"
answer 1
close
)S");
  ASSERT_TRUE(trace.starts_with("exit 0")) << trace;
  EXPECT_EQ(unitPriceLines(), before);
  EXPECT_TRUE(dumped("APINVB", {"JobID"}).empty());
  EXPECT_TRUE(dumped("ARINVB", {"JobID"}, "300100").empty());
}

// While the job's billing stands unposted, its delete needs the figures it
// moved: a move to prior, which would overwrite them, is refused as a
// second billing is, and the delete then gives the billing's own figures
// back (not the ones entered since).
TEST_F(DemoJobBillingTest, AMoveToPriorIsRefusedWhileTheJobsBillingIsUnposted) {
  const std::string generate = R"S(window "Unit Price Billing Job Selection"
press ?CHANGE
window "Unit Price Billing"
press ?PROGRESSBILLING
expect message "Do you wish to create this"
answer 1
window "Create A/R and A/P Invoices"
type ?APBATCHID "2"
press ?OKBUTTON
expect message "Do you |wish to continue"
answer 1
expect message "A Unit Price Billing has been created"
answer 1
)S";
  ASSERT_TRUE(signedOn("BrowseUPB", generate).starts_with("exit 0"));
  std::string trace = signedOn("BrowseUPB", R"S(window "Unit Price Billing Job Selection"
press ?CHANGE
window "Unit Price Billing"
select ?LIST 1
press ?CHANGE
window "Changing a Billing Phase"
type ?JCP:CURRENTQUANTITY "5"
press ?OK
window "Changing a Billing Phase"
press ?CANCEL
window "Unit Price Billing"
expect field ?TOTALCURRENTBILLED "61.73"
press ?PROGRESSBILLING
expect message "Do you wish to create this"
answer 2
expect message "not reversible"
answer 1
expect message "An |unposted Unit Price Billing already exists for this job |in Invoice Batch # 1."
answer 1
press ?OK
window "Unit Price Billing Job Selection"
press ?CLOSE
)S");
  ASSERT_TRUE(trace.starts_with("exit 0")) << trace;
  EXPECT_EQ(unitPriceLines()[0], "300100 010 3.00 37.04 5.00 61.73 3.00 37.04");
  trace = signedOn("BrowseARBatch", R"S(global DECIMALVARIABLE "1"
window "Accounts Receivable Invoices"
select ?INVOICELIST 4
press ?DELETEINVOICE
expect message "This will delete the highlighted Unit Price Billing"
answer 1
close
)S");
  ASSERT_TRUE(trace.starts_with("exit 0")) << trace;
  EXPECT_EQ(unitPriceLines()[0], "300100 010 0.00 0.00 3.00 37.04 0.00 0.00");
}

TEST_F(DemoJobBillingTest, TheTimesheetsBillThreeCustomers) {
  TimeBillingRun run;
  run.batchID = 1;
  run.invoiceNumber = "Time Bill";
  run.today = DATE(1, 31, 2025);
  run.customers = {5, 9, 12};
  TimeBillingResult result = BillTimesheets(run);
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.invoices.size(), 3u);
  EXPECT_EQ(result.invoices[0].customerID, 12u);
  EXPECT_EQ(result.invoices[0].amount, money("260.00"));  // 4 hours at 65.00
  EXPECT_EQ(result.invoices[1].amount, money("330.00"));  // 6 hours at 55.00
  EXPECT_EQ(result.invoices[2].amount, money("650.00"));  // 10 hours at 65.00, overtime at the one rate
}

// A demo customer whose time comes to nothing (a day entered and taken
// back) gets no invoice, and its lines stay unbilled.
TEST_F(DemoJobBillingTest, ACustomerWhoseTimeNetsToNothingGetsNoInvoice) {
  OPEN(PRDETAIL);
  for (const char* hours : {"8.00", "-8.00"}) {
    CLEAR(PRDETAIL);
    ASSERT_EQ(ACCESS::PRDETAIL.TryPrimeAutoInc(), 0) << ERROR();
    PRDET.EmployeeID = 2;
    PRDET.CustomerID = 1;
    PRDET.WorkDate = DATE(1, 21, 2025);
    PRDET.RegularHours = money(hours);
    ADD(PRDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(PRDETAIL);
  const std::size_t invoicesBefore = dumped("ARINVB", {"InvoiceID"}).size();
  const std::size_t linesBefore = dumped("ARDETB", {"INVOICEID"}).size();
  TimeBillingRun run;
  run.batchID = 1;
  run.invoiceNumber = "Time Bill";
  run.today = DATE(1, 31, 2025);
  run.customers = {1};
  TimeBillingResult result = BillTimesheets(run);
  ASSERT_EQ(result.failure, "");
  EXPECT_TRUE(result.invoices.empty());
  EXPECT_EQ(dumped("ARINVB", {"InvoiceID"}).size(), invoicesBefore);
  EXPECT_EQ(dumped("ARDETB", {"INVOICEID"}).size(), linesBefore);
  EXPECT_EQ(dumped("PRDETAIL", {"CustomerID", "BILLED", "BILLINGINVOICEID"}, "1"),
            (std::vector<std::string>{"1 0 0", "1 0 0"}));
}

TEST_F(DemoJobBillingTest, TheUnitPriceJobOpensWithItsBillingInProgress) {
  for (File* f : File::all()) {
    while (IsOpen(*f)) CLOSE(*f);
  }
  CloseIdleConnections();
  testsupport::RecordedRun r = testsupport::RunRecorded("BrowseUPB", 0, R"S(window "Unit Price Billing Job Selection"
expect row ?BROWSE:1 1 "300100	County Road 12 Resurfacing"
press ?CHANGE
window "Unit Price Billing  (County Road 12 Resurfacing)"
expect rows ?LIST 6
expect field ?TOTALCURRENTBILLED "1,037.04"
press ?CANCEL
window "Unit Price Billing Job Selection"
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// The same from the shell: `korvane run BrowseUPB` on the demo company.
TEST_F(DemoJobBillingTest, KorvaneRunOpensTheUnitPriceJobsWorksheet) {
  for (File* f : File::all()) {
    while (IsOpen(*f)) CLOSE(*f);
  }
  CloseIdleConnections();
  const std::filesystem::path run = folder.string() + "-run";
  std::filesystem::create_directories(run);
  std::ofstream(run / "worksheet.script") << R"S(window "Unit Price Billing Job Selection"
select ?BROWSE:1 1
press ?CHANGE
window "Unit Price Billing  (County Road 12 Resurfacing)"
expect row ?LIST 1 "010"
expect field ?TOTALCURRENTBILLED "1,037.04"
press ?CANCEL
press ?CLOSE
)S";
  testsupport::ProgramRun ran = testsupport::RunKorvane(
      run, {"run", "BrowseUPB", "--data", folder.string(), "--today", "2025-01-15", "--script",
            (run / "worksheet.script").string()});
  EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
  std::filesystem::remove_all(run);
}

}  // namespace
}  // namespace kv::testing
