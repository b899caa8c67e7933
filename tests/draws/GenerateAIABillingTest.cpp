// Billing demo job 102400's fourth application from its draw form: the
// progress billing it makes in the batch chosen, the draw posted with it and
// its history linked to the invoice; Undo leaves the job, its lines and the
// batches as they were; a line-item billing has a line per draw line with
// something to bill.
#include <algorithm>
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Builds the script that bills job 102400 into batch 23. `kind` goes straight into the
// ?AIABILLTYPE choice: "1" is the progress billing, "2" the billing by line item. `answer` carries
// on right after ?OKBUTTON, so it must deal with each message that follows and close the draw
// window at the end.
std::string billing(const char* kind, const char* answer) {
  return std::string(R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
press ?PROGRESSBILLING
expect message "Do you wish to create this Accounts Receivable billing?"
answer 1
window "Create an A/R Invoice from a Draw Request"
type ?MOD:BATCHID "23"
select ?AIABILLTYPE )S") + kind + R"S(
press ?OKBUTTON
)S" + answer;
}

class GenerateAIABillingTest : public DrawWindowsTest {
protected:
  // The job's unposted draw invoices.
  static std::vector<ARINVBRecord> drawInvoices() {
    // The file is read through its one global record, ARIB, so each match is copied into the
    // vector before the next NEXT overwrites it. CLEAR before SET starts the key from its lowest
    // value, and the first nonzero ERRORCODE ends the loop.
    std::vector<ARINVBRecord> found;
    OPEN(ARINVB);
    CLEAR(ARINVB);
    SET(ARINVBRecord::KEYINVOICEID, ARINVBRecord::KEYINVOICEID);
    for (NEXT(ARINVB); ERRORCODE() == 0; NEXT(ARINVB)) {
      // JobID is a padded field, hence CLIP before the comparison. AIADRAW keeps out other
      // invoices of the same job that did not come from a draw.
      if (CLIP(ARIB.JobID.view()) == "102400" && ARIB.AIADRAW == 1) found.push_back(ARIB);
    }
    CLOSE(ARINVB);
    return found;
  }

  static std::vector<ARDETBRecord> linesOf(ULONG invoice) {
    // Reads the whole file in KEYDETAILID order and keeps one invoice's rows, so the result stands
    // in detail order, which the sequence check of the line-item test relies on.
    std::vector<ARDETBRecord> found;
    OPEN(ARDETB);
    CLEAR(ARDETB);
    SET(ARDETBRecord::KEYDETAILID, ARDETBRecord::KEYDETAILID);
    for (NEXT(ARDETB); ERRORCODE() == 0; NEXT(ARDETB)) {
      if (ARDB.INVOICEID == invoice) found.push_back(ARDB);
    }
    CLOSE(ARDETB);
    return found;
  }

  static ULONG highestSequenceNo() {
    // Stays 0 when the file has no rows, so that any positive number then counts as higher.
    ULONG highest = 0;
    OPEN(ARDETB);
    CLEAR(ARDETB);
    SET(ARDETBRecord::KEYDETAILID, ARDETBRecord::KEYDETAILID);
    for (NEXT(ARDETB); ERRORCODE() == 0; NEXT(ARDETB)) highest = std::max(highest, ARDB.SEQUENCENO);
    CLOSE(ARDETB);
    return highest;
  }
};

TEST_F(GenerateAIABillingTest, FinishMakesTheProgressBillingAndPostsTheDraw) {
  // Taken before the run, because posting the draw must move this date into PrevAppDate.
  const DATE lastApp = job("102400").LastAppDate;
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("1", R"S(expect message "A billing for $25,500.00 has been created in|AR Invoice Batch number 23.|"
answer 1
expect message "The billing has been completed successfully"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARINVBRecord> invoices = drawInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  const ARINVBRecord& inv = invoices[0];
  // The invoice's TYPE is not the number chosen in the window: choice 1 gives TYPE 2 here, and
  // choice 2 gives TYPE 1 in the line-item test.
  EXPECT_EQ(inv.TYPE, 2);
  EXPECT_EQ(CLIP(inv.InvoiceNo.view()), "Draw-004");
  EXPECT_EQ(CLIP(inv.BatchNo.view()), "23");
  EXPECT_EQ(static_cast<LONG>(inv.INVOICEDATE), static_cast<LONG>(DATE(3, 31, 2025)));
  EXPECT_EQ(static_cast<LONG>(inv.DUEDATE), static_cast<LONG>(DATE(4, 30, 2025)));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("25500.00"));
  // Ten percent of the 25,500.00 billed, which leaves 22,950.00 due now.
  EXPECT_EQ(Decimal(inv.RETENTION), money("2550.00"));
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money("0"));
  // The percentage is of the whole contract, not of this invoice: 72,500.00 completed of
  // 135,000.00 is 53.7037, kept as 53.70. The narrow tolerance would refuse the unrounded figure.
  EXPECT_NEAR(inv.PERCENTBILLED, 53.70, 1e-9);
  EXPECT_EQ(CLIP(inv.Description.view()), "Work completed thru 03/31/2025");
  const JCHEADERRecord posted = job("102400");
  // Posting moves the job on from application 4 to 5, ready for the next draw.
  EXPECT_EQ(CLIP(posted.AppNo.view()), "5");
  EXPECT_EQ(static_cast<LONG>(posted.PrevAppDate), static_cast<LONG>(lastApp));
  const JCPHASERecord one = line("102400", "01"), two = line("102400", "02");
  EXPECT_EQ(Decimal(one.PRIORBILLED), money("36000.00"));
  EXPECT_EQ(Decimal(one.PRIORRETAINAGE), money("3600.0000"));
  EXPECT_EQ(Decimal(two.PRIORBILLED), money("28000.00"));
  EXPECT_EQ(Decimal(two.PRIORSTOREDMATERIALS), money("4000.00"));
  EXPECT_EQ(Decimal(two.LASTBILLED), money("13000.00"));
  // Posting turns each line's current figures into prior ones, so the current ones must all be
  // zero. The sum over the lines is the 42,300.00 due on earlier applications plus this draw's
  // 22,950.00, that is 65,250.00.
  Decimal priorDue;
  for (const JCPHASERecord& l : lines("102400")) {
    EXPECT_EQ(Decimal(l.CURRENTBILLED), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.CURRENTSTOREDMATERIAL), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.CURRENTRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
    priorDue = priorDue + Decimal(l.PRIORAMOUNTDUE);
  }
  EXPECT_EQ(priorDue, money("65250.00"));
  // Without this flag the test would pass if application 4 had no history row at all, since the
  // checks inside the loop would never run.
  bool linked = false;
  for (const JCBILLHDRecord& h : applications()) {
    if (CLIP(h.JOBID.view()) != "102400" || h.AppNo != 4) continue;
    linked = true;
    EXPECT_EQ(h.BILLED, 1);
    // The invoice is still waiting in its batch: the draw counts as billed, but its invoice is not
    // yet posted.
    EXPECT_EQ(h.INVOICEPOSTED, 0);
    EXPECT_EQ(h.InvoiceID, inv.InvoiceID);
  }
  EXPECT_TRUE(linked);
}

