// The list of posted receipts to reconcile: its order and headings, the
// refund confirmation with its GL batch, the posting question, the marks
// that closing the window takes off, and the read-only refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Strings.h"
#include "receipts/posted/ReconcileListOrder.h"
#include "tests/postedreceipts/PostedReceiptsFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Builds a row for the sorting tests, which never touch the files. The fields not set here keep
// the defaults of ReconcileRow, so a test that sorts by another field must set it first.
ReconcileRow listed(ULONG receipt, ULONG customer, const char* name, const char* job, LONG date, const char* amount) {
  ReconcileRow row;
  row.receipt = receipt;
  row.customer = customer;
  row.customerName = name;
  row.job = job;
  row.date = date;
  row.amount = money(amount);
  return row;
}

// Reduces a list to its receipt numbers in their present order, so that a whole ordering is
// compared in one step and a failure prints both sequences.
std::vector<ULONG> receiptsOf(const std::vector<ReconcileRow>& rows) {
  std::vector<ULONG> numbers;
  for (const ReconcileRow& row : rows) numbers.push_back(row.receipt);
  return numbers;
}

TEST(ReconcileListOrder, HeadingClicksSortAndMarkTheHeadings) {
  // Both customers appear twice, so sorting by customer leaves ties to settle. One job is blank
  // and sorts ahead of the named ones, and one amount is negative: ascending amounts run -5.00,
  // 20.00, 150.00, 300.00, which is receipts 4, 3, 2, 1.
  const std::vector<ReconcileRow> rows = {listed(3, 7, "Brandt", "J-2", 45302, "20.00"),
                                          listed(1, 5, "Adler", "", 45305, "300.00"),
                                          listed(2, 7, "Brandt", "J-1", 45301, "150.00"),
                                          listed(4, 5, "Adler", "J-1", 45300, "-5.00")};
  // The rows depend on their order, since the second click on a column reverses the first. Job ID
  // shows how ties are settled: receipts 2 and 4 share J-1 and arrive as 2, 4 from the click
  // before, yet 4 is expected first, so the order the rows arrive in does not decide.
  struct Click {
    int column;
    bool shift;
    std::vector<ULONG> order;
    const char* heading;  // the clicked column's heading after the click
  };
  // Clicks in turn on one list.
  const Click clicks[] = {
      {7, false, {4, 3, 2, 1}, "Amount[+]"},
      {7, false, {1, 2, 3, 4}, "Amount[-]"},
      {3, false, {4, 1, 2, 3}, "Cust ID[+]"},  // customer, then receipt date
      {3, false, {2, 3, 4, 1}, "Cust ID[-]"},  // the date stays ascending
      {5, false, {1, 4, 2, 3}, "Job ID[+]"},
      {6, false, {4, 2, 3, 1}, "Receipt Date[+]"},
      {4, true, {1, 2, 3, 4}, "Name"},  // Shift: back to the receipt number
  };
  ReconcileListOrder order = ReconcileListOrderAtOpening(false);
  // The same list is sorted again after each click, never copied afresh from the unsorted rows, so
  // each expected order must come out whatever order the last click left.
  std::vector<ReconcileRow> sorted = rows;
  for (const Click& c : clicks) {
    ASSERT_TRUE(ClickReconcileHeading(order, c.column, c.shift)) << c.heading;
    SortReconcileRows(sorted, order);
    EXPECT_EQ(receiptsOf(sorted), c.order) << c.heading;
    // Columns count from 1 and headings from 0, so a click on column 7 is checked in headings[6].
    EXPECT_EQ(order.headings[c.column - 1], c.heading);
    // Counts the headings that carry a sort mark. A plain click must leave exactly one, which
    // proves that the mark of the column sorted before was taken off; a Shift click must leave
    // none.
    int marked = 0;
    for (const std::string& heading : order.headings) marked += heading.ends_with("]") ? 1 : 0;
    EXPECT_EQ(marked, c.shift ? 0 : 1) << c.heading;
  }
}

// A refused click returns false. Opening the order with true blanks the heading of column 5,
// headings[4], and a plain click there is then refused just as on column 1. A Shift click on the
// same column is still accepted, and it must not write a caption into the blank heading.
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

