// The billed marks as the editor saves them: only the marks the user
// changed, never one an unposted invoice still holds, never one another
// station changed meanwhile; and the text each transaction shows.
#include <gtest/gtest.h>

#include "JobBillingFixture.h"
#include "jobbilling/BillingMarks.h"
#include "platform/data/FaultInjection.h"
#include "platform/runtime/Globals.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Each test writes costs of job J100 straight into GLTRANS with a chosen mark and invoice number,
// then either calls the marks functions directly or drives the EditBillingTransactions window by a
// script, and reads the rows back by record id. SetUp adds unposted invoice 40 in batch 3, so a
// mark pointing at 40 is live, while one pointing at 41 has no invoice behind it.
class BillingMarksTest : public JobBillingFixture {
protected:
  void SetUp() override {
    JobBillingFixture::SetUp();
    add(ARINVB, [] { ARIB.InvoiceID = 40; ARIB.BatchNo = "3"; });
  }

  // Any nonzero mark also gets a billed amount of 110.00, so a test can see whether clearing the
  // mark clears the amount too.
  ULONG cost(BYTE billed, ULONG invoice) {
    return addCost("J100", "200", 'M', "100.00", "4", [&] {
      GLT.BILLED = billed;
      GLT.BILLINGINVOICEID = invoice;
      GLT.AMOUNTBILLED = billed != 0 ? money("110.00") : money("0");
    });
  }

  // The read fills the shared GLT buffer and the return copies it, so a later call overwrites GLT
  // but not a record already handed back. GLTRANS must be open.
  GLTRANSRecord stored(ULONG id) {
    read(GLTRANS, GLT.KEYRECORDID, [&] { GLT.RECORDID = id; });
    return GLT;
  }
};

TEST_F(BillingMarksTest, OnlyTheChangedMarksAreSavedAndALiveBillingKeepsItsMark) {
  // Mark 1 without an invoice stands for a cost marked by hand, mark 2 for one billed by an
  // invoice.
  ULONG unbilled = cost(0, 0), billedByHand = cost(1, 0), live = cost(2, 40), orphan = cost(2, 41),
        changedElsewhere = cost(0, 0);
  // Another station billed this one after the editor read it unbilled.
  read(GLTRANS, GLT.KEYRECORDID, [&] { GLT.RECORDID = changedElsewhere; });
  GLT.BILLED = 2;
  GLT.BILLINGINVOICEID = 40;
  PUT(GLTRANS);
  std::string failure;
  // Each entry holds the record id, the mark the editor read and whether the row is tagged now.
  // For changedElsewhere, 0 and false agree, so the user changed nothing and the stored 2 must
  // survive.
  ASSERT_TRUE(SaveBillingMarks({{unbilled, 0, true},
                                {billedByHand, 1, false},
                                {live, 2, false},
                                {orphan, 2, false},
                                {changedElsewhere, 0, false}},
                               failure))
      << failure;
  EXPECT_EQ(stored(unbilled).BILLED, 1);
  EXPECT_EQ(stored(billedByHand).BILLED, 0);
  // Unmarking resets the amount from 110.00 to zero along with the mark.
  EXPECT_EQ(Decimal(stored(billedByHand).AMOUNTBILLED), money("0"));
  EXPECT_EQ(stored(live).BILLED, 2);
  EXPECT_EQ(stored(live).BILLINGINVOICEID, 40u);
  // No invoice 41 exists, so this mark can be cleared, and its invoice number goes with it.
  EXPECT_EQ(stored(orphan).BILLED, 0);
  EXPECT_EQ(stored(orphan).BILLINGINVOICEID, 0u);
  EXPECT_EQ(stored(changedElsewhere).BILLED, 2);
}

TEST_F(BillingMarksTest, AFailedSaveChangesNoMark) {
  ULONG first = cost(0, 0), second = cost(0, 0);
  FailNext(GLTRANS, FileOperation::Write, 90, "10", "disk I/O error");
  FailNext(GLTRANS, FileOperation::Write, 90, "10", "disk I/O error");
  std::string failure;
  EXPECT_FALSE(SaveBillingMarks({{first, 0, true}, {second, 0, true}}, failure));
  // Drops any fault still armed, so none outlasts the save under test.
  ClearFaults();
  EXPECT_NE(failure, "");
  // Both rows are checked because a save that stopped halfway could leave one of them marked.
  EXPECT_EQ(stored(first).BILLED, 0);
  EXPECT_EQ(stored(second).BILLED, 0);
}

