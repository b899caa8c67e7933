// The receipt flows, killed at every write and commit
// (tests/support/KillPoints.h): each holds all or nothing, and run again
// after the kill ends as it would have. A flow plugs in as a row of the
// table below.
#include <gtest/gtest.h>

#include <unistd.h>

#include <iostream>

#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::FlowStep;
using testsupport::KillReport;
using testsupport::MoneyFlow;

// What the user does when the program has started again: the receipts list,
// whose start repairs the marks a receipt left on the invoices it paid.
const FlowStep openReceiptsList{"BrowseARRecpt", "window \"Receipts Entry\"\npress ?CLOSE\n"};

// A receipt of 500.00 from customer 37 in batch 41, spread over the
// customer's open invoices MV-4101 and MV-4102.
MoneyFlow receiptEntry() {
  MoneyFlow flow;
  flow.name = "receipt entry";
  flow.run = {"UpdateARRecpt",
              "fetch ARBATCHR KEYBATCHID \"41\"\nwindow \"Adding a Receipt in Batch (41)\"\n"
              "type ?ENTEREDCUSTOMER \"37\"\ntype ?ARRB:AMOUNT \"500.00\"\npress ?OK\nexpect closed 1\n",
              1};
  flow.restart = {openReceiptsList};
  flow.files = {"ARRCPTB", "ARINVREB", "ARINV", "ARCUST"};
  return flow;
}

// The first receipt batch of the list posted, on a day of the open period
// March 2026: its receipts move to the posted files and their money onto
// the invoices and customers.
MoneyFlow receiptPosting() {
  MoneyFlow flow;
  flow.name = "receipt posting";
  flow.today = "2026-03-16";
  flow.run = {"BrowseARRecpt", "window \"Receipts Entry\"\nselect ?BROWSE:4 1\npress ?POSTBUTTON\npress ?CLOSE\n"};
  flow.restart = {openReceiptsList};
  flow.files = {"ARRCPTB", "ARINVREB", "ARRCPT", "ARINVREC", "ARINV", "ARCUST", "ARBATCHR"};
  return flow;
}

class ReceiptFlowsKill : public ::testing::TestWithParam<MoneyFlow (*)()> {
protected:
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv-kill-receipts-" + std::to_string(::getpid()));
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_P(ReceiptFlowsKill, EveryKillPointHoldsAllOrNothingAndARerunEndsAsTheRun) {
  MoneyFlow flow = GetParam()();
  KillReport report = testsupport::RunKillHarness(flow, folder);
  ASSERT_TRUE(report.failure.empty()) << report.failures();
  EXPECT_GT(report.points.size(), 1u);
  EXPECT_EQ(report.held(), static_cast<int>(report.points.size())) << report.failures();
  std::cout << "[ kill points ] " << flow.name << ": " << report.held() << " of " << report.points.size()
            << " held\n";
}

INSTANTIATE_TEST_SUITE_P(Flows, ReceiptFlowsKill, ::testing::Values(&receiptEntry, &receiptPosting));

}  // namespace
}  // namespace kv
