// What a new receipt leaves when its form never closes (the program ends
// with the form open, or dies): the receipts list's repair takes it away
// when it next opens, and no later receipt takes it over; a receipt being
// entered meanwhile is left alone. Afterwards the company is consistent:
// no receipt without its customer, no link or invoice mark of a receipt
// that is not on file, and the balances what the open documents give.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "customers/RecalculateARBalances.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

// Applying 500.00 of customer 37 on batch 41 (full distribution) pays
// MV-4101 300.00 and MV-4102 200.00; the script then ends with the form
// open, and closing it asks first.
const std::string applyAndStop =
    "fetch ARBATCHR KEYBATCHID \"41\"\n"
    "global GLO:CONFIRMCANCEL \"1\"\n"
    "type ?ENTEREDCUSTOMER \"37\"\n"
    "type ?ARRB:AMOUNT \"500.00\"\n";

class ReceiptsLeftBehindTest : public ReceiptBatchTest {
protected:
  std::set<std::string> column(const std::string& label, const std::string& name) {
    std::vector<std::string> values = DumpColumn(dump(label), name);
    return {values.begin(), values.end()};
  }

  // The receipts of `customer`, and the invoices a receipt's links pay.
  std::vector<std::string> receiptsOf(const std::string& customer) {
    std::string rows = dump("ARRCPTB");
    std::vector<std::string> numbers = DumpColumn(rows, "ReceiptNumber"), customers = DumpColumn(rows, "CUSTOMERID");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (customers[i] == customer) found.push_back(numbers[i]);
    }
    return found;
  }
  std::vector<std::string> linksOf(const std::string& receipt) {
    std::string rows = dump("ARINVREB");
    std::vector<std::string> receipts = DumpColumn(rows, "ReceiptNumber"), invoices = DumpColumn(rows, "InvoiceID");
    std::vector<std::string> links;
    for (std::size_t i = 0; i < receipts.size(); ++i) {
      if (receipts[i] == receipt) links.push_back(invoices[i]);
    }
    return links;
  }

  // The invoice receipts without a customer: never saved.
  std::vector<std::string> receiptsWithoutCustomer() {
    std::string receipts = dump("ARRCPTB");
    std::vector<std::string> customers = DumpColumn(receipts, "CUSTOMERID"), misc = DumpColumn(receipts, "MISCRECEIPT"),
                             numbers = DumpColumn(receipts, "ReceiptNumber");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (customers[i] == "0" && misc[i] == "0") found.push_back(numbers[i]);
    }
    return found;
  }

  // Every receipt has its customer or is miscellaneous; every link and
  // invoice mark names a receipt on file (an invoice mark may name a posted
  // receipt being reconciled); MV-4101 and MV-4102 are free again; and the
  // balances are what recalculating them from the open documents gives.
  void expectConsistent() {
    EXPECT_EQ(receiptsWithoutCustomer(), std::vector<std::string>{});
    std::set<std::string> unposted = column("ARRCPTB", "ReceiptNumber");
    for (const std::string& receipt : column("ARINVREB", "ReceiptNumber")) {
      EXPECT_TRUE(unposted.count(receipt)) << "a link of receipt " << receipt << ", which is not on file";
    }
    std::set<std::string> owners = unposted;
    for (const std::string& posted : column("ARRCPT", "ReceiptNumber")) owners.insert(posted);
    for (const std::string& receipt : column("ARINV", "CurrentReceipt")) {
      EXPECT_TRUE(receipt == "0" || owners.count(receipt)) << "an invoice held by receipt " << receipt;
    }
    for (const char* invoice : {"4101", "4102"}) {
      EXPECT_EQ(field("ARINV", "InvoiceID", invoice, "CurrentReceipt"), "0") << invoice;
      EXPECT_EQ(field("ARINV", "InvoiceID", invoice, "PendingPayments"), "0.00") << invoice;
    }
    const std::string balance = field("ARCUST", "CustomerID", "37", "CurrentBalance");
    CloseIdleConnections();
    BalanceRecalculation recalculated = RecalculateARBalances();
    ASSERT_TRUE(recalculated.completed) << recalculated.failure;
    EXPECT_EQ(field("ARCUST", "CustomerID", "37", "CurrentBalance"), balance);
  }

  // A new receipt of customer 5 for nothing, saved on batch 41: it must
  // hold no link.
  void expectNextReceiptHoldsNothing() {
    std::vector<std::string> before = receiptsOf("5");
    Run next = run("UpdateARRecpt", 1,
                   "fetch ARBATCHR KEYBATCHID \"41\"\n"
                   "type ?ENTEREDCUSTOMER \"5\"\n"
                   "press ?OK\n"
                   "expect closed 1\n");
    ASSERT_EQ(next.result.status, 0) << next.result.failure;
    std::vector<std::string> after = receiptsOf("5");
    ASSERT_EQ(after.size(), before.size() + 1);
    for (const std::string& receipt : after) {
      if (std::find(before.begin(), before.end(), receipt) != before.end()) continue;
      EXPECT_TRUE(linksOf(receipt).empty()) << "receipt " << receipt;
    }
  }
};

