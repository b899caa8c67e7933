// The demo's posted receipts waiting to reconcile: what each still has to
// apply, and the job receipt refunded from the list to the refund batch.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Strings.h"
#include "tests/receipts/posted/PostedReceiptsFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

using DemoPostedReceiptsTest = PostedReconciliationTest;

TEST_F(DemoPostedReceiptsTest, EachReceiptIsListedWithWhatItStillHasToApply) {
  struct Case {
    ULONG receipt;
    const char* amount;
    const char* retention;
    const char* job;
  };
  for (const Case& c : {Case{4201, "500.00", "0.00", ""}, Case{4202, "150.00", "0.00", ""},
                        Case{4203, "300.00", "50.00", "100610"}}) {
    std::optional<ReconcileRow> row = UnreconciledPostedReceipt(c.receipt);
    ASSERT_TRUE(row) << c.receipt;
    EXPECT_EQ(row->amount, money(c.amount)) << c.receipt;
    EXPECT_EQ(row->retention, money(c.retention)) << c.receipt;
    EXPECT_EQ(row->job, c.job) << c.receipt;
    EXPECT_EQ(row->mark, ReconcileMark::None) << c.receipt;
  }
}

// The job receipt refunded to the refund batch from the list: a check of
// 300.00 whose debits split it between the receivable (with the job) and
// the retention control account.
TEST_F(DemoPostedReceiptsTest, TheJobReceiptRefundedFromTheListWritesThreeBalancedLines) {
  std::vector<ReconcileRow> rows = UnreconciledPostedReceipts();
  int row = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].receipt == 4203) row = static_cast<int>(i) + 1;
  ASSERT_NE(row, 0);
  Run r = run("ReconcileBrowse", 0,
              "window \"Reconcile Posted Receipts\"\nselect ?RECEIPTLIST " + std::to_string(row) +
                  "\npress ?REFUND\nwindow \"Select a General Ledger Transaction Batch\"\n"
                  "type ?REFUNDGLBATCHID \"5\"\nexpect field ?GLB:DESCRIPTION \"Refund checks\"\npress ?PROCEED\n"
                  "window \"Reconcile Posted Receipts\"\npress ?POST\nwindow \"Posting Control\"\npress ?PROCEED\n"
                  "expect message \"permanently\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(groupOf(4203));
  EXPECT_EQ(CLIP(GLTG.BatchID.view()), "5");
  struct Line {
    const char* account;
    char side;
    const char* amount;
  };
  const Line expected[] = {{"1000", 'C', "300.00"}, {"1200-00", 'D', "250.00"}, {"1250", 'D', "50.00"}};
  std::size_t n = 0;
  CLEAR(GLTRANSB);
  GLTB.GroupID = GLTG.GroupID;
  ScanResult scan = ScanMatching(GLTB.KEYGROUPID, 1, [&] {
    ASSERT_LT(n, std::size(expected));
    EXPECT_EQ(CLIP(GLTB.Account.view()), expected[n].account) << n;
    EXPECT_EQ(GLTB.DebitCredit, expected[n].side) << n;
    EXPECT_EQ(Decimal(GLTB.Amount), money(expected[n].amount)) << n;
    if (n > 0) EXPECT_EQ(CLIP(GLTB.JobID.view()), "100610") << n;
    ++n;
  });
  EXPECT_FALSE(scan.failed());
  EXPECT_EQ(n, 3u);
}

}  // namespace
}  // namespace kv
