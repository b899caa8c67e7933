// The list of posted receipts to reconcile: its order and headings, the
// refund confirmation with its GL batch, the posting question, the marks
// that closing the window takes off, and the read-only refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/ViewManager.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "receipts/posted/ReconcileListBrowse.h"
#include "receipts/posted/ReconcileListOrder.h"
#include "tests/receipts/posted/PostedReceiptsFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

TEST(ReconcileListOrder, HeadingClicksSortAndMarkTheHeadings) {
  struct Click {
    int column;
    bool shift;
    std::vector<ReconcileSortColumn> sorts;  // none: the receipt number's key order
    bool descending;                         // the order's direction
    const char* heading;                     // the clicked column's heading after the click
  };
  // Clicks in turn on one list.
  const Click clicks[] = {
      {7, false, {{7, false}}, false, "Amount[+]"},
      {7, false, {{7, true}}, true, "Amount[-]"},
      {3, false, {{3, false}, {6, false}}, false, "Cust ID[+]"},  // customer, then receipt date
      {3, false, {{3, true}, {6, false}}, true, "Cust ID[-]"},    // the date stays ascending
      {5, false, {{5, false}, {6, false}}, false, "Job ID[+]"},
      {6, false, {{6, false}}, false, "Receipt Date[+]"},
      {2, false, {}, false, "Receipt #[+]"},
      {2, false, {}, true, "Receipt #[-]"},  // the key read backwards
      {4, true, {}, false, "Name"},          // Shift: back to the receipt number
  };
  ReconcileListOrder order = ReconcileListOrderAtOpening(false);
  for (const Click& c : clicks) {
    ASSERT_TRUE(ClickReconcileHeading(order, c.column, c.shift)) << c.heading;
    EXPECT_EQ(ReconcileSortColumns(order), c.sorts) << c.heading;
    EXPECT_EQ(order.descending, c.descending) << c.heading;
    EXPECT_EQ(order.headings[c.column - 1], c.heading);
    int marked = 0;
    for (const std::string& heading : order.headings) marked += heading.ends_with("]") ? 1 : 0;
    EXPECT_EQ(marked, c.shift ? 0 : 1) << c.heading;
  }
}

TEST(ReconcileListOrder, TheMarkColumnAndABlankJobHeadingSortNothing) {
  ReconcileListOrder order = ReconcileListOrderAtOpening(false);
  EXPECT_FALSE(ClickReconcileHeading(order, 1, false));
  ReconcileListOrder generic = ReconcileListOrderAtOpening(true);
  EXPECT_EQ(generic.headings[4], "");
  EXPECT_FALSE(ClickReconcileHeading(generic, 5, false));
  ASSERT_TRUE(ClickReconcileHeading(generic, 2, false));
  EXPECT_EQ(generic.headings[4], "") << "a click elsewhere leaves the blank heading blank";
  ASSERT_TRUE(ClickReconcileHeading(generic, 5, true));
  EXPECT_EQ(generic.headings[4], "");
}

class ReconcileBrowseTest : public PostedReconciliationTest {
protected:
  // The list's row of the receipt, from 1, as the window lists it.
  static int rowNumber(ULONG receipt) {
    std::vector<ReconcileRow> rows = UnreconciledPostedReceipts();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].receipt == receipt) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "receipt " << receipt << " is not listed";
    return 0;
  }
  static std::string select(ULONG receipt) {
    return "window \"Reconcile Posted Receipts\"\nselect ?RECEIPTLIST " + std::to_string(rowNumber(receipt)) + "\n";
  }
  static ARRCPTRecord receipt(ULONG number) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return ARR;
  }
  static std::string refundTo(const char* batchSteps) {
    return std::string("press ?REFUND\nwindow \"Select a General Ledger Transaction Batch\"\n") + batchSteps +
           "press ?PROCEED\nwindow \"Reconcile Posted Receipts\"\n";
  }
};

