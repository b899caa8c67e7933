// The receipts list run by script on the demo company: its batches and
// receipts, and the repairs it makes when it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/dictionary/NETUSER.h"

namespace kv {
namespace {

using ReceiptListTest = ReceiptBatchTest;

TEST_F(ReceiptListTest, ABatchShowsItsReceiptsWithTheirInvoicesPayersTotalAndCount) {
  Run r = openList("select ?BROWSE:4 1\n"
                   "expect row ?BROWSE:1 1 \"Multiple\"\n"
                   "expect row ?BROWSE:1 1 \"500.00\"\n"
                   "expect row ?BROWSE:1 2 \"R-1003\"\n"
                   "expect row ?BROWSE:1 3 \"None\"\n"
                   "expect row ?BROWSE:1 3 \"Parking lot rent\"\n"
                   "expect field ?LOC:RECEIPTTOTAL \"1,250.00\"\n"
                   "expect field ?LOC:RECEIPTCOUNTDISPLAY \"3 Records\"\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(ReceiptListTest, OpeningClearsTheMarksOfInvoicesHeldByAMissingReceiptOnly) {
  addInvoiceHeldBy(9004, "R-1004", 99999);  // its receipt is gone
  addInvoiceHeldBy(9005, "R-1005", 70002);  // its receipt is still on file
  addInvoiceHeldBy(9006, "R-1006", 4201);   // the demo's posted receipt 4201 is being reconciled to it
  addLink(99999, 9004, 1, "75.00");
  Run r = openList("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  for (const char* column : {"CurrentReceipt", "PendingPayments", "PendingDiscounts", "ReceivedThisReceipt",
                             "ReceivedThisReceiptOld", "DiscRetThisReceipt"}) {
    std::string value = field("ARINV", "InvoiceID", "9004", column);
    EXPECT_TRUE(value == "0" || value == "0.00") << column << ": " << value;
  }
  EXPECT_EQ(field("ARINV", "InvoiceID", "9005", "CurrentReceipt"), "70002");
  EXPECT_EQ(field("ARINV", "InvoiceID", "9005", "PendingPayments"), "75.00");
  // The posted receipt's reconciliation keeps what it put on its invoice.
  EXPECT_EQ(field("ARINV", "InvoiceID", "9006", "CurrentReceipt"), "4201");
  EXPECT_EQ(field("ARINV", "InvoiceID", "9006", "ReceivedThisReceipt"), "75.00");
  // The missing receipt's link goes with its marks; the others stay.
  std::vector<std::string> links = DumpColumn(dump("ARINVREB"), "ReceiptNumber");
  EXPECT_EQ(std::count(links.begin(), links.end(), "99999"), 0);
  EXPECT_EQ(std::count(links.begin(), links.end(), "70002"), 1);
}

// A file of the list that cannot be opened ends the run before the list
// repairs anything: the failed open is told, the run fails and the marks
// stay for the next opening to clear.
TEST_F(ReceiptListTest, AFileThatCannotBeOpenedEndsTheRunBeforeTheRepairs) {
  addInvoiceHeldBy(9004, "R-1004", 99999);  // its receipt is gone
  FailNext(LBFMT, FileOperation::Open, ErrorCode::AccessDenied);
  CloseIdleConnections();
  Run r = run("BrowseARRecpt", 0, "expect message \"could not be opened\"\nanswer 1\n");
  ClearFaults();
  EXPECT_NE(r.result.status, 0);
  EXPECT_TRUE(r.windows().empty()) << r.trace();
  EXPECT_EQ(field("ARINV", "InvoiceID", "9004", "CurrentReceipt"), "99999");
  Run again = openList("");
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  EXPECT_EQ(field("ARINV", "InvoiceID", "9004", "CurrentReceipt"), "0");
}

TEST_F(ReceiptListTest, OpeningLeavesOneOfTwoIdenticalRetentionRowsInARow) {
  std::size_t before = DumpColumn(dump("ARRETREC"), "InvoiceID").size();
  addRetentionRow(8001, "40.00", 8000);
  addRetentionRow(8001, "40.00", 8000);
  // Rows that differ in one value only all stay.
  addRetentionRow(8002, "25.00", 8010);
  addRetentionRow(8002, "30.00", 8010);
  addRetentionRow(8003, "25.00", 8010);
  Run r = openList("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> invoices = DumpColumn(dump("ARRETREC"), "InvoiceID");
  EXPECT_EQ(invoices.size(), before + 4);
  EXPECT_EQ(std::count(invoices.begin(), invoices.end(), "8001"), 1);
  EXPECT_EQ(std::count(invoices.begin(), invoices.end(), "8002"), 2);
  EXPECT_EQ(std::count(invoices.begin(), invoices.end(), "8003"), 1);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

struct KindCase {
  const char* name;
  const char* steps;  // on the "Receipt Type" window, and what follows
};

class ReceiptKindChoice : public ReceiptBatchTest, public ::testing::WithParamInterface<KindCase> {};

// Closing the question any other way than by its buttons adds nothing: no
// receipt form opens (its window would be one the script does not answer);
// "Miscellaneous" opens the miscellaneous receipt form, cancelled here.
TEST_P(ReceiptKindChoice, TheKindChosenPicksTheFormAndNoChoiceAddsNothing) {
  Run r = openList(std::string("select ?BROWSE:4 1\npress ?INSERTRECEIPT\nwindow \"Receipt Type\"\n") +
                   GetParam().steps + "window \"Receipts Entry\"\nexpect rows ?BROWSE:1 3\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // The batch is free again once the form is back.
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "30", "InUseBy"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReceiptKindChoice,
    ::testing::Values(KindCase{"Escape", "key Esc\n"}, KindCase{"CloseBox", "close\n"},
                      KindCase{"Miscellaneous",
                               "press ?MISCRECEIPT\nwindow \"Adding a Receipt in Batch (30)\"\npress ?CANCEL\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// With nothing tagged the highlighted batch is tagged first; an empty batch
// has nothing to list and stays tagged.
TEST_F(ReceiptBatchTest, AProofListOfAnEmptyBatchTagsItAndListsNothing) {
  addBatch(31, "JD", 0);
  Run r = openList("select ?BROWSE:4 2\npress ?PROOFLISTBUTTON\n"
                   "expect message \"No receipts have been entered for Proof Listing.\"\nanswer 1\n"
                   "expect row ?BROWSE:4 2 \"~checkon.ico\"\nexpect row ?BROWSE:4 1 \"~checkoff.ico\"\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST_F(ReceiptBatchTest, ABatchWithReceiptsIsDrawnInBold) {
  addBatch(31, "JD", 0);
  Run r = openList("expect bold ?BROWSE:4 1\nexpect regular ?BROWSE:4 2\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The operations check what the disabled controls show: a read-only user
// makes no lien release, and another owner's secure batch gives no
// receipts away.
TEST_F(ReceiptBatchTest, ReadOnlyUsersAndOtherOwnersSecureBatchesAreRefusedInTheOperations) {
  Run readOnly = openList("select ?BROWSE:4 1\npress ?LIENRELEASE\nexpect message \"has read only privileges\"\n"
                          "answer 1\n",
                          "global ARREADONLY \"1\"\n");
  EXPECT_EQ(readOnly.result.status, 0) << readOnly.result.failure;
  addBatch(5, "KL", 1);  // listed first, its receipts seen but not changed
  addReceipt(70009, 5, 2, "", 0, "45.00");
  Run secured = openList("select ?BROWSE:4 1\ndrag ?BROWSE:1 ?BROWSE:4 2\n"
                         "expect message \"can only be moved or copied by user KL\"\nanswer 1\n",
                         "global ARREADONLY \"0\"\n");
  EXPECT_EQ(secured.result.status, 0) << secured.result.failure;
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70009", "BATCHID"), "5");
}

// Another user signed on in the company has batch 30 in use: a delete asks
// first, and Cancel leaves the receipt and the mark.
TEST_F(ReceiptBatchTest, AnotherUsersInUseMarkAsksBeforeADeleteAndCancelLeavesTheReceipt) {
  OPEN(ARBATCHR);
  CLEAR(ARBATCHR);
  ARBR.BATCHID = 30;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARBR.InUseBy = "ADM";
  PUT(ARBATCHR);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARBATCHR);
  ACCESS::NETUSER.Open();
  CLEAR(NETUSER);
  NET.USERID = "ADM";
  NET.COMPANYID = "RBS";
  GET(NETUSER, NET.KEYUSERCOMPANY);
  if (ERRORCODE() != 0) {
    CLEAR(NETUSER);
    NET.USERID = "ADM";
    NET.COMPANYID = "RBS";
    ADD(NETUSER);
  }
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ACCESS::NETUSER.Close();
  // Signed on in the demo's company, as `korvane run` signs on.
  std::string savedCompany = COMPANYID.str();
  COMPANYID = "RBS";
  Run r = openList("select ?BROWSE:4 1\nselect ?BROWSE:1 1\npress ?DELETERECEIPT\n"
                   "expect message \"This receipt batch is flagged as being in use |by user ADM\"\n"
                   "answer \"Cancel\"\n");
  COMPANYID = savedCompany;
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(field("ARRCPTB", "ReceiptNumber", "70001", "BATCHID"), "30");
  EXPECT_EQ(field("ARBATCHR", "BATCHID", "30", "InUseBy"), "ADM");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A heading click sorts the receipts of the batch by that column, the
// columns the list works out (the invoice it pays) as well; the third click
// on it brings back the receipt-number order.
TEST_F(ReceiptBatchTest, AHeadingSortsTheReceiptsAndTheThirdClickBringsBackTheirOrder) {
  Run r = openList("select ?BROWSE:4 1\n"
                   "header ?BROWSE:1 9\n"
                   "expect row ?BROWSE:1 1 \"150.00\"\nexpect row ?BROWSE:1 3 \"600.00\"\n"
                   "header ?BROWSE:1 9\n"
                   "expect row ?BROWSE:1 1 \"600.00\"\nexpect row ?BROWSE:1 3 \"150.00\"\n"
                   "header ?BROWSE:1 9\n"
                   "expect row ?BROWSE:1 1 \"70001\"\nexpect row ?BROWSE:1 3 \"70003\"\n"
                   "header ?BROWSE:1 4\n"
                   "expect row ?BROWSE:1 1 \"Multiple\"\nexpect row ?BROWSE:1 2 \"None\"\n"
                   "expect row ?BROWSE:1 3 \"R-1003\"\n"
                   "select ?BROWSE:4 1\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
