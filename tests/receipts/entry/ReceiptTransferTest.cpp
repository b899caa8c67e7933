// Moving and copying receipts between batches from the receipts list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "tests/support/ScopedVariable.h"

namespace kv {
namespace {

// Batch 30 (listed first) holds the three receipts, batch 31 is empty.
class ReceiptTransferTest : public ReceiptBatchTest {
protected:
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    addBatch(31, "JD", 0);
    holdInvoice(9001, 70001, "300.00", "0.00");
    holdInvoice(9002, 70001, "200.00", "0.00");
    addNoteAndAttachment(70003, "Lease");
  }

  std::vector<std::string> values(const char* label, const char* name) { return DumpColumn(dump(label), name); }
  static long count(const std::vector<std::string>& values, const std::string& value) {
    return std::count(values.begin(), values.end(), value);
  }
  std::string batchOf(const char* receipt) { return field("ARRCPTB", "ReceiptNumber", receipt, "BATCHID"); }
};

TEST_F(ReceiptTransferTest, MovingAReceiptKeepsItsLinksAndItsInvoicesMarks) {
  // Item 5 is "Move Selected\tDrag+Drop".
  Run r = openList("select ?BROWSE:4 1\nselect ?BROWSE:1 1\nrightclick ?BROWSE:1\npopup 5\n"
                   "select ?BROWSE:4 2\nrightclick ?BROWSE:4\npopup \"Paste\"\nexpect rows ?BROWSE:1 1\n"
                   "select ?BROWSE:4 1\nexpect rows ?BROWSE:1 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(batchOf("70001"), "31");
  EXPECT_EQ(count(values("ARINVREB", "ReceiptNumber"), "70001"), 2);
  EXPECT_EQ(field("ARINV", "InvoiceID", "9001", "CurrentReceipt"), "70001");
  EXPECT_EQ(field("ARINV", "InvoiceID", "9002", "PendingPayments"), "200.00");
}

// "Invert" chooses the batch's receipts not chosen, as the file holds them:
// the move takes the two and leaves the chosen one.
TEST_F(ReceiptTransferTest, InvertChoosesTheBatchsOtherReceiptsForTheMove) {
  Run r = openList("select ?BROWSE:4 1\nselect ?BROWSE:1 1\nrightclick ?BROWSE:1\npopup \"Select\"\n"
                   "rightclick ?BROWSE:1\npopup \"Invert\"\n"
                   "rightclick ?BROWSE:1\npopup 5\n"
                   "select ?BROWSE:4 2\nrightclick ?BROWSE:4\npopup \"Paste\"\nexpect rows ?BROWSE:1 2\n"
                   "expect field ?LOC:RECEIPTCOUNTDISPLAY \"2 Records\"\n"
                   "select ?BROWSE:4 1\nexpect rows ?BROWSE:1 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(batchOf("70001"), "30");
  EXPECT_EQ(batchOf("70002"), "31");
  EXPECT_EQ(batchOf("70003"), "31");
}

// The invoice receipt is refused; the miscellaneous one is copied with a
// new number, its note and its attachment, and the original stays.
TEST_F(ReceiptTransferTest, CopyingTakesOnlyTheMiscellaneousReceiptOfTheSelection) {
  Run r = openList("select ?BROWSE:4 1\nselect ?BROWSE:1 1\nrightclick ?BROWSE:1\npopup \"Select\"\n"
                   "select ?BROWSE:1 3\nrightclick ?BROWSE:1\npopup \"Select\"\n"
                   "drag ?BROWSE:1 ?BROWSE:4 2 ctrl\n"
                   "expect message \"Receipts applied to invoices cannot be copied\"\nanswer 1\n"
                   "expect rows ?BROWSE:1 3\nselect ?BROWSE:4 2\nexpect rows ?BROWSE:1 1\n"
                   "expect row ?BROWSE:1 1 \"Parking lot rent\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // The copy is the one receipt of batch 31.
  std::vector<std::string> numbers = values("ARRCPTB", "ReceiptNumber"), batches = values("ARRCPTB", "BATCHID");
  ASSERT_EQ(count(batches, "31"), 1);
  std::string copy = numbers[std::find(batches.begin(), batches.end(), "31") - batches.begin()];
  EXPECT_GT(std::stoul(copy), 70003u);
  EXPECT_EQ(batchOf(copy.c_str()), "31");
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", copy, "AMOUNT"), "150.00");
  EXPECT_EQ(batchOf("70001"), "30");
  EXPECT_EQ(batchOf("70003"), "30");
  EXPECT_EQ(count(values("NOTES", "EntityID"), copy), 1);
  EXPECT_EQ(count(values("NOTES", "EntityID"), "70003"), 1);
  EXPECT_EQ(count(values("IMAGES", "NUMERICID"), copy), 1);
  EXPECT_EQ(count(values("ARINVREB", "ReceiptNumber"), "70001"), 2);
}

struct DropCase {
  const char* name;
  const char* context;
  const char* steps;
};

class ReceiptDropRefused : public ReceiptTransferTest, public ::testing::WithParamInterface<DropCase> {};

// Nothing moves: a drop on the receipts' own batch, onto another owner's
// secure batch, or by a read-only user.
TEST_P(ReceiptDropRefused, NothingMoves) {
  addBatch(32, "KL", 1);
  Run r = openList(std::string("select ?BROWSE:4 1\n") + GetParam().steps + "expect rows ?BROWSE:1 3\n",
                   GetParam().context);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  for (const char* receipt : {"70001", "70002", "70003"}) EXPECT_EQ(batchOf(receipt), "30") << receipt;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiptDropRefused,
    ::testing::Values(DropCase{"OnItsOwnBatch", "", "drag ?BROWSE:1 ?BROWSE:4 1\n"},
                      DropCase{"OnAnotherOwnersSecureBatch", "",
                               "drag ?BROWSE:1 ?BROWSE:4 3\nexpect message \"The target batch is a secure batch "
                               "belonging|to user KL.\"\nanswer 1\n"},
                      DropCase{"ByAReadOnlyUser", "global ARREADONLY \"1\"\n",
                               "drag ?BROWSE:1 ?BROWSE:4 2\nexpect message \"has read only privileges\"\nanswer 1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptTransferTest, PrintingTheHighlightedReceiptPassesItsNumberAndNine) {
  // The receipt prints directly, to a spool folder rather than to whatever
  // printer the machine has.
  testsupport::PrintSpoolFolder spool("kv-receipt-spool");
  Run all = run("BrowseARRecpt", 0,
                "global GLO:PRINTPREVIEW \"0\"\nwindow \"Receipts Entry\"\nselect ?BROWSE:4 1\nselect ?BROWSE:1 2\npress ?PRINT\n"
                "expect message \"Do you want to print the Highlighted receipt\"\nanswer \"Highlighted\"\n"
                "press ?CLOSE\nexpect value DECIMALVARIABLE \"70002.90\"\n");
  EXPECT_EQ(all.result.status, 0) << all.result.failure;
  std::size_t printed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(spool.path())) {
    printed += entry.path().extension() == ".pdf";
  }
  EXPECT_EQ(printed, 1u);
}

}  // namespace
}  // namespace kv
