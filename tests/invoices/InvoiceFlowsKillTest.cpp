// The invoice flows where money moves, killed at every write and commit
// (tests/support/KillPoints.h): each holds all or nothing, and run again
// after the kill ends as it would have. A flow plugs in as a row of the
// table below.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/KillPoints.h"
#include "tests/support/OtherStation.h"

namespace kv::testing {
namespace {

using testsupport::FlowStep;
using testsupport::KillReport;
using testsupport::MoneyFlow;

// What the user does when the program has started again: the batch list,
// whose opening removes an invoice that a program left unsaved.
const FlowStep openBatchList{"BrowseARBatch", "close\n"};

// A new invoice of customer 9 in batch 1: freight, two lines and a line
// relieving two units of rebar from the yard, saved with the company's
// next number.
MoneyFlow invoiceEntry() {
  std::vector<TestLine> lines = {{"Anchor bolts", "2", "50.00", 1, "REB-4-20", "YARD", "R-01"},
                                 {"Delivered Tuesday", nullptr, nullptr},
                                 {"Bolt caps", "1", "20.00", 0}};
  MoneyFlow flow;
  flow.name = "invoice entry";
  flow.prepare = [](const std::filesystem::path& data) { OtherStation(data).exec("UPDATE ARBATCH SET REINSERT = 0"); };
  flow.run = {"UpdateARInv",
              "fetch ARBATCH KEYBATCHID \"1\"\nwindow \"Adding a Trade Invoice\"\ntype ?ENTEREDCUSTOMER \"9\"\n"
              "type ?ARIB:FREIGHT \"10.00\"\n" +
                  pasteLines(lines) + "press ?OK\nexpect closed 1\n",
              1};
  flow.restart = {openBatchList};
  flow.files = {"ARINVB", "ARDETB", "SYSTEMS", "INITEM", "INMASTER"};
  return flow;
}

class InvoiceFlowsKill : public ::testing::TestWithParam<MoneyFlow (*)()> {
protected:
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv-kill-" + std::to_string(::getpid()));
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_P(InvoiceFlowsKill, EveryKillPointHoldsAllOrNothingAndARerunEndsAsTheRun) {
  MoneyFlow flow = GetParam()();
  KillReport report = testsupport::RunKillHarness(flow, folder);
  ASSERT_TRUE(report.failure.empty()) << report.failures();
  EXPECT_GT(report.points.size(), 1u);
  EXPECT_EQ(report.held(), static_cast<int>(report.points.size())) << report.failures();
  std::cout << "[ kill points ] " << flow.name << ": " << report.held() << " of " << report.points.size()
            << " held\n";
}

INSTANTIATE_TEST_SUITE_P(Flows, InvoiceFlowsKill, ::testing::Values(&invoiceEntry));

// What the harness takes at a point is what a program killed there by
// SIGKILL leaves: at a line's write in the middle of the entry, and at the
// commit of the save.
TEST(KillHarness, WhatItTakesAtAPointIsWhatAKillThereLeaves) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kv-killed-" + std::to_string(::getpid()));
  for (int point : {8, 16}) {
    testsupport::KilledAndTaken compared = testsupport::TakenAsAKillLeaves(invoiceEntry(), folder, point);
    ASSERT_TRUE(compared.reached) << "point " << point;
    EXPECT_EQ(compared.killed, compared.taken) << "point " << point;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kv::testing
