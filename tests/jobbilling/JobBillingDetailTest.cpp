// The pricing preview prices a dragged cost as the billing run does: the
// employee's charge rate under method 5, the cost itself when its code has
// no billing code.
#include <gtest/gtest.h>

#include "JobBillingFixture.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

using testsupport::money;

class JobBillingDetailTest : public JobBillingFixture {};

TEST_F(JobBillingDetailTest, ADraggedCostShowsWhatTheRunWouldBillIt) {
  addCustomer(5, "Zenith Builders");
  addJob("J100", 5);
  addNumbered(JCPHASE, [] {
    JCP.JOBID = "J100";
    JCP.PHASENUMBER = "10";
    JCP.LaborFlag = 5;
  });
  const ULONG phase = JCP.RECORDID;
  addNumbered(JCBILLCODE, [&] {
    JCB.JobID = "J100";
    JCB.CostCode = "300       L   ";
    JCB.JCPRecord = phase;
  });
  add(PREMP, [] {
    PRE.EmployeeID = 7;
    PRE.ChargeRate = money("40.00");
  });
  addCost("J100", "300", 'L', "50.00", "2", [] { GLT.EmployeeID = 7; });
  addCost("J100", "400", 'M', "30.00");
  addCost("J100", "400", 'M', "99.00", "1", [] { GLT.BILLED = 1; });
  closeForTheWindow();
  testsupport::RecordedRun run = testsupport::RunRecorded("JobBillingDetail", 0, R"S(
global JOBFIELD "J100"
window "Caption"
expect rows ?DISPLAYQLIST 2
select ?DISPLAYQLIST 1
drag ?DISPLAYQLIST ?BILLINGQLIST 1
expect rows ?DISPLAYQLIST 1
expect row ?BILLINGQLIST 1 "50.00	30.00	80.00"
select ?DISPLAYQLIST 1
drag ?DISPLAYQLIST ?BILLINGQLIST 1
expect row ?BILLINGQLIST 2 "30.00	0.00	30.00"
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
}

}  // namespace
}  // namespace kv::testing
