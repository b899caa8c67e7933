// Posted receipts not fully applied: their list, posting the applications a
// reconciliation left pending, clearing them, and refunds by instant check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/data/SqlText.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/GLTRANSB.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/data/DataFolder.h"
#include "platform/runtime/Strings.h"
#include "receipts/posted/PostedReconciliation.h"
#include "tests/receipts/posted/PostedReceiptsFixture.h"
#include "tests/platform/dictionary/RecordPlaces.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// The ledger reads a transaction line by byte place.
TEST(GLTransBRecord, FieldsStandAtTheirBytePlaces) {
  struct Place {
    const char* field;
    long expected;
  };
  // A field added, widened or moved ahead of others shifts the places after it, and the check then
  // fails for each field that moved, by name.
  for (const Place& p : {Place{"GroupID", 4}, Place{"Account", 6}, Place{"FiscalPeriod", 18}, Place{"PeriodLabel", 20},
                         Place{"Journal", 25}, Place{"LineNumber", 32}, Place{"EntryDate", 35}, Place{"Reference", 48},
                         Place{"LineStatus", 63}, Place{"DistributionName", 64}, Place{"DistributionType", 75},
                         Place{"JobCostKey", 76}, Place{"JobID", 100}, Place{"CostCode", 110},
                         Place{"CostCategory", 124}, Place{"Description", 190}, Place{"DebitCredit", 250},
                         Place{"Amount", 251}, Place{"CustomerID", 276}, Place{"UserID", 288}}) {
    EXPECT_EQ(testing::place(GLTRANSB, p.field), p.expected) << p.field;
  }
}

TEST_F(PostedReconciliationTest, PostingPaysTheFirstInvoiceAndLeavesTheSecondOpenAndTheRowGoes) {
  addReceipt(95001, "500.00");
  addOpenInvoice(98801, "300.00");
  addOpenInvoice(98802, "400.00");
  std::vector<ReconcileRow> rows = UnreconciledPostedReceipts();
  ASSERT_NE(rowOf(rows, 95001), nullptr);
  EXPECT_EQ(rowOf(rows, 95001)->amount, money("500.00"));
  EXPECT_EQ(rowOf(rows, 95001)->mark, ReconcileMark::None);

  applyPending(95001, 98801, "300.00");
  applyPending(95001, 98802, "200.00");
  // The rows are a snapshot, so the list is read again after the applications are stored; the mark
  // then goes from None to Reconcile.
  rows = UnreconciledPostedReceipts();
  ASSERT_NE(rowOf(rows, 95001), nullptr);
  // A copy is taken because posting changes the row it is given: its amount drops to zero.
  ReconcileRow row = *rowOf(rows, 95001);
  EXPECT_EQ(row.mark, ReconcileMark::Reconcile);
  ASSERT_TRUE(PostPendingReconciliation(row));
  EXPECT_TRUE(row.amount.isZero());

  ARINVRecord first = invoice(98801);
  EXPECT_EQ(Decimal(first.AmountReconciled), money("300.00"));
  EXPECT_EQ(first.PayStatusFlag.view(), "P");
  // The paid date and check number come from the receipt, which the fixture dates 45300 and gives
  // check 10045.
  EXPECT_EQ(first.PaidDate, 45300);
  EXPECT_EQ(CLIP(first.CheckNo.view()), "10045");
  // Zero releases the invoice from the receipt that had it in process.
  EXPECT_EQ(first.CurrentReceipt, 0u);
  ARINVRecord second = invoice(98802);
  EXPECT_EQ(Decimal(second.AmountReconciled), money("200.00"));
  EXPECT_EQ(second.PayStatusFlag.view(), "O");
  EXPECT_TRUE(Decimal(second.PendingPayments).isZero());

  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = 95001;
  int links = 0;
  ScanResult scan = ScanMatching(ARIR.KEYRECEIPTNUMBER, 1, [&] {
    ++links;
    // The pending links were added with no period; posting stamps them with the receipt's own, 7.
    EXPECT_EQ(ARIR.FiscalPeriod, 7);
  });
  EXPECT_FALSE(scan.failed());
  EXPECT_EQ(links, 2);
  EXPECT_EQ(rowOf(UnreconciledPostedReceipts(), 95001), nullptr);
}

