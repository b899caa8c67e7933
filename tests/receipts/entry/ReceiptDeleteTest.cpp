// Deleting receipts and receipt batches from the receipts list: a receipt
// goes with its links, its invoices' in-process marks, notes and
// attachments, all or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/CSAUTHB.h"

namespace kv {
namespace {

// Drives the receipts list with written scripts of selections, presses and expected questions,
// then reads the stored tables back as text to see what went and what stayed. SetUp ties invoices
// 9001 and 9002 to receipt 70001 and invoice 9003 to receipt 70002, each receipt with a note and
// an attachment, so every check on the deleted receipt has a neighbour that shows whether too much
// was removed. The scripts pick rows by position, so the order in which batches and receipts are
// listed matters. Injected write faults are armed just before the run they should hit and cleared
// before the tables are checked.
class ReceiptDeleteTest : public ReceiptBatchTest {
protected:
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    holdInvoice(9001, 70001, "300.00", "10.00");
    holdInvoice(9002, 70001, "200.00", "0.00");
    holdInvoice(9003, 70002, "600.00", "0.00");
    addNoteAndAttachment(70001, "Remittance advice");
    addNoteAndAttachment(70002, "Bank slip");
  }

  // Selects the first batch, then the first receipt in it, which is 70001, and stops at the
  // confirmation question. The text passed in must therefore start with the answer to that
  // question; further expectations follow it.
  Run deleteFirstReceipt(const std::string& answers) {
    return openList("select ?BROWSE:4 1\nselect ?BROWSE:1 1\npress ?DELETERECEIPT\n"
                    "expect message \"Are you sure you want to delete the highlighted record?\"\n" +
                        answers,
                    logging);
  }

  // Passed to openList as a setting for the run. The tests that count USERLOG rows pass it, and an
  // empty log after a failed delete proves something only because logging was on.
  static constexpr const char* logging = "global GLO:LOGUSERACTIVITY \"2\"\n";

