// The register's flows, killed at every write and commit
// (tests/support/KillPoints.h), held to all or nothing and a rerun that
// ends as the run. A flow plugs in as a row of the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/support/InProcessDump.h"
#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::FlowStep;
using testsupport::MoneyFlow;

// What the cashier does when the program has started again: the register
// transactions list, opened and closed.
const FlowStep openRegisterList{"BrowseCSBatch", "close\n"};

// The sales of the will-call counter that a program killed in the sale
// screen left open on it with lines: the counter's start keeps each as a
// suspended sale and says so.
bool holdsAnUnfinishedSale(const std::filesystem::path& data) {
  testsupport::ProgramRun open = testsupport::DumpInProcess(
      {"CSHEADB", "--data", data.string(), "--where", "BATCHID = 2 AND Suspended = 2"});
  std::istringstream rows(open.out);
  std::string row;
  std::getline(rows, row);
  while (std::getline(rows, row)) {
    const std::string sale = row.substr(0, row.find('\t'));
    testsupport::ProgramRun lines =
        testsupport::DumpInProcess({"CSDETB", "--data", data.string(), "--where", "HeaderID = " + sale});
    if (std::count(lines.out.begin(), lines.out.end(), '\n') > 1) return true;
  }
  return false;
}

// What the cashier does when the program has started again: the sale
// screen of the will-call counter opened, and closed with no sale rung up,
// after the message about a sale kept when there was one.
const FlowStep openWillCallCounter{
    "UpdateCSHeader", "", 1, "ADM", [](const std::filesystem::path& data) {
      std::string script = "fetch CSBATCH KEYBATCHID \"2\"\n";
      if (holdsAnUnfinishedSale(data))
        script += "expect message \"was kept as a suspended sale\"\nanswer 1\n";
      return script + "close\n";
    }};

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
  flow.restart = {openWillCallCounter};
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

INSTANTIATE_TEST_SUITE_P(Flows, RegisterFlowsKill, ::testing::Values(&registerSale, &registerVoid));

}  // namespace
}  // namespace kv
