// The demo company's job billing: its cost-plus job bills its posted costs
// of every type as the billing methods say, and its timesheets bill three
// customers; its unit-price job opens from the unit-price job list with
// this billing's quantities entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "jobbilling/AutoBilling.h"
#include "jobbilling/TimeBilling.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/DemoCompanyCopy.h"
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
