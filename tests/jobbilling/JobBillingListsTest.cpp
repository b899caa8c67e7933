// The three tagging lists of job billing on more rows than a page shows and
// than the data layer reads at once: each holds a page read by key, reaches
// its last rows, and its tags, tag view, count and search reach every row,
// shown or not.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "JobBillingFixture.h"
#include "platform/data/FileState.h"
#include "platform/runtime/Globals.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

// More rows than the data layer reads together, so that every list runs
// past its first turn of reading.
constexpr int Many = static_cast<int>(RecordsReadTogether) + 88;

std::string numbered(const char* prefix, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%04d", prefix, n);
  return text;
}

class JobBillingListsTest : public JobBillingFixture {
protected:
  void SetUp() override {
    JobBillingFixture::SetUp();
    INIPATH = folder.string();
    GLO.RECORDCOUNTS = 1;
  }
  void TearDown() override {
    GLO.RECORDCOUNTS = 0;
    INIPATH = "";
    JobBillingFixture::TearDown();
  }
};

// The job list shows a page of jobs by key; the last page ends with the
// last job; a tag on the last page, the tag view and Rev tags reach jobs
// no page shows; the locator finds a job by its ID.
TEST_F(JobBillingListsTest, TheJobListPagesByKeyAndItsTagsReachEveryJob) {
  addCustomer(5, "Zenith Builders");
  for (int i = 1; i <= Many; ++i) addJob(numbered("J", i).c_str(), 5);
  closeForTheWindow();
  const std::string last = numbered("J", Many), beforeLast = numbered("J", Many - 1);
  const std::string count = std::to_string(Many) + " Records", lessOne = std::to_string(Many - 1) + " Records";
  testsupport::RecordedRun run = testsupport::RunRecorded("BrowseAutoJob", 0, R"S(
window "Auto Billing Job Selection"
expect field ?LOC:RECORDCOUNTDISPLAY ")S" + count + R"S("
expect rows ?BROWSE:1 23
expect row ?BROWSE:1 23 "J0023"
focus ?BROWSE:1
key End
expect rows ?BROWSE:1 23
expect row ?BROWSE:1 23 ")S" + last + R"S("
key Space
press ?DASSHOWTAG
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 ")S" + last + R"S("
press ?DASSHOWTAG
expect field ?LOC:RECORDCOUNTDISPLAY ")S" + lessOne + R"S("
press ?DASSHOWTAG
press ?DASREVTAG
press ?DASSHOWTAG
expect field ?LOC:RECORDCOUNTDISPLAY ")S" + lessOne + R"S("
focus ?BROWSE:1
key End
expect row ?BROWSE:1 23 ")S" + beforeLast + R"S("
type ?LOCATOR "J0300"
expect row ?BROWSE:1 1 "J0300"
expect row ?BROWSE:1 2 "J0301"
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << "\n" << run.trace();
}

// The customer list of time billing pages by customer ID; Tag All tags
// every customer the filter lets through, also those no page shows.
TEST_F(JobBillingListsTest, TheCustomerListPagesByKeyAndTagAllReachesEveryCustomer) {
  for (int i = 1; i <= Many; ++i) addCustomer(static_cast<ULONG>(i), numbered("Customer ", i).c_str());
  closeForTheWindow();
  const std::string last = numbered("Customer ", Many);
  testsupport::RecordedRun run = testsupport::RunRecorded("GenerateTimeBilling", 0, R"S(
window "Time Billing"
expect rows ?LIST 0
uncheck ?SHOWUNBILLED
expect rows ?LIST 23
expect row ?LIST 1 "Customer 0001"
focus ?LIST
key End
expect row ?LIST 23 ")S" + last + R"S("
press ?DASTAGALL
press ?DASSHOWTAG
focus ?LIST
key End
expect rows ?LIST 23
expect row ?LIST 23 ")S" + last + R"S("
press ?DASSHOWTAG
expect rows ?LIST 0
press ?DASREVTAG
expect rows ?LIST 23
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << "\n" << run.trace();
}

// A cost's unit cost is its amount over its quantity, which a column of
// 9 whole digits may not hold: at the limit it is shown, past it the
// column is left blank and the list opens all the same.
TEST_F(JobBillingListsTest, AUnitCostPastItsColumnIsLeftBlank) {
  addMaterialJob();
  addCost("J100", "200", 'M', "999999999.99", "1");
  addCost("J100", "200", 'M', "999999999.99", "0.50");
  closeForTheWindow();
  testsupport::RecordedRun run = testsupport::RunRecorded("EditBillingTransactions", 0, R"S(
global JOBFIELD "J100"
window "Billable Transactions for Job J100"
expect rows ?LIST 2
expect row ?LIST 1 "1.00		999,999,999.9900	999,999,999.99"
expect row ?LIST 2 "0.50			999,999,999.99"
press ?CANCEL
expect message "Are you sure|you want to cancel?"
answer 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << "\n" << run.trace();
}

// The billed-marks editor pages a job's costs by the job key: a mark set
// on the last page is saved, the marks read past the first page stay, and
// the count covers every cost.
TEST_F(JobBillingListsTest, TheMarksListPagesByKeyAndSavesAMarkPastTheFirstPage) {
  addMaterialJob();
  std::vector<ULONG> costs;
  for (int i = 1; i <= Many; ++i) {
    costs.push_back(addCost("J100", "200", 'M', "1.00", "1", [&] { GLT.BILLED = i <= 3 ? 1 : 0; }));
  }
  closeForTheWindow();
  testsupport::RecordedRun run = testsupport::RunRecorded("EditBillingTransactions", 0, R"S(
global JOBFIELD "J100"
window "Billable Transactions for Job J100"
expect field ?LOC:RECORDCOUNTDISPLAY ")S" + std::to_string(Many) + R"S( Records"
expect rows ?LIST 28
focus ?LIST
key End
expect rows ?LIST 28
key Space
press ?DASSHOWTAG
expect rows ?LIST 4
press ?OK
expect message "Are you sure you want to save and exit?"
answer 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << "\n" << run.trace();
  OPEN(GLTRANS);
  int marked = 0;
  for (ULONG id : costs) {
    read(GLTRANS, GLT.KEYRECORDID, [&] { GLT.RECORDID = id; });
    if (GLT.BILLED != 0) ++marked;
  }
  read(GLTRANS, GLT.KEYRECORDID, [&] { GLT.RECORDID = costs.back(); });
  EXPECT_EQ(GLT.BILLED, 1);
  EXPECT_EQ(marked, 4);
  CLOSE(GLTRANS);
}

}  // namespace
}  // namespace kv::testing
