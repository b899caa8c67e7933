// The job billing runs, killed at every write and commit
// (tests/support/KillPoints.h): each holds all or nothing, and run again
// after the kill ends as it would have. A flow plugs in as a row of the
// table below.
#include <gtest/gtest.h>

#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::FlowStep;
using testsupport::MoneyFlow;

const FlowStep openBatchList{"BrowseARBatch", "close\n"};

// The demo's unbilled timesheets of customers 5, 9 and 12 billed from the
// time billing window, numbered from the company's counter.
MoneyFlow timeBilling() {
  MoneyFlow flow;
  flow.name = "time billing";
  flow.run = {"GenerateTimeBilling",
              "window \"Time Billing\"\npress ?INVOICENUMBERTYPE:RADIO2\npress ?DASTAGALL\npress ?PROCEED\n"
              "expect message \"Billings for the following customers were created\"\nanswer 1\n"
              "window \"Accounts Receivable Invoices\"\nclose\nwindow \"Time Billing\"\npress ?CLOSE\n"};
  flow.restart = {openBatchList};
  flow.files = {"ARINVB", "ARDETB", "SYSTEMS", "PRDETAIL"};
  return flow;
}

// The demo's cost-plus job 100100 billed from the automatic billing window.
MoneyFlow autoBilling() {
  MoneyFlow flow;
  flow.name = "automatic billing";
  flow.run = {"BrowseAutoJob",
              "window \"Auto Billing Job Selection\"\nselect ?BROWSE:1 1\npress ?DASTAG\npress ?PROCEED\n"
              "window \"Create Automatic Job Billings\"\npress ?INVOICENUMBERTYPE:RADIO2\npress ?OKBUTTON\n"
              "expect message \"A billing for\"\nanswer 1\nwindow \"Accounts Receivable Invoices\"\nclose\n"
              "window \"Auto Billing Job Selection\"\npress ?CLOSE\n"};
  flow.restart = {openBatchList};
  flow.files = {"ARINVB", "ARDETB", "SYSTEMS", "JCCOST", "APDETAIL", "PRDETAIL", "JCHEADER"};
  return flow;
}

class JobBillingFlowsKill : public ::testing::TestWithParam<testsupport::MoneyFlowRow> {};

TEST_P(JobBillingFlowsKill, EveryKillPointHoldsAllOrNothingAndARerunEndsAsTheRun) {
  testsupport::ExpectEveryKillPointHolds(GetParam()());
}

INSTANTIATE_TEST_SUITE_P(Flows, JobBillingFlowsKill, ::testing::Values(&timeBilling, &autoBilling));

}  // namespace
}  // namespace kv