TEST_F(GenerateAIABillingTest, UndoLeavesTheJobItsLinesAndTheBatchesAsTheyWere) {
  const std::vector<JCPHASERecord> before = lines("102400");
  // Answer 2 to the message that the billing has been created is the Undo. By then the amount has
  // been worked out, so this covers taking a finished billing back, not merely declining to start
  // one.
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("1", R"S(expect message "A billing for $25,500.00"
answer 2
expect message "Billing creation has been cancelled"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(drawInvoices().empty());
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "4");
  const std::vector<JCPHASERecord> after = lines("102400");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(Decimal(after[i].PRIORBILLED), Decimal(before[i].PRIORBILLED)) << i;
    EXPECT_EQ(Decimal(after[i].CURRENTBILLED), Decimal(before[i].CURRENTBILLED)) << i;
  }
  // A history row of application 4 may remain after Undo, as a draw can have history before it is
  // billed, but it must not be marked billed.
  for (const JCBILLHDRecord& h : applications()) {
    if (CLIP(h.JOBID.view()) == "102400" && h.AppNo == 4) EXPECT_EQ(h.BILLED, 0);
  }
}

TEST_F(GenerateAIABillingTest, ALineItemBillingHasALineForEachDrawLineWithSomethingToBill) {
  // Must be read before the run, as the new rows would raise it.
  const ULONG before = highestSequenceNo();
  testsupport::RecordedRun r = run("UpdateAIA", 2, billing("2", R"S(expect message "text line items"
answer 1
expect message "has been created in"
answer 1
expect message "completed successfully"
answer 1
window "Contractor Draw Request"
press ?CANCEL
)S"));
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARINVBRecord> invoices = drawInvoices();
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(invoices[0].TYPE, 1);
  const std::vector<ARDETBRecord> rows = linesOf(invoices[0].InvoiceID);
  // Answering 1 to the question on text line items lets rows of plain text in among the billed
  // ones. They carry TEXTFLAG 1 and are left out of the count, so 4 is the number of draw lines
  // billed. Phase CO-02 has nothing to bill and must not appear.
  int money_lines = 0;
  for (const ARDETBRecord& row : rows) {
    if (row.TEXTFLAG == 1) continue;
    ++money_lines;
    EXPECT_NE(CLIP(row.ItemID.view()), "Phase CO-02");
    if (CLIP(row.ItemID.view()) != "Phase 02") continue;
    EXPECT_EQ(Decimal(row.AMOUNT), money("13000.00"));
    // The three percentages must agree: 25.00 before and 15.00 now make 40.00 complete.
    EXPECT_EQ(Decimal(row.CURRENTPERCENT), money("15.00"));
    EXPECT_EQ(Decimal(row.PRIORPERCENT), money("25.00"));
    EXPECT_EQ(Decimal(row.PERCENTCOMPLETE), money("40.00"));
  }
  EXPECT_EQ(money_lines, 4);
  // The lines follow the draw in the order they were written, after every
  // line already in the file.
  ULONG previous = before;
  // Text rows count here too, unlike above. Starting from the old highest number makes the first
  // row clear the whole file, and the strict comparison then refuses a repeated number as well as
  // a falling one.
  for (const ARDETBRecord& row : rows) {
    EXPECT_GT(row.SEQUENCENO, previous) << CLIP(row.ItemID.view());
    previous = row.SEQUENCENO;
  }
}

}  // namespace
}  // namespace kv::testing
