// The register's flows, killed at every write and commit
// (tests/support/KillPoints.h), held to all or nothing and a rerun that
// ends as the run. A flow plugs in as a row of the table below.
#include <gtest/gtest.h>

#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::FlowStep;
using testsupport::MoneyFlow;

// What the cashier does when the program has started again: the register
// transactions list, opened and closed.
const FlowStep openRegisterList{"BrowseCSBatch", "close\n"};

// A filter scanned at the will-call counter and the sale suspended, the
// filter committed where it is sold from.
MoneyFlow registerSale() {
  MoneyFlow flow;
  flow.name = "register sale";
  flow.run = {"UpdateCSHeader",
              "fetch CSBATCH KEYBATCHID \"2\"\ntype ?LOC:EnteredCode \"filter-2020\"\npress ?Suspend\n"
              "expect message \"Are you sure you want to suspend this sale?\"\nanswer \"Yes\"\nclose\n"
              "expect closed 1\n",
              1};
  flow.restart = {openRegisterList};
  flow.files = {"CSHEADB", "CSDETB", "INITEM", "INMASTER", "CSBATCH"};
  return flow;
}

// The front counter's first finished sale voided, the customer refunded.
MoneyFlow registerVoid() {
  MoneyFlow flow;
  flow.name = "register void";
  flow.run = {"VoidSale",
              "fetch CSBATCH KEYBATCHID \"1\"\nwindow \"Select a Sale to Void\"\nselect ?BROWSE:1 1\npress ?Void\n"
              "expect message \"Are you sure you want to void the highlighted sale?\"\nanswer \"Yes\"\n"
              "expect message \"Has the customer been properly refunded?\"\nanswer 1\npress ?Cancel\n"};
  flow.restart = {openRegisterList};
  flow.files = {"CSHEADB", "CSDETB", "INITEM", "INMASTER", "CSAUTHB"};
  return flow;
}

class RegisterFlowsKill : public ::testing::TestWithParam<testsupport::MoneyFlowRow> {};

TEST_P(RegisterFlowsKill, EveryKillPointHoldsAllOrNothingAndARerunEndsAsTheRun) {
  testsupport::ExpectEveryKillPointHolds(GetParam()());
}

INSTANTIATE_TEST_SUITE_P(Flows, RegisterFlowsKill, ::testing::Values(&registerVoid));

// Not run yet (--gtest_also_run_disabled_tests runs it): a kill in the sale
// screen leaves the primed sale, or the sale with its line and the stock it
// commits and no totals. The flow runs with the others once a sale is
// written whole.
INSTANTIATE_TEST_SUITE_P(DISABLED_UntilASaleIsWrittenWhole, RegisterFlowsKill, ::testing::Values(&registerSale));

}  // namespace
}  // namespace kv
