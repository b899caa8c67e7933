// The customer selector the automatic billing run opens for a job without
// a customer: Proceed needs a choice, the chosen customer is billed, Skip
// ends the run at that job, and Close leaves the job out.
#include <gtest/gtest.h>

#include <algorithm>

#include "JobBillingFixture.h"
#include "platform/runtime/Globals.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

using testsupport::money;

class SelectCustomerTest : public JobBillingFixture {
protected:
  void SetUp() override {
    JobBillingFixture::SetUp();
    INIPATH = folder.string();
    addCustomer(5, "Zenith Builders");
    addCustomer(9, "Acme Plumbing");
  }
  void TearDown() override {
    INIPATH = "";
    JobBillingFixture::TearDown();
  }

  // Jobs without a customer, each with one material cost of 100.00.
  void addJobsWithoutCustomer(std::initializer_list<const char*> jobs) {
    for (const char* job : jobs) {
      addJob(job, 0);
      addCostRecord(job, "200", 'M');
      addCost(job, "200", 'M', "100.00");
    }
    closeForTheWindow();
  }

  // The script up to the run's window, its options accepted.
  static std::string toTheRun() {
    return R"S(window "Auto Billing Job Selection"
press ?DASTAGALL
press ?PROCEED
window "Create Automatic Job Billings"
press ?OKBUTTON
)S";
  }

  static long windowsTitled(const testsupport::RecordedRun& run, const std::string& title) {
    std::vector<std::string> titles = run.windows();
    return std::count(titles.begin(), titles.end(), title);
  }
};

// Proceed before a choice keeps the window open; the customer chosen (the
// drop-down lists them by name) is the one billed.
TEST_F(SelectCustomerTest, ProceedNeedsAChoiceAndBillsTheChosenCustomer) {
  addJobsWithoutCustomer({"J100"});
  testsupport::RecordedRun run = testsupport::RunRecorded("BrowseAutoJob", 0, toTheRun() + R"S(window "Select a Customer"
expect field ?JCH:JOBID "J100"
press ?PROCEED
window "Select a Customer"
select ?SELECTEDCUSTOMERNAME 2
press ?PROCEED
expect message "A billing for $110.00 was created for Job (J100) Job J100."
answer 1
window "Accounts Receivable Invoices"
close
window "Auto Billing Job Selection"
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << "\n" << run.trace();
  OPEN(ARINVB);
  SET(ARINVB);
  NEXT(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(ARIB.CustomerID, 5u);
  EXPECT_EQ(Decimal(ARIB.AMOUNT), money("110.00"));
  CLOSE(ARINVB);
}

// "Skip this Job" on the first of three jobs without a customer ends the
// run there: nothing is billed and no other selector opens.
TEST_F(SelectCustomerTest, SkipEndsTheRunAtTheJob) {
  addJobsWithoutCustomer({"J100", "J200", "J300"});
  testsupport::RecordedRun run = testsupport::RunRecorded("BrowseAutoJob", 0, toTheRun() + R"S(window "Select a Customer"
press ?SKIPJOB
expect message "No billings were created."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << "\n" << run.trace();
  EXPECT_EQ(windowsTitled(run, "Select a Customer"), 1);
  OPEN(ARINVB);
  EXPECT_EQ(RECORDS(ARINVB), 0);
  CLOSE(ARINVB);
}

// Close leaves out the job it was opened for and the run goes on: the
// next job is billed to the customer chosen for it, never to the one
// before.
TEST_F(SelectCustomerTest, CloseLeavesTheJobOutAndTheRunGoesOn) {
  addJobsWithoutCustomer({"J100", "J200"});
  testsupport::RecordedRun run = testsupport::RunRecorded("BrowseAutoJob", 0, toTheRun() + R"S(window "Select a Customer"
select ?SELECTEDCUSTOMERNAME 1
press ?CLOSE
window "Select a Customer"
select ?SELECTEDCUSTOMERNAME 2
press ?PROCEED
expect message "A billing for $110.00 was created"
answer 1
window "Accounts Receivable Invoices"
close
window "Auto Billing Job Selection"
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << "\n" << run.trace();
  OPEN(ARINVB);
  EXPECT_EQ(RECORDS(ARINVB), 1);
  SET(ARINVB);
  NEXT(ARINVB);
  EXPECT_EQ(ARIB.CustomerID, 5u);
  CLOSE(ARINVB);
}

}  // namespace
}  // namespace kv::testing
