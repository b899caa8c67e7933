// Taking posted reconciliations back off, by invoice and by receipt, and
// the window that tags them.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Strings.h"
#include "receipts/posted/PostedUnreconcile.h"
#include "tests/receipts/posted/PostedReceiptsFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

class UnreconcileTest : public PostedReconciliationTest {
protected:
  // Applies and posts `amount` of the receipt to the invoice.
  static void reconcile(ULONG receipt, ULONG invoice, const char* amount) {
    applyPending(receipt, invoice, amount);
    std::optional<ReconcileRow> row = UnreconciledPostedReceipt(receipt);
    ASSERT_TRUE(row);
    ASSERT_TRUE(PostPendingReconciliation(*row));
  }
  static bool linked(ULONG receipt, ULONG invoice) {
    CLEAR(ARINVREC);
    ARIR.InvoiceID = invoice;
    ARIR.ReceiptNumber = receipt;
    GET(ARINVREC, ARIR.KEYINVOICERECEIPT);
    return ERRORCODE() == 0;
  }
  // The row of the posted receipt among customer 1's, as the receipt tab
  // lists them (customer key order). The reading runs to its end: a
  // reading left open would keep this thread's view of the files as it was.
  static int receiptRow(ULONG receipt) {
    int row = 0, found = 0;
    CLEAR(ARRCPT);
    ARR.CustomerID = 1;
    ScanResult scan = ScanMatching(ARR.KEYCUSTOMERID, 1, [&] {
      if (ARR.Posted == 0) return;
      ++row;
      if (ARR.ReceiptNumber == receipt) found = row;
    });
    EXPECT_FALSE(scan.failed());
    EXPECT_NE(found, 0) << "receipt " << receipt << " is not listed";
    return found;
  }
  static std::string customerOne() {
    return "window \"Unreconcile Posted Receipts\"\ncheck ?CUSTFILTER\ntype ?FIRSTCUST \"1\"\ntype ?LASTCUST \"1\"\n";
  }
};

// One invoice paid by two receipts: each receipt taken off takes exactly
// its part, and the invoice reopens as soon as it is no longer paid in full.
TEST_F(UnreconcileTest, AReceiptTakenOffTakesItsPartAndReopensTheInvoice) {
  addReceipt(95301, "100.00");
  addReceipt(95302, "200.00");
  addOpenInvoice(98941, "300.00");
  reconcile(95301, 98941, "100.00");
  reconcile(95302, 98941, "200.00");
  ASSERT_EQ(invoice(98941).PayStatusFlag.view(), "P");

  ASSERT_TRUE(UnreconcileReceipt(95301));
  ARINVRecord after = invoice(98941);
  EXPECT_EQ(Decimal(after.AmountReconciled), money("200.00"));
  EXPECT_EQ(after.PayStatusFlag.view(), "O");
  EXPECT_EQ(after.PaidDate, 0);
  EXPECT_FALSE(linked(95301, 98941));
  EXPECT_TRUE(linked(95302, 98941));
  EXPECT_EQ(UnreconciledPostedReceipt(95301)->amount, money("100.00"));

  ASSERT_TRUE(UnreconcileReceipt(95302));
  EXPECT_TRUE(Decimal(invoice(98941).AmountReconciled).isZero());
}

// An invoice taken off loses every link and keeps only the retention
// billed on later invoices as reconciled; an in-process mark goes too.
TEST_F(UnreconcileTest, AnInvoiceTakenOffLosesAllItsLinksAndKeepsOnlyRetentionBilledLater) {
  addReceipt(95303, "100.00");
  addReceipt(95304, "300.00");
  addOpenInvoice(98942, "400.00");
  CLEAR(ARINV);
  ARI.InvoiceID = 98942;
  GET(ARINV, ARI.KEYINVOICEID);
  ARI.RetentionBillingsApplied = money("40.00");
  ARI.AmountReconciled = money("40.00");
  PUT(ARINV);
  reconcile(95303, 98942, "100.00");
  applyPending(95304, 98942, "50.00");

  ASSERT_TRUE(UnreconcileInvoice(98942));
  ARINVRecord after = invoice(98942);
  EXPECT_EQ(Decimal(after.AmountReconciled), money("40.00"));
  EXPECT_EQ(after.PayStatusFlag.view(), "O");
  EXPECT_EQ(after.CurrentReceipt, 0u);
  EXPECT_TRUE(Decimal(after.PendingPayments).isZero());
  EXPECT_TRUE(Decimal(after.ReceivedThisReceipt).isZero());
  EXPECT_FALSE(linked(95303, 98942));
  EXPECT_FALSE(linked(95304, 98942));
}