TEST_F(PostedReconciliationTest, ClearingTakesOnlyThePendingPartsOff) {
  addReceipt(95002, "500.00");
  addOpenInvoice(98803, "400.00");
  applyPending(95002, 98803, "100.00");
  // The row is copied within the statement because rowOf points into the temporary vector, which
  // is gone once the statement ends.
  ReconcileRow row = *rowOf(UnreconciledPostedReceipts(), 95002);
  ASSERT_TRUE(PostPendingReconciliation(row));
  // A second reconciliation adds 150.00 to the confirmed 100.00 link.
  CLEAR(ARINVREC);
  ARIR.InvoiceID = 98803;
  ARIR.ReceiptNumber = 95002;
  GET(ARINVREC, ARIR.KEYINVOICERECEIPT);
  ASSERT_EQ(ERRORCODE(), 0);
  // The link carries one total, confirmed and pending together: 100.00 + 150.00 = 250.00.
  ARIR.AmountReceived = money("250.00");
  PUT(ARINVREC);
  // The call matters for loading the invoice into ARI, which the next lines change and PUT writes;
  // i is only a copy.
  ARINVRecord i = invoice(98803);
  ARI.CurrentReceipt = 95002;
  ARI.PendingPayments = money("150.00");
  ARI.ReceivedThisReceipt = money("150.00");
  PUT(ARINV);
  EXPECT_TRUE(ReceiptHasPendingApplications(95002));

  ASSERT_TRUE(ClearPendingReconciliation(95002));
  CLEAR(ARINVREC);
  ARIR.InvoiceID = 98803;
  ARIR.ReceiptNumber = 95002;
  GET(ARINVREC, ARIR.KEYINVOICERECEIPT);
  ASSERT_EQ(ERRORCODE(), 0) << "the confirmed part keeps the link";
  // Clearing takes the invoice's pending 150.00 off the link's 250.00 and keeps the link, since
  // 100.00 remains.
  EXPECT_EQ(Decimal(ARIR.AmountReceived), money("100.00"));
  i = invoice(98803);
  EXPECT_EQ(i.CurrentReceipt, 0u);
  EXPECT_TRUE(Decimal(i.PendingPayments).isZero());
  EXPECT_EQ(Decimal(i.AmountReconciled), money("100.00"));
  EXPECT_FALSE(ReceiptHasPendingApplications(95002));
  // 500.00 less the confirmed 100.00.
  EXPECT_EQ(rowOf(UnreconciledPostedReceipts(), 95002)->amount, money("400.00"));
}

// Retention is part of the refund, not added to it: cash is credited with 300.00, against debits
// of 250.00 to receivables and 50.00 to retention.
TEST_F(PostedReconciliationTest, AJobRefundWritesTheCheckAndThreeBalancedLines) {
  addReceipt(95003, "300.00", "J-100", "50.00");
  ReconcileRow row = *rowOf(UnreconciledPostedReceipts(), 95003);
  EXPECT_EQ(row.amount, money("300.00"));
  EXPECT_EQ(row.retention, money("50.00"));
  // Marked only: nothing is written on the receipt.
  row.mark = ReconcileMark::Refund;
  row.refundBatch = 3;
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 95003;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  // Setting the mark and batch changes only the row in memory; the receipt gets its refund from
  // PostRefund below.
  EXPECT_TRUE(Decimal(ARR.REFUNDAMOUNT).isZero());

  ASSERT_TRUE(PostRefund(row));
  // Besides proving there is exactly one group, this loads it into GLTG, which the checks below
  // read.
  ASSERT_TRUE(groupOf(95003));
  EXPECT_EQ(CLIP(GLTG.BatchID.view()), "3");
  EXPECT_EQ(Decimal(GLTG.CheckAmount), money("300.00"));
  EXPECT_EQ(Decimal(GLTG.DebitTotal), money("300.00"));
  EXPECT_EQ(Decimal(GLTG.CreditTotal), money("300.00"));
  EXPECT_EQ(CLIP(GLTG.CheckNumber.view()), "Unassigned");
  EXPECT_EQ(CLIP(GLTG.Memo.view()), "Refund of over-paid amount");
  EXPECT_EQ(GLTG.FiscalPeriod, 7);
  EXPECT_EQ(GLTG.CustomerID, 1u);
  EXPECT_EQ(GLTG.ReceiptNumber, 95003u);
  // The fixture loaded customer 1 into ARC during SetUp.
  EXPECT_EQ(CLIP(GLTG.PayeeName.view()), CLIP(ARC.CustomerName.view()));

  struct Line {
    const char* account;
    char side;
    const char* amount;
    char distribution;
  };
  // Account 1000 is the company's cash account, 1200 the receivables account on the receipt and
  // 1250 the company's retention control account. The receivables line is 300.00 - 50.00 = 250.00.
  std::vector<Line> expected{{"1000", 'C', "300.00", 'N'}, {"1200", 'D', "250.00", 'J'}, {"1250", 'D', "50.00", 'J'}};
  CLEAR(GLTRANSB);
  GLTB.GroupID = GLTG.GroupID;
  std::size_t n = 0;
  Decimal debits;
  ScanResult scan = ScanMatching(GLTB.KEYGROUPID, 1, [&] {
    // Stops a fourth line from indexing past the end of expected. The ASSERT leaves only the
    // lambda, not the test.
    ASSERT_LT(n, expected.size());
    EXPECT_EQ(CLIP(GLTB.Account.view()), expected[n].account) << n;
    EXPECT_EQ(GLTB.DebitCredit, expected[n].side) << n;
    EXPECT_EQ(Decimal(GLTB.Amount), money(expected[n].amount)) << n;
    EXPECT_EQ(GLTB.DistributionType, expected[n].distribution) << n;
    if (GLTB.DebitCredit == 'D') debits += GLTB.Amount;
    if (expected[n].distribution == 'J') {
      EXPECT_EQ(CLIP(GLTB.JobID.view()), "J-100");
    }
    ++n;
  });
  EXPECT_FALSE(scan.failed());
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(debits, money("300.00"));

  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 95003;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  EXPECT_EQ(Decimal(ARR.REFUNDAMOUNT), money("300.00"));
  EXPECT_EQ(Decimal(ARR.REFUNDRETENTION), money("50.00"));
  EXPECT_EQ(ARR.REFUNDGLBATCH, 3u);
  // The refund uses up the whole 300.00, so nothing is left to list.
  EXPECT_EQ(rowOf(UnreconciledPostedReceipts(), 95003), nullptr);
}

