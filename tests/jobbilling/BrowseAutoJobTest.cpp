// The job list of automatic billing and the run's window: a tagged job is
// billed with the options chosen and the billing is told; jobs that are not
// set up for automatic billing stop the run with their list.
#include <gtest/gtest.h>

#include <algorithm>

#include "JobBillingFixture.h"
#include "platform/runtime/Globals.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

using testsupport::money;

class BrowseAutoJobTest : public JobBillingFixture {
protected:
  void SetUp() override {
    JobBillingFixture::SetUp();
    INIPATH = folder.string();
    addCustomer(5, "Zenith Builders");
    addJob("J100", 5);
    addCostRecord("J100", "200", 'M');
    addCost("J100", "200", 'M', "100.00");
    for (int i = 0; i < 17; ++i) {
      std::string id = "T" + std::to_string(100 + i);
      addNumbered(JCHEADER, [&] {
        JCH.JobID = id;
        JCH.JobName = "Trade " + id;
        JCH.BillingType = "T";
        JCH.Active = 1;
      });
    }
    closeForTheWindow();
  }
  void TearDown() override {
    INIPATH = "";
    JobBillingFixture::TearDown();
  }
};

TEST_F(BrowseAutoJobTest, ATaggedJobIsBilledAndTheBillingTold) {
  testsupport::RecordedRun run = testsupport::RunRecorded("BrowseAutoJob", 0, R"S(
window "Auto Billing Job Selection"
expect rows ?BROWSE:1 1
press ?DASTAGALL
press ?PROCEED
window "Create Automatic Job Billings"
expect field ?LOC:INVOICENUMBER "J100"
press ?INVOICENUMBERTYPE:RADIO2
press ?OKBUTTON
expect message "A billing for $110.00 was created for Job (J100) Job J100."
answer 1
window "Accounts Receivable Invoices"
close
window "Auto Billing Job Selection"
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  OPEN(ARINVB);
  SET(ARINVB);
  NEXT(ARINVB);
  EXPECT_EQ(CLIP(ARIB.InvoiceNo.view()), "1045");
  EXPECT_EQ(Decimal(ARIB.AMOUNT), money("110.00"));
  CLOSE(ARINVB);
}

// The refusal is a warning: the user who asked for sounds hears one first.
TEST_F(BrowseAutoJobTest, JobsNotSetUpForAutomaticBillingBillNothing) {
  GLO.AUDIBLEBEEPS = 1;
  testsupport::RecordedRun run = testsupport::RunRecorded("BrowseAutoJob", 0, R"S(
window "Auto Billing Job Selection"
uncheck ?AUTOONLY
expect rows ?BROWSE:1 18
press ?DASTAGALL
press ?PROCEED
expect message "The following tagged jobs are not currently set up |to generate Automatic Job Billings:||T116 - Trade T116|"
answer 1
press ?CLOSE
)S");
  GLO.AUDIBLEBEEPS = 0;
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  auto beep = std::find_if(run.shown.begin(), run.shown.end(), [](const TraceRecord& r) { return r.kind == "beep"; });
  ASSERT_NE(beep, run.shown.end()) << run.trace();
  ASSERT_NE(beep + 1, run.shown.end());
  EXPECT_EQ((beep + 1)->kind, "message");
  OPEN(ARINVB);
  EXPECT_EQ(RECORDS(ARINVB), 0);
  CLOSE(ARINVB);
}

// A job field's heading sorts the jobs one way and the other; the
// percentage billed does not sort.
TEST_F(BrowseAutoJobTest, AJobFieldsHeadingSortsTheList) {
  testsupport::RecordedRun run = testsupport::RunRecorded("BrowseAutoJob", 0, R"S(
window "Auto Billing Job Selection"
uncheck ?AUTOONLY
expect row ?BROWSE:1 1 "J100"
header ?BROWSE:1 3
expect row ?BROWSE:1 1 "Job J100"
header ?BROWSE:1 3
expect row ?BROWSE:1 1 "Trade T116"
expect row ?BROWSE:1 18 "Job J100"
header ?BROWSE:1 6
expect row ?BROWSE:1 1 "Trade T116"
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
}

}  // namespace
}  // namespace kv::testing