// The reconciled receipt of 500.00, tagged on the receipt tab and taken
// off after the question, is listed to reconcile again at 500.00 and its
// invoice is open again.
TEST_F(UnreconcileTest, ATaggedReceiptTakenOffIsListedAgainInFull) {
  addReceipt(95311, "500.00");
  addOpenInvoice(98951, "300.00");
  addOpenInvoice(98952, "400.00");
  reconcile(95311, 98951, "300.00");
  ASSERT_EQ(invoice(98951).PayStatusFlag.view(), "P");
  const std::string row = std::to_string(receiptRow(95311));
  Run r = run("Unreconcile", 0,
              customerOne() + "select ?SHEET1 2\nselect ?RECEIPTLIST " + row + "\nexpect row ?RECEIPTLIST " + row +
                  " \"95311\"\npress ?TAG:2\nexpect row ?RECEIPTLIST " + row +
                  " \"~checkon.ico\"\npress ?UNRECONCILERECEIPTS\n"
                  "expect message \"PERMANENTLY unreconcile the tagged receipts\"\nanswer \"Yes\"\n"
                  "expect message \"disconnected\"\nanswer 1\n"
                  // The progress ran to its end and is hidden again.
                  "expect hidden ?PERCENTCOMPLETE\nexpect field ?PROGRESSTEXT \"100%\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(linked(95311, 98951));
  EXPECT_EQ(UnreconciledPostedReceipt(95311)->amount, money("500.00"));
  ARINVRecord reopened = invoice(98951);
  EXPECT_EQ(reopened.PayStatusFlag.view(), "O");
  EXPECT_TRUE(Decimal(reopened.AmountReconciled).isZero());
}

TEST_F(UnreconcileTest, NothingIsTakenOffWithoutTagsOrWhenTheQuestionIsAnsweredNo) {
  addReceipt(95312, "500.00");
  addOpenInvoice(98953, "300.00");
  reconcile(95312, 98953, "300.00");
  Run r = run("Unreconcile", 0,
              customerOne() +
                  "press ?UNRECONCILEINVOICES\nexpect message \"No invoices have been tagged\"\nanswer 1\n"
                  "select ?SHEET1 2\npress ?UNRECONCILERECEIPTS\nexpect message \"No receipts have been tagged\"\n"
                  "answer 1\nselect ?RECEIPTLIST " +
                  std::to_string(receiptRow(95312)) +
                  "\npress ?TAG:2\npress ?UNRECONCILERECEIPTS\nexpect message \"Are you certain\"\nanswer \"No\"\n"
                  "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(linked(95312, 98953));
  EXPECT_EQ(Decimal(invoice(98953).AmountReconciled), money("300.00"));
}

// The show button cycles all, tagged only, untagged only; tag all and
// reverse work on every row of the range.
TEST_F(UnreconcileTest, TheShowModesFollowTheTags) {
  addReceipt(95313, "10.00");
  const std::string all = std::to_string(receiptRow(95313));
  Run r = run("Unreconcile", 0,
              customerOne() + "select ?SHEET1 2\nexpect rows ?RECEIPTLIST " + all +
                  "\npress ?SHOWTAGS:2\nexpect rows ?RECEIPTLIST 0\npress ?TAGALL:2\nexpect rows ?RECEIPTLIST " + all +
                  "\npress ?SHOWTAGS:2\nexpect rows ?RECEIPTLIST 0\npress ?REVTAGS:2\nexpect rows ?RECEIPTLIST " +
                  all + "\npress ?SHOWTAGS:2\nexpect rows ?RECEIPTLIST " + all + "\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(UnreconcileTest, AUserWhoMayOnlyReadIsRefusedBeforeTheWindowOpens) {
  Run r = run("Unreconcile", 0, "global ARREADONLY \"1\"\nexpect message \"read only\"\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(r.of("window").empty());
}

}  // namespace
}  // namespace kv