TEST_F(BillingMarksTest, TheListShowsJobCostLinesWithACodeAndTheirTexts) {
  cost(0, 0);
  const ULONG marked = cost(1, 0);
  // This cost and the next carry mark 1 yet stay off the list, one for its all-zero code, the
  // other for subsidiary G. With the unmarked cost above, one row of four remains.
  addCost("J100", "0000000000", 'M', "5.00", "1", [] { GLT.BILLED = 1; });
  addCost("J100", "200", 'M', "5.00", "1", [] {
    GLT.SubsidiaryID = "G";
    GLT.BILLED = 1;
  });
  std::optional<std::vector<GLTRANSRecord>> rows = MarkedTransactions("J100");
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->front().RECORDID, marked);

  add(APVENDOR, [] {
    APV.VendorID = 125;
    APV.VendorName = "Westbrook Lumber Supply";
  });
  add(PREMP, [] {
    PRE.EmployeeID = 42;
    PRE.FirstName = "Mary";
    PRE.LastName = "Jones";
  });
  add(APINV, [] {
    API.InvoiceID = 9;
    API.InvoiceNo = "W-77";
  });
  GLTRANSRecord line{};
  line.VendorID = 125;
  line.Description = "Studs";
  // The vendor name is cut to ten characters, "Westbrook " with its blank, hence two blanks before
  // the dash.
  EXPECT_EQ(TransactionDescription(line), "(125) Westbrook  - Studs");
  line.APInvoiceID = 9;
  EXPECT_EQ(TransactionDescription(line), "APInv#W-77 - (125) Westbrook  - Studs");
  GLTRANSRecord time{};
  time.Description = "Labor EMP(42) week 3";
  // The employee number is taken from the EMP(42) inside the text, and the name follows as last
  // name and initial.
  EXPECT_EQ(TransactionDescription(time), "Labor EMP(42) week 3 Jones, M.");
  time.Description = "Labor EMP(43)";
  // Employee 43 is not on file, so no name is added and the text gains a leading blank.
  EXPECT_EQ(TransactionDescription(time), " Labor EMP(43)");
}

TEST_F(BillingMarksTest, TheEditorRefusesALiveMarkAndUntagAllKeepsIt) {
  ULONG live = cost(2, 40), byHand = cost(1, 0);
  closeForTheWindow();
  // Row 1 is the live cost, whose untagging is refused with the batch number found through invoice
  // 40. Untag all then passes over it without a message and clears the hand-made mark, which OK
  // saves.
  testsupport::RecordedRun run = testsupport::RunRecorded("EditBillingTransactions", 0, R"S(
global JOBFIELD "J100"
window "Billable Transactions for Job J100"
expect rows ?LIST 2
expect row ?LIST 1 "~checkon_red.ico"
select ?LIST 1
press ?DASTAG
expect message "This transaction is currently being billed by invoice|reference #40 in unposted invoice batch number 3."
answer 1
press ?DASUNTAGALL
press ?OK
expect message "Are you sure you want to save and exit?"
answer 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  // The test's files were closed for the window, so GLTRANS is opened again before stored reads
  // it.
  OPEN(GLTRANS);
  EXPECT_EQ(stored(live).BILLED, 2);
  EXPECT_EQ(stored(byHand).BILLED, 0);
  CLOSE(GLTRANS);
}

// A heading of a transaction field sorts the list one way, then the other,
// then back; the line number does not sort.
TEST_F(BillingMarksTest, AFieldsHeadingSortsTheListBothWays) {
  // The dates go in as March, January, February, so entry order differs from both sorted orders.
  addCost("J100", "200", 'M', "10.00", "1", [] { GLT.TRANSDATE = DATE(3, 2, 2025); });
  addCost("J100", "200", 'M', "20.00", "1", [] { GLT.TRANSDATE = DATE(1, 9, 2025); });
  addCost("J100", "200", 'M', "30.00", "1", [] { GLT.TRANSDATE = DATE(2, 5, 2025); });
  closeForTheWindow();
  // Entry order and descending order both start with 03/02/25, so row 2 tells them apart: 02/05/25
  // when descending, 01/09/25 once the third click restores entry order.
  testsupport::RecordedRun run = testsupport::RunRecorded("EditBillingTransactions", 0, R"S(
global JOBFIELD "J100"
window "Billable Transactions for Job J100"
expect row ?LIST 1 "03/02/25"
header ?LIST 3
expect row ?LIST 1 "01/09/25"
expect row ?LIST 3 "03/02/25"
header ?LIST 3
expect row ?LIST 1 "03/02/25"
expect row ?LIST 2 "02/05/25"
header ?LIST 7
expect row ?LIST 1 "03/02/25"
header ?LIST 3
expect row ?LIST 1 "03/02/25"
expect row ?LIST 2 "01/09/25"
press ?CANCEL
expect message "All changes made will be lost."
answer 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
}

TEST_F(BillingMarksTest, CancelAsksEvenWhenNothingChanged) {
  closeForTheWindow();
  // Answer 2 keeps the window open, which the second press of Cancel relies on; answer 1 lets it
  // close.
  testsupport::RecordedRun run = testsupport::RunRecorded("EditBillingTransactions", 0, R"S(
global JOBFIELD "J100"
window "Billable Transactions for Job J100"
expect rows ?LIST 0
press ?CANCEL
expect message "All changes made will be lost."
answer 2
press ?CANCEL
expect message "All changes made will be lost."
answer 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
}

}  // namespace
}  // namespace kv::testing
