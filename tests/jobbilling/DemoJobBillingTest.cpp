// The demo company's job billing: its cost-plus job bills its posted costs
// of every type as the billing methods say, and its timesheets bill three
// customers.
#include <gtest/gtest.h>

#include "jobbilling/AutoBilling.h"
#include "jobbilling/TimeBilling.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"
#include "tests/data/DataFixture.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

class DemoJobBillingTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    testsupport::CopyDemoCompany(folder);
  }
};

TEST_F(DemoJobBillingTest, TheCostPlusJobBillsEveryTypeByItsMethod) {
  OPEN(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = "100100";
  GET(JCHEADER, JCH.KEYJOBID);
  ASSERT_EQ(ERRORCODE(), 0);
  JobBillingHandOff limits;
  ToggleTag(limits.AutoJobTagQue, JCH.RecordID);
  CLOSE(JCHEADER);
  AutoBillingOptions options;
  options.batchID = 1;
  options.invoiceNumber = "100100";
  options.today = DATE(1, 31, 2025);
  AutoBillingResult result = RunAutoBilling(options, limits);
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.created.size(), 1u);
  EXPECT_EQ(result.created[0].IQAMOUNT, money("7398.25"));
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

}  // namespace
}  // namespace kv::testing