  std::vector<std::string> values(const char* label, const char* name) { return DumpColumn(dump(label), name); }
  // Compares whole column values as text, so ids are given as strings, and the result is the
  // number of rows that carry the value.
  static long count(const std::vector<std::string>& values, const std::string& value) {
    return std::count(values.begin(), values.end(), value);
  }
};

TEST_F(ReceiptDeleteTest, DeletingAReceiptClearsItsInvoicesAndRemovesItsLinksNotesAndAttachments) {
  // With the 500.00 of receipt 70001 gone, the batch total shown must fall to the 750.00 of the
  // two receipts that remain, so the list has to refresh both its rows and its total.
  Run r = deleteFirstReceipt("answer \"Yes\"\nexpect rows ?BROWSE:1 2\n"
                             "expect field ?LOC:RECEIPTTOTAL \"750.00\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(count(values("ARRCPTB", "ReceiptNumber"), "70001"), 0);
  EXPECT_EQ(count(values("ARINVREB", "ReceiptNumber"), "70001"), 0);
  EXPECT_EQ(count(values("ARINVREB", "ReceiptNumber"), "70002"), 1);
  // Both invoices of the receipt are checked, since clearing only the first link's invoice would
  // leave 9002 marked as in process by a receipt that no longer exists.
  for (const char* invoice : {"9001", "9002"}) {
    EXPECT_EQ(field("ARINV", "InvoiceID", invoice, "CurrentReceipt"), "0") << invoice;
    EXPECT_EQ(field("ARINV", "InvoiceID", invoice, "PendingPayments"), "0.00") << invoice;
    EXPECT_EQ(field("ARINV", "InvoiceID", invoice, "PendingDiscounts"), "0.00") << invoice;
    EXPECT_EQ(field("ARINV", "InvoiceID", invoice, "ReceivedThisReceiptOld"), "0.00") << invoice;
  }
  // The other receipt's invoice and its note and attachment are untouched.
  EXPECT_EQ(field("ARINV", "InvoiceID", "9003", "CurrentReceipt"), "70002");
  EXPECT_EQ(count(values("NOTES", "EntityID"), "70001"), 0);
  EXPECT_EQ(count(values("NOTES", "EntityID"), "70002"), 1);
  EXPECT_EQ(count(values("IMAGES", "NUMERICID"), "70001"), 0);
  EXPECT_EQ(count(values("IMAGES", "NUMERICID"), "70002"), 1);
  std::vector<std::string> actions = values("USERLOG", "Action");
  ASSERT_EQ(actions.size(), 1u);
  // Only the start and the end of the log text are compared; what stands between the customer
  // number and the amount is left open.
  EXPECT_EQ(actions[0].rfind("Deleted receipt from customer (1) ", 0), 0u) << actions[0];
  EXPECT_TRUE(actions[0].ends_with(" for $500.00")) << actions[0];
}

TEST_F(ReceiptDeleteTest, AnsweringNoOrAFailedWriteLeavesTheReceiptItsLinksAndMarks) {
  // This run has to leave everything in place, because the failing run below deletes the same
  // receipt from the same data.
  Run no = deleteFirstReceipt("answer \"No\"\nexpect rows ?BROWSE:1 3\n");
  ASSERT_EQ(no.result.status, 0) << no.result.failure;
  // The link's delete fails after its invoice was cleared: the invoice
  // must come back too.
  FailNext(ARINVREB, FileOperation::Write, 90, "10", "disk I/O error");
  Run failed = deleteFirstReceipt("answer \"Yes\"\nexpect message \"The receipt was not deleted.\"\nanswer 1\n");
  ClearFaults();
  EXPECT_NE(failed.result.status, 0);  // the run reports the failed write
  EXPECT_EQ(count(values("ARRCPTB", "ReceiptNumber"), "70001"), 1);
  // Two links, one for invoice 9001 and one for 9002: a rollback that restored only the link whose
  // write failed would show up here or in the invoice marks below.
  EXPECT_EQ(count(values("ARINVREB", "ReceiptNumber"), "70001"), 2);
  EXPECT_EQ(field("ARINV", "InvoiceID", "9001", "CurrentReceipt"), "70001");
  EXPECT_EQ(field("ARINV", "InvoiceID", "9002", "CurrentReceipt"), "70001");
  EXPECT_EQ(count(values("NOTES", "EntityID"), "70001"), 1);
  EXPECT_TRUE(values("USERLOG", "Action").empty());
}

TEST_F(ReceiptDeleteTest, AReadOnlyUserDeletesNothing) {
  // The refusal must come straight after each press; a delete question in its place would not
  // match the script and would fail the run.
  Run r = openList("select ?BROWSE:4 1\npress ?DELETERECEIPT\nexpect message \"has read only privileges\"\nanswer 1\n"
                   "press ?DELETEBATCH\nexpect message \"has read only privileges\"\nanswer 1\n",
                   "global ARREADONLY \"1\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  for (const char* receipt : {"70001", "70002", "70003"}) {
    EXPECT_EQ(count(values("ARRCPTB", "ReceiptNumber"), receipt), 1) << receipt;
  }
}

// One answer to the batch delete question and its outcome. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct BatchDeleteCase {
  const char* name;
  const char* answer;
  bool batchStays;
};

// Adds the parameter to the same fixture, so SetUp and the helpers are shared while the plain
// tests above are not repeated for each answer.
class ReceiptBatchDeleteTest : public ReceiptDeleteTest, public ::testing::WithParamInterface<BatchDeleteCase> {};

TEST_P(ReceiptBatchDeleteTest, TheBatchsReceiptsGoWithTheirLinksAndMarks) {
  const BatchDeleteCase& c = GetParam();
  // A second batch with a receipt of its own, there only to prove that the delete stops at the
  // selected batch 30.
  addBatch(31, "ADM", 0);
  addReceipt(70004, 31, 2, "", 0, "80.00");
  Run r = openList(std::string("select ?BROWSE:4 1\npress ?DELETEBATCH\n"
                               "expect message \"Do you wish to delete just the receipts\"\nanswer \"") +
                       c.answer + "\"\n",
                   logging);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> receipts = values("ARRCPTB", "ReceiptNumber");
  for (const char* gone : {"70001", "70002", "70003"}) EXPECT_EQ(count(receipts, gone), 0) << gone;
  EXPECT_EQ(count(receipts, "70004"), 1);
  std::vector<std::string> links = values("ARINVREB", "ReceiptNumber");
  EXPECT_EQ(count(links, "70001") + count(links, "70002"), 0);
  EXPECT_EQ(field("ARINV", "InvoiceID", "9003", "CurrentReceipt"), "0");
  EXPECT_EQ(count(values("NOTES", "EntityID"), "70001") + count(values("NOTES", "EntityID"), "70002"), 0);
  EXPECT_EQ(count(values("IMAGES", "NUMERICID"), "70001") + count(values("IMAGES", "NUMERICID"), "70002"), 0);
  std::vector<std::string> batches = values("ARBATCHR", "BATCHID");
  EXPECT_EQ(count(batches, "30"), c.batchStays ? 1 : 0);
  EXPECT_EQ(count(batches, "31"), 1);
  std::vector<std::string> actions = values("USERLOG", "Action");
  // One log entry for each of the three receipts, and a fourth for the batch record when it goes
  // too: 3 for "Receipts", 4 for "Batch".
  EXPECT_EQ(actions.size(), c.batchStays ? 3u : 4u);
  EXPECT_EQ(count(actions, "Deleted receipt batch (30) Receipts 30"), c.batchStays ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReceiptBatchDeleteTest,
                         ::testing::Values(BatchDeleteCase{"ReceiptsOnly", "Receipts", true},
                                           BatchDeleteCase{"ReceiptsAndBatch", "Batch", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptDeleteTest, CancellingABatchDeleteOrAFailureAtItsLastWriteKeepsEveryReceipt) {
  // Nothing is checked in the tables right after the cancelled run; the counts at the end cover
  // both runs, as a receipt lost here would still be missing there.
  Run cancelled = openList("select ?BROWSE:4 1\npress ?DELETEBATCH\nanswer \"Cancel\"\n");
  ASSERT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  // The batch record goes last, after every receipt.
  FailNext(ARBATCHR, FileOperation::Write, 90, "10", "disk I/O error");
  Run failed = openList("select ?BROWSE:4 1\npress ?DELETEBATCH\nanswer \"Batch\"\n"
                        "expect message \"Nothing was deleted.\"\nanswer 1\n");
  ClearFaults();
  EXPECT_NE(failed.result.status, 0);
  std::vector<std::string> receipts = values("ARRCPTB", "ReceiptNumber");
  for (const char* kept : {"70001", "70002", "70003"}) EXPECT_EQ(count(receipts, kept), 1) << kept;
  std::vector<std::string> links = values("ARINVREB", "ReceiptNumber");
  // Two links of receipt 70001 and one of 70002 make 3, so the failure at the last write must also
  // bring back the links removed earlier in the same delete.
  EXPECT_EQ(count(links, "70001") + count(links, "70002"), 3);
  EXPECT_EQ(count(values("ARBATCHR", "BATCHID"), "30"), 1);
}

TEST_F(ReceiptDeleteTest, AnotherUsersSecureBatchIsNotDeleted) {
  // The script selects row 1, so this batch has to sort ahead of batch 30; otherwise the script
  // would try to delete the wrong one and the expected refusal would not appear.
  addBatch(5, "KL", 1);  // listed first
  Run r = openList("select ?BROWSE:4 1\npress ?DELETEBATCH\n"
                   "expect message \"This batch can only be deleted by user KL.\"\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(count(values("ARBATCHR", "BATCHID"), "5"), 1);
}

// A receipt paid by card asks once more before it goes; "No" leaves it
// whole, "Yes" deletes it and then voids its card, which no processor of
// this company can carry out now: it waits for the retry pass and "Void
// Failed" says so. A batch holding a card receipt is not deleted whole.
TEST_F(ReceiptDeleteTest, AReceiptPaidByCardIsAskedForAndItsCardIsVoided) {
  openMade(CSAUTHB);
  CLEAR(CSAUTHB);
  CSAB.RECORDID = 9300;
  CSAB.CREDITCARDSYSTEM = 9;  // a processor nobody can reach
  // This link is what makes 70001 a card receipt. HEADERID stays 0 from the CLEAR, so a value
  // other than 0 at the end can only have been set by the void that was put off.
  CSAB.RECEIPTID = 70001;
  CSAB.TRANTYPE = "Credit";
  CSAB.TRANCODE = "Sale";
  CSAB.AMOUNT = money("500.00");
  ADD(CSAUTHB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(CSAUTHB);
  const std::string cardQuestion =
      "expect message \"If you delete the receipt, the |transaction will be reversed.\"\n";
  // The refused batch delete and the "No" run come first because both must leave receipt 70001 and
  // its card link intact for the final "Yes" run.
  Run batch = openList("select ?BROWSE:4 1\npress ?DELETEBATCH\n"
                       "expect message \"Please delete credit card receipts|individually\"\nanswer 1\n");
  ASSERT_EQ(batch.result.status, 0) << batch.result.failure << batch.trace();
  Run no = deleteFirstReceipt("answer \"Yes\"\n" + cardQuestion + "answer \"No\"\nexpect rows ?BROWSE:1 3\n");
  ASSERT_EQ(no.result.status, 0) << no.result.failure << no.trace();
  EXPECT_EQ(count(values("ARRCPTB", "ReceiptNumber"), "70001"), 1);
  EXPECT_EQ(field("CSAUTHB", "RECORDID", "9300", "RECEIPTID"), "70001");
  Run yes = deleteFirstReceipt("answer \"Yes\"\n" + cardQuestion +
                               "answer \"Yes\"\nexpect message \"The transaction void was not successful\"\n"
                               "answer 1\nexpect rows ?BROWSE:1 2\n");
  ASSERT_EQ(yes.result.status, 0) << yes.result.failure << yes.trace();
  EXPECT_EQ(count(values("ARRCPTB", "ReceiptNumber"), "70001"), 0);
  // The payment row outlives its receipt: its link drops to 0, so it no longer points at a deleted
  // receipt, while the row itself stays to be voided later.
  EXPECT_EQ(field("CSAUTHB", "RECORDID", "9300", "RECEIPTID"), "0");
  EXPECT_NE(field("CSAUTHB", "RECORDID", "9300", "HEADERID"), "0") << "the void waits under the holder";
}

}  // namespace
}  // namespace kv