// The helpers build pieces of the script that drives the windows, and read the files back once the
// run is over. Most tests join select and refundTo, add their own steps and then check the
// records.
class ReconcileBrowseTest : public PostedReconciliationTest {
protected:
  // The list's row of the receipt, from 1, as the window lists it.
  static int rowNumber(ULONG receipt) {
    // Asks for the list anew at each call, so the receipt must have been added before. With
    // receipts 8, 9 and 12 listed, 12 gives row 3.
    std::vector<ReconcileRow> rows = UnreconciledPostedReceipts();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].receipt == receipt) return static_cast<int>(i) + 1;
    // ADD_FAILURE is used because the fatal assertions of GoogleTest cannot stand in a function
    // that returns a value. The test goes on with row 0, which no listed receipt has.
    ADD_FAILURE() << "receipt " << receipt << " is not listed";
    return 0;
  }
  // The row number is worked out while the script is being put together, not while it runs. Add
  // the receipt before calling this, and add no other in between, or the number may point at a
  // different row.
  static std::string select(ULONG receipt) {
    return "window \"Reconcile Posted Receipts\"\nselect ?RECEIPTLIST " + std::to_string(rowNumber(receipt)) + "\n";
  }
  // Reads one posted receipt by its number through the shared buffer ARR and returns a copy, so a
  // later read does not change what the test holds. CLEAR must come before the key field is set,
  // as it would wipe the number. A missing receipt fails the test but still returns a record.
  static ARRCPTRecord receipt(ULONG number) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return ARR;
  }
  // Scripts the refund from the button to the return to the list. The steps given run inside the
  // batch window, and an empty string takes the batch it offers. Steps that open a further window
  // must name the batch window again at their end, because ?PROCEED is pressed there.
  static std::string refundTo(const char* batchSteps) {
    return std::string("press ?REFUND\nwindow \"Select a General Ledger Transaction Batch\"\n") + batchSteps +
           "press ?PROCEED\nwindow \"Reconcile Posted Receipts\"\n";
  }
};

// The row goes from the unchecked icon to the refund icon, which shows that the mark was set. The
// records must nevertheless stay as they were, since ?POST is never pressed: no refund amount on
// the receipt and no GL group for it.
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
  // The receipt is 300.00 with 50.00 of retention. Posting must store both figures on it, the
  // refund as the full 300.00 and the retention beside it, not taken from it.
  addReceipt(95102, "300.00", "J-100", "50.00");
  Run r = run("ReconcileBrowse", 0,
              select(95102) +
                  refundTo("type ?REFUNDGLBATCHID \"3\"\nwindow \"Select a GLTransaction Batch\"\nselect ?BROWSE:1 2\n"
                           "press ?SELECT:2\nwindow \"Select a General Ledger Transaction Batch\"\n") +
                  "press ?POST\nwindow \"Posting Control\"\npress ?PROCEED\n"
                  "expect message \"permanently\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // This has to hold before the next two lines mean anything, as they read the group from the GLTG
  // buffer.
  ASSERT_TRUE(groupOf(95102));
  // The batch typed was 3 and the second row picked is batch 5, so a 5 here can only come from the
  // pick list.
  EXPECT_EQ(CLIP(GLTG.BatchID.view()), "5");
  EXPECT_EQ(Decimal(GLTG.CheckAmount), money("300.00"));
  ARRCPTRecord posted = receipt(95102);
  EXPECT_EQ(Decimal(posted.REFUNDAMOUNT), money("300.00"));
  EXPECT_EQ(Decimal(posted.REFUNDRETENTION), money("50.00"));
  EXPECT_EQ(posted.REFUNDGLBATCH, 5u);
  std::vector<ReconcileRow> left = UnreconciledPostedReceipts();
  EXPECT_EQ(rowOf(left, 95102), nullptr);
}

// Cancel leads back to the list with the refund icon still on the row, so the user may post later
// without marking again. Closing then drops the mark, and neither a group nor a refund amount is
// written.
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
  addInvoice(98901, "300.00");
  // Only 300.00 of the 500.00 is applied, yet the row must show the full 500.00. Its icon,
  // Checkon.ico, differs from the INCheck.ico of a refund mark.
  applyPending(95104, 98901, "300.00");
  int row = rowNumber(95104);
  Run r = run("ReconcileBrowse", 0,
              select(95104) + "expect row ?RECEIPTLIST " + std::to_string(row) + " \"~Checkon.ico\t95104\"\n" +
                  "expect row ?RECEIPTLIST " + std::to_string(row) + " \"500.00\"\n" +
                  "press ?REFUND\nexpect message \"clear the existing reconciliation tag\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(ReceiptHasPendingApplications(95104));
  // The invoice must be released completely: no receipt holding it, nothing pending, and nothing
  // reconciled, since the application was never posted.
  ARINVRecord after = invoice(98901);
  EXPECT_EQ(after.CurrentReceipt, 0u);
  EXPECT_TRUE(Decimal(after.PendingPayments).isZero());
  EXPECT_TRUE(Decimal(after.AmountReconciled).isZero());
}

// After the tags are cleared the row shows the unchecked icon again, and ?POST answers with a
// message in place of the posting window. The missing group confirms that the earlier mark left
// nothing behind.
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

// The script itself is the check here. The window offers batch 1; with 0 typed, ?PROCEED must
// leave the same window in front, which the script names a second time, and ?CANCEL is what
// returns to the list.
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

// A receipt is added so that there is something to list. The script answers the message and closes
// no window, and the log of the run must hold no window at all.
TEST_F(ReconcileBrowseTest, AUserWhoMayOnlyReadIsRefusedBeforeTheListOpens) {
  addReceipt(95107, "80.00");
  Run r = run("ReconcileBrowse", 0, "global ARREADONLY \"1\"\nexpect message \"read only\"\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(r.of("window").empty());
}

}  // namespace
}  // namespace kv