TEST_F(ReceiptsLeftBehindTest, AFormLeftOpenWhenTheRunEndsLeavesNothingForTheNextReceipt) {
  CloseIdleConnections();
  Run left = run("UpdateARRecpt", 1, applyAndStop);
  ASSERT_NE(left.result.status, 0) << "the run was to end with the form open";
  // The receipt was never saved, but its links stayed behind.
  EXPECT_EQ(linksOf("70004").size(), 2u);
  Run list = openList("");
  ASSERT_EQ(list.result.status, 0) << list.result.failure;
  expectConsistent();
  expectNextReceiptHoldsNothing();
}

// A driver that ends the process at once, as a crash or kill -9 would, when
// the form shows its first message box.
struct DyingDriver : ScriptedDriver {
  using ScriptedDriver::ScriptedDriver;
  int message(const MessageRequest&) override {
    ::kill(::getpid(), SIGKILL);
    return 0;
  }
};

TEST_F(ReceiptsLeftBehindTest, AReceiptFormKilledAfterApplyingLeavesNothingToPost) {
  CloseIdleConnections();
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // The procedure runs on a fresh thread, with none of the parent's connections.
    Script script = ParseScript(applyAndStop);
    DyingDriver driver(script, ReadNamedValue);
    UiSession session(driver);
    RunProcedureOnThread(*ProcedureRegistry::instance().find("UpdateARRecpt"), 1, session, &script, &driver);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the receipt form was to be killed";
  // It left a receipt without a customer holding the two links.
  ASSERT_EQ(receiptsWithoutCustomer(), std::vector<std::string>{"70004"});
  EXPECT_EQ(linksOf("70004").size(), 2u);
  addNoteAndAttachment(70004, "Remittance advice");
  Run list = openList("");
  ASSERT_EQ(list.result.status, 0) << list.result.failure;
  expectConsistent();
  // Its note and attachment went with it.
  EXPECT_EQ(column("NOTES", "EntityID").count("70004"), 0u);
  EXPECT_EQ(column("IMAGES", "NUMERICID").count("70004"), 0u);
  expectNextReceiptHoldsNothing();
}

// The form of another station (here: this thread) holds its new receipt's
// number while the list opens: its receipt, link and mark stay.
TEST_F(ReceiptsLeftBehindTest, AReceiptBeingEnteredElsewhereIsLeftAlone) {
  OPEN(ARRCPTB);
  CLEAR(ARRCPTB);
  ARRB.BATCHID = 41;
  ASSERT_TRUE(ReserveAutoNumber(ARRCPTB)) << ERROR();
  const std::string number = std::to_string(ARRB.ReceiptNumber);
  addLink(ARRB.ReceiptNumber, 9001, 1, "300.00");
  holdInvoice(9001, ARRB.ReceiptNumber, "300.00", "0.00");
  Run list = openList("");
  EXPECT_EQ(list.result.status, 0) << list.result.failure;
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", number, "BATCHID"), "41");
  EXPECT_EQ(linksOf(number), std::vector<std::string>{"9001"});
  EXPECT_EQ(field("ARINV", "InvoiceID", "9001", "CurrentReceipt"), number);
  ReleaseAutoNumber(ARRCPTB);
  CLOSE(ARRCPTB);
}

}  // namespace
}  // namespace kv