TEST_F(PostedReconciliationTest, ARefundAlreadyOnTheReceiptIsNeverOverwritten) {
  addReceipt(95004, "400.00");
  ReconcileRow row = *rowOf(UnreconciledPostedReceipts(), 95004);
  row.amount = money("100.00");
  row.refundBatch = 3;
  ASSERT_TRUE(PostRefund(row));
  EXPECT_FALSE(RefundRefusal(95004).empty());
  // 300.00 is just what remains of 400.00 after the first refund, so it is the refund already
  // recorded that stops this one, not a lack of money.
  row.amount = money("300.00");
  EXPECT_FALSE(PostRefund(row));
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 95004;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  EXPECT_EQ(Decimal(ARR.REFUNDAMOUNT), money("100.00"));
  // True only for a single group, so the refused refund added no second one.
  ASSERT_TRUE(groupOf(95004));
  EXPECT_EQ(Decimal(GLTG.CheckAmount), money("100.00"));
  // The waiting check counts against what is left.
  EXPECT_EQ(rowOf(UnreconciledPostedReceipts(), 95004)->amount, money("300.00"));
}

// An invoice file made before the invoices had a key on their receipt in
// process gets it when it is opened, and the list still finds the invoice
// in process through it.
TEST_F(PostedReconciliationTest, AnOlderInvoiceFileGetsTheReceiptKeyAndTheListReadsThroughIt) {
  addReceipt(95301, "500.00");
  addOpenInvoice(98991, "300.00");
  applyPending(95301, 98991, "120.00");
  // The name is derived from the key's own definition, so the test looks for the same index that
  // opening the files creates.
  const std::string index = sql::indexName(ARINV, ARI.KEYCURRENTRECEIPT.index);
  // The program's own connections are closed before the test opens the database itself and changes
  // its schema.
  files.reset();
  CloseIdleConnections();
  // Returns the open connection along with the count; the caller has to close it.
  auto indexes = [&] {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(DatabasePath(folder).c_str(), &db), SQLITE_OK);
    int found = 0;
    std::string query = "SELECT name FROM sqlite_master WHERE type = 'index' AND name = '" + index + "'";
    // The callback counts rows through the pointer and returns 0, because any other value would
    // make sqlite3_exec stop with an error.
    sqlite3_exec(db, query.c_str(), [](void* n, int, char**, char**) { return ++*static_cast<int*>(n), 0; }, &found,
                 nullptr);
    return std::pair{db, found};
  };
  auto [older, before] = indexes();
  // Shows that the index was there to begin with, so that dropping it really gives the older form
  // of the file.
  EXPECT_EQ(before, 1);
  ASSERT_EQ(sqlite3_exec(older, ("DROP INDEX \"" + index + "\"").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(older);

  // Opening the files again is what puts the index back.
  files = std::make_unique<PostedReconciliationFiles>();
  ASSERT_TRUE(files->ok());
  std::vector<ReconcileRow> rows = UnreconciledPostedReceipts();
  const ReconcileRow* row = rowOf(rows, 95301);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->mark, ReconcileMark::Reconcile) << "the invoice is found in process";
  EXPECT_EQ(row->amount, money("500.00")) << "the 120.00 in process is not yet confirmed";
  auto [upgraded, after] = indexes();
  sqlite3_close(upgraded);
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace kv
