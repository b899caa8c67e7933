// The receipt flows, killed at every write and commit
// (tests/support/KillPoints.h): each holds all or nothing, and run again
// after the kill ends as it would have. A flow plugs in as a row of the
// table below.
#include <gtest/gtest.h>

#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::FlowStep;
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

class ReceiptFlowsKill : public ::testing::TestWithParam<testsupport::MoneyFlowRow> {};

TEST_P(ReceiptFlowsKill, EveryKillPointHoldsAllOrNothingAndARerunEndsAsTheRun) {
  testsupport::ExpectEveryKillPointHolds(GetParam()());
}

INSTANTIATE_TEST_SUITE_P(Flows, ReceiptFlowsKill, ::testing::Values(&receiptEntry, &receiptPosting));

}  // namespace
}  // namespace kv