TEST_F(ReconcileBrowseTest, AMarkedRefundThenClosingWritesNothing) {
  addReceipt(95101, "300.00", "J-100", "50.00");
  int row = rowNumber(95101);
  Run r = run("ReconcileBrowse", 0,
              select(95101) + "expect row ?RECEIPTLIST " + std::to_string(row) + " \"~Checkoff.ico\t95101\"\n" +
                  "expect row ?RECEIPTLIST " + std::to_string(row) + " \"300.00\"\n" + refundTo("") +
                  "expect row ?RECEIPTLIST " + std::to_string(row) + " \"~INCheck.ico\t95101\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(Decimal(receipt(95101).REFUNDAMOUNT).isZero());
  EXPECT_FALSE(groupOf(95101));
}

// The batch typed that no batch has opens the pick list; the refund posted
// goes to the batch picked there, with its check and lines, and the row
// leaves the list.
TEST_F(ReconcileBrowseTest, ARefundPostedAfterTheQuestionWritesItsCheckToTheBatchPicked) {
  addReceipt(95102, "300.00", "J-100", "50.00");
  Run r = run("ReconcileBrowse", 0,
              select(95102) +
                  refundTo("type ?REFUNDGLBATCHID \"3\"\nwindow \"Select a GLTransaction Batch\"\nselect ?BROWSE:1 2\n"
                           "press ?SELECT:2\nwindow \"Select a General Ledger Transaction Batch\"\n") +
                  "press ?POST\nwindow \"Posting Control\"\npress ?PROCEED\n"
                  "expect message \"permanently\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(groupOf(95102));
  EXPECT_EQ(CLIP(GLTG.BatchID.view()), "5");
  EXPECT_EQ(Decimal(GLTG.CheckAmount), money("300.00"));
  ARRCPTRecord posted = receipt(95102);
  EXPECT_EQ(Decimal(posted.REFUNDAMOUNT), money("300.00"));
  EXPECT_EQ(Decimal(posted.REFUNDRETENTION), money("50.00"));
  EXPECT_EQ(posted.REFUNDGLBATCH, 5u);
  std::vector<ReconcileRow> left = UnreconciledPostedReceipts();
  EXPECT_EQ(rowOf(left, 95102), nullptr);
}

TEST_F(ReconcileBrowseTest, CancelInPostingControlKeepsTheMarksAndWritesNothing) {
  addReceipt(95103, "120.00");
  int row = rowNumber(95103);
  Run r = run("ReconcileBrowse", 0,
              select(95103) + refundTo("") + "press ?POST\nwindow \"Posting Control\"\npress ?CANCEL\n" +
                  "window \"Reconcile Posted Receipts\"\nexpect row ?RECEIPTLIST " + std::to_string(row) +
                  " \"~INCheck.ico\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(groupOf(95103));
  EXPECT_TRUE(Decimal(receipt(95103).REFUNDAMOUNT).isZero());
}

// A receipt the reconcile form left in process shows marked; it cannot be
// refunded before its tag is cleared, and closing the window takes its
// pending application off.
TEST_F(ReconcileBrowseTest, APendingReconciliationIsMarkedRefusesARefundAndIsTakenOffAtClosing) {
  addReceipt(95104, "500.00");
  addOpenInvoice(98901, "300.00");
  applyPending(95104, 98901, "300.00");
  int row = rowNumber(95104);
  Run r = run("ReconcileBrowse", 0,
              select(95104) + "expect row ?RECEIPTLIST " + std::to_string(row) + " \"~Checkon.ico\t95104\"\n" +
                  "expect row ?RECEIPTLIST " + std::to_string(row) + " \"500.00\"\n" +
                  "press ?REFUND\nexpect message \"clear the existing reconciliation tag\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(ReceiptHasPendingApplications(95104));
  ARINVRecord after = invoice(98901);
  EXPECT_EQ(after.CurrentReceipt, 0u);
  EXPECT_TRUE(Decimal(after.PendingPayments).isZero());
  EXPECT_TRUE(Decimal(after.AmountReconciled).isZero());
}

TEST_F(ReconcileBrowseTest, ClearTagsTakesARefundMarkOffAndPostThenFindsNothingMarked) {
  addReceipt(95105, "80.00");
  int row = rowNumber(95105);
  Run r = run("ReconcileBrowse", 0,
              select(95105) + refundTo("") + "press ?CLEARTAGS\nexpect row ?RECEIPTLIST " + std::to_string(row) +
                  " \"~Checkoff.ico\"\npress ?POST\nexpect message \"No receipts have been marked.\"\nanswer 1\n"
                  "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(groupOf(95105));
}

TEST_F(ReconcileBrowseTest, ProceedWithoutABatchKeepsTheRefundWindowOpen) {
  addReceipt(95106, "80.00");
  Run r = run("ReconcileBrowse", 0,
              select(95106) +
                  "press ?REFUND\nwindow \"Select a General Ledger Transaction Batch\"\n"
                  "expect field ?REFUNDGLBATCHID \"1\"\ntype ?REFUNDGLBATCHID \"0\"\npress ?PROCEED\n"
                  "window \"Select a General Ledger Transaction Batch\"\npress ?CANCEL\n"
                  "window \"Reconcile Posted Receipts\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(ReconcileBrowseTest, AUserWhoMayOnlyReadIsRefusedBeforeTheListOpens) {
  addReceipt(95107, "80.00");
  Run r = run("ReconcileBrowse", 0, "global ARREADONLY \"1\"\nexpect message \"read only\"\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(r.of("window").empty());
}

// More receipts to reconcile than a page holds, each after one that was
// applied in full: receipt 600000 + 2i is listed with 10 + i left (i from 0),
// 600001 + 2i is not.
class ReconcileListPagingTest : public ReconcileBrowseTest {
protected:
  static constexpr int Listed = 1200;
  static constexpr int Page = 25;  // the rows the window's list shows

  void SetUp() override {
    ReconcileBrowseTest::SetUp();
    LOGOUT(5, {&ARRCPT, &ARINVREC});
    for (int i = 0; i < Listed; ++i) {
      addApplied(static_cast<ULONG>(600000 + 2 * i), 10 + i);
      addApplied(static_cast<ULONG>(600001 + 2 * i), 0);
    }
    COMMIT();
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    all = UnreconciledPostedReceipts();
    ASSERT_GE(all.size(), static_cast<std::size_t>(Listed));
  }

  // A receipt of 1,000.00 with `left` not applied by its one link.
  static void addApplied(ULONG number, int left) {
    addReceipt(number, "1000.00");
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = number;
    ARIR.InvoiceID = number;
    ARIR.CustomerID = 1;
    ARIR.AmountReceived = Decimal(1000 - left);
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static std::string receiptRow(int row, ULONG receipt) {
    return "expect row ?RECEIPTLIST " + std::to_string(row) + " \"\t" + std::to_string(receipt) + "\t\"\n";
  }

  // Every listed receipt, as the whole list works them out.
  std::vector<ReconcileRow> all;
};

// The browse reads as many rows as a page shows, the same rows the whole
// list has at either end: the receipts applied in full are left out by the
// view's query, not read one by one.
TEST_F(ReconcileListPagingTest, ThePagesAtEitherEndAreTheWholeListsAndReadOnlyAPage) {
  WINDOWMANAGER manager;
  Queue<ReconcileQRow> queue;
  VIEWMANAGER view(ARRCPT);
  ReconcileListBrowse browse;
  browse.Init(1, queue, view, manager);
  browse.SetPageRows(Page);
  browse.ReadFirstPage();
  ASSERT_EQ(browse.Records(), Page);
  EXPECT_EQ(browse.RowsRead(), Page);
  for (int row = 1; row <= Page; ++row) {
    const ReconcileRow& expected = all[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(browse.RowValues(row)[1].toInt64(), expected.receipt) << row;
    EXPECT_EQ(Value::compare(browse.RowValues(row)[6], Value(expected.amount)), 0) << row;
  }
  long before = browse.RowsRead();
  browse.ReadLastPage();
  ASSERT_EQ(browse.Records(), Page);
  EXPECT_EQ(browse.RowsRead() - before, Page);
  for (int row = 1; row <= Page; ++row) {
    EXPECT_EQ(browse.RowValues(row)[1].toInt64(), all[all.size() - Page + static_cast<std::size_t>(row - 1)].receipt);
  }
  EXPECT_EQ(Value::compare(browse.RowValues(Page)[6], Value(money("1209.00"))), 0);
  browse.Kill();
}

// The window scrolls to the end and back a page at a time; a refund marked
// on a row past the first page stays marked as the list scrolls.
TEST_F(ReconcileListPagingTest, TheWindowScrollsAPageAtATimeAndKeepsAMarkPastTheFirstPage) {
  const ULONG last = all.back().receipt;
  const ULONG marked = all[all.size() - 2].receipt;
  const ULONG second = all[1].receipt;
  const ULONG afterFirstPage = all[Page].receipt;
  Run r = run("ReconcileBrowse", 0,
              "window \"Reconcile Posted Receipts\"\nexpect rows ?RECEIPTLIST 25\n" + receiptRow(2, second) +
                  "focus ?RECEIPTLIST\nkey PgDn\nexpect rows ?RECEIPTLIST 25\n" +
                  receiptRow(25, afterFirstPage) + "key End\nexpect rows ?RECEIPTLIST 25\n" + receiptRow(25, last) +
                  "select ?RECEIPTLIST 24\n" + refundTo("") + receiptRow(24, marked) +
                  "expect row ?RECEIPTLIST 24 \"~INCheck.ico\"\nfocus ?RECEIPTLIST\nkey Home\n" + receiptRow(2, second) +
                  "key End\nexpect row ?RECEIPTLIST 24 \"~INCheck.ico\t" + std::to_string(marked) +
                  "\"\nexpect rows ?RECEIPTLIST 25\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// A column's heading sorts every listed row; a second click turns it. The
// receipt number's heading pages its key backwards, and a Shift+click pages
// it forwards again around the highlighted receipt.
TEST_F(ReconcileListPagingTest, AColumnSortHoldsEveryRowAndTheReceiptNumberPagesBackwards) {
  const std::string count = std::to_string(all.size());
  auto largest = std::max_element(all.begin(), all.end(),
                                  [](const ReconcileRow& a, const ReconcileRow& b) { return a.amount < b.amount; });
  Run r = run("ReconcileBrowse", 0,
              "window \"Reconcile Posted Receipts\"\nheader ?RECEIPTLIST 7\nexpect rows ?RECEIPTLIST " + count +
                  "\nheader ?RECEIPTLIST 7\nfocus ?RECEIPTLIST\nkey Home\n" + receiptRow(1, largest->receipt) + "header ?RECEIPTLIST 2\nheader ?RECEIPTLIST 2\n"
                  "expect rows ?RECEIPTLIST 25\n" +
                  receiptRow(1, all.back().receipt) + receiptRow(2, all[all.size() - 2].receipt) +
                  "header ?RECEIPTLIST 2 shift\nexpect rows ?RECEIPTLIST 25\n" + receiptRow(25, all.back().receipt) +
                  "key Home\n" + receiptRow(1, all.front().receipt) +
                  "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
