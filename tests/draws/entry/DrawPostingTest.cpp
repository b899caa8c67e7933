// Posting demo job 102400's fourth application from its draw form without
// billing: the figures move into the prior ones, the stored material chosen
// is billed as work, the application number moves on and its history is
// marked posted; Undo leaves the job, its lines and its history as they were.
// And the form's other commands on the same draw: printing, "Mark 100%",
// and the refusal to release retainage while work is billed.
#include <cstring>
#include <string>

#include "DrawWindowsFixture.h"
#include "draws/entry/DrawPosting.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// The demo job's draw form.
const std::string OpenDraw = R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
)S";

// From the posting button to the stored materials of the posting without
// billing, as on the demo job (nothing to ask about).
const std::string PostWithoutBilling = R"S(press ?PROGRESSBILLING
expect message "Do you wish to create this Accounts Receivable billing?"
answer 2
expect message "WITHOUT|CREATING AN AR BILLING"
answer 1
window "Select Stored Materials to Transfer"
)S";

const std::string ToTheRoad = OpenDraw + PostWithoutBilling;

// Every line's stored material moved, as the picker offers it.
const char* const AllStored = R"S(press ?OK
)S";

class DrawPostingTest : public DrawWindowsTest {
protected:
  // Runs the draw form with each print of the application counted, not
  // printed.
  static testsupport::RecordedRun runCountingPrints(const std::string& script, int& printed) {
    auto kept = ProcedureRegistry::instance().replace("PrintAIADraw", [&] { ++printed; });
    testsupport::RecordedRun r = run("UpdateAIA", 2, script);
    ProcedureRegistry::instance().replace("PrintAIADraw", kept);
    return r;
  }

  // The posted flag of the job's application `appNo` in its history.
  static int postedFlag(USHORT appNo) {
    for (const JCBILLHDRecord& h : applications()) {
      if (CLIP(h.JOBID.view()) == "102400" && h.AppNo == appNo) return h.BILLED;
    }
    return -1;
  }

};

TEST_F(DrawPostingTest, FinishMovesTheFiguresBillsTheChosenStoredMaterialAndAdvancesTheApplication) {
  // Application 3 was dated at the end of February.
  changeJob("102400", [] { JCH.LastAppDate = DATE(2, 28, 2025); });
  // 1,000.00 of line 02's 4,000.00 stored, nothing of line 03's 2,500.00.
  testsupport::RecordedRun r = run("UpdateAIA", 2, std::string(ToTheRoad) + R"S(
expect rows ?LIST 2
expect row ?LIST 1 "Structure and envelope"
select ?LIST 1
press ?PARTIAL
type ?SMQSELECTED "1000.00"
press ?OK
select ?LIST 2
press ?SELECTDESELECT
press ?OK
expect message "Do you wish to finish or undo this process?"
answer 1
expect message "The draw posting has been completed successfully"
answer 1
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  JCHEADERRecord posted = job("102400");
  EXPECT_EQ(CLIP(posted.AppNo.view()), "5");
  EXPECT_EQ(static_cast<LONG>(posted.LastAppDate), static_cast<LONG>(DATE(3, 31, 2025)));
  EXPECT_EQ(static_cast<LONG>(posted.PrevAppDate), static_cast<LONG>(DATE(2, 28, 2025)));
  JCPHASERecord two = line("102400", "02");
  EXPECT_EQ(Decimal(two.PRIORBILLED), money("25000.00"));
  EXPECT_EQ(Decimal(two.PRIORSTOREDMATERIALS), money("1000.00"));
  EXPECT_EQ(Decimal(two.CURRENTSTOREDMATERIAL), money("3000.00"));
  EXPECT_EQ(Decimal(two.LASTBILLED), money("10000.00"));
  EXPECT_EQ(Decimal(two.LASTSTOREDMATERIAL), money("1000.00"));
  JCPHASERecord one = line("102400", "01");
  EXPECT_EQ(Decimal(one.PRIORBILLED), money("36000.00"));
  EXPECT_EQ(Decimal(one.LASTBILLED), money("6000.00"));
  EXPECT_EQ(Decimal(one.LASTSTOREDMATERIAL), money("0"));
  // Material not chosen stays stored for the next application.
  JCPHASERecord three = line("102400", "03");
  EXPECT_EQ(Decimal(three.CURRENTSTOREDMATERIAL), money("2500.00"));
  for (const JCPHASERecord& l : lines("102400")) {
    EXPECT_EQ(Decimal(l.CURRENTBILLED), Decimal()) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.CURRENTRETAINAGE), Decimal()) << CLIP(l.PHASENUMBER.view());
  }
  EXPECT_EQ(postedFlag(4), 1);
}

// Printing the scheduled values alone does not limit what the posting keeps
// of the application: its history has every line and the cover's figures.
TEST_F(DrawPostingTest, AfterTheScheduledValuesArePrintedThePostingKeepsTheWholeApplication) {
  int printed = 0;
  testsupport::RecordedRun r = runCountingPrints(OpenDraw + "press ?PRINTVALUES\n" + PostWithoutBilling + AllStored + R"S(expect message "Do you wish to finish or undo this process?"
answer 1
expect message "The draw posting has been completed successfully"
answer 1
press ?CANCEL
)S", printed);
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(printed, 1);
  ULONG billing = 0;
  for (const JCBILLHDRecord& h : applications()) {
    if (CLIP(h.JOBID.view()) != "102400" || h.AppNo != 4) continue;
    billing = h.BILLINGID;
    EXPECT_EQ(h.BILLED, 1);
    EXPECT_EQ(Decimal(h.CONTRACTSUMTODATE), money("135000.00"));
    EXPECT_EQ(Decimal(h.COMPLETEDSTOREDTODATE), money("72500.00"));
  }
  ASSERT_NE(billing, 0u);
  std::size_t rows = 0;
  OPEN(JCBILLDET);
  SET(JCBILLDET);
  for (NEXT(JCBILLDET); ERRORCODE() == 0; NEXT(JCBILLDET)) rows += JCBD.BILLINGID == billing ? 1 : 0;
  CLOSE(JCBILLDET);
  EXPECT_EQ(rows, lines("102400").size());
}

TEST_F(DrawPostingTest, UndoLeavesTheJobItsLinesAndItsHistoryAsTheyWere) {
  const std::vector<JCPHASERecord> before = lines("102400");
  testsupport::RecordedRun r = run("UpdateAIA", 2, std::string(ToTheRoad) + AllStored + R"S(
expect message "Do you wish to finish or undo this process?"
answer 2
expect message "The draw posting has been cancelled"
answer 1
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "4");
  expectLinesNotMoved("102400", before);
  EXPECT_NE(postedFlag(4), 1);
}

// A draw of a thousand lines posts as one: demo job 102500's two lines and
// 998 more, each billing 10.00 this period, all move into the prior figures.
TEST_F(DrawPostingTest, AThousandLinesPostTogether) {
  OPEN(JCPHASE);
  for (int i = 1; i <= 998; ++i) {
    CLEAR(JCPHASE);
    JCP.RECORDID = static_cast<ULONG>(50000 + i);
    JCP.JOBID = "102500";
    JCP.PHASENUMBER = "L" + std::to_string(1000 + i);
    JCP.SORTID = static_cast<USHORT>(100 + i);
    JCP.DESCRIPTION = "Unit " + std::to_string(i);
    JCP.CONTRACTAMOUNT = money("100.00");
    JCP.ORIGINALCONTRACTAMOUNT = money("100.00");
    JCP.CURRENTBILLED = money("10.00");
    JCP.AIARETAINAGE = 10;
    JCP.CURRENTRETAINAGE = money("1.0000");
    ADD(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(JCPHASE);
  // The scheduled values no longer make the job's contract: go on anyway.
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102500"
window "Contractor Draw Request"
press ?PROGRESSBILLING
expect message "This could be the result of not"
answer 1
expect message "Do you wish to create this Accounts Receivable billing?"
answer 2
expect message "WITHOUT|CREATING AN AR BILLING"
answer 1
expect message "Do you wish to finish or undo this process?"
answer 1
expect message "The draw posting has been completed successfully"
answer 1
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // The job's first application (number 1) posted: the next is 2.
  EXPECT_EQ(CLIP(job("102500").AppNo.view()), "2");
  const std::vector<JCPHASERecord> after = lines("102500");
  ASSERT_EQ(after.size(), 1000u);
  int moved = 0;
  for (const JCPHASERecord& l : after) {
    EXPECT_EQ(Decimal(l.CURRENTBILLED), Decimal()) << CLIP(l.PHASENUMBER.view());
    if (l.RECORDID <= 50000) continue;
    EXPECT_EQ(Decimal(l.PRIORBILLED), money("10.00")) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.PRIORRETAINAGE), money("1.0000")) << CLIP(l.PHASENUMBER.view());
    EXPECT_EQ(Decimal(l.LASTBILLED), money("10.00")) << CLIP(l.PHASENUMBER.view());
    ++moved;
  }
  EXPECT_EQ(moved, 998);
}

// A posted application asks before it is posted again; No leaves it.
TEST_F(DrawPostingTest, APostedApplicationAsksBeforeItIsPostedAgain) {
  testsupport::RecordedRun first = run("UpdateAIA", 2, std::string(ToTheRoad) + AllStored + R"S(
expect message "Do you wish to finish or undo this process?"
answer 1
expect message "completed successfully"
answer 1
press ?CANCEL
)S");
  ASSERT_EQ(first.result.status, 0) << first.result.failure;
  // Back to application 4, as a user who voided the posting would.
  OPEN(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = "102400";
  GET(JCHEADER, JCHEADERRecord::KEYJOBID);
  ASSERT_EQ(ERRORCODE(), 0);
  JCH.AppNo = "4";
  PUT(JCHEADER);
  CLOSE(JCHEADER);
  testsupport::RecordedRun again = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
press ?PROGRESSBILLING
expect message "Are you sure you want to post application number 4?"
answer 2
press ?CANCEL
)S");
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "4");
}

TEST_F(DrawPostingTest, AReadOnlyUserIsRefusedAndNothingIsPosted) {
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
global ARREADONLY "1"
window "Contractor Draw Request"
press ?PROGRESSBILLING
expect message "has read only privileges"
answer 1
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "4");
}

// "Mark 100%" bills what is left of each scheduled value beside the material
// presently stored, with retainage at the line's rate on the work and the
// material (a line without a rate keeps its retainage), and leaves a
// complete line alone: no line's completed and stored to date passes its
// scheduled value.
TEST_F(DrawPostingTest, MarkingEveryLineCompleteBillsWhatIsLeftAtTheLinesRate) {
  changeLine("102400", "02", [] { JCP.AIARETAINAGE = 0; });
  const JCPHASERecord complete = line("102400", "CO-02");
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
select ?CURRENTTAB 2
press ?MARK100
expect message "This will mark all Scheduled Values fully complete."
answer 1
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // 25,000.00 scheduled, 2,500.00 stored: 22,500.00 of work, 2,500.0000 of
  // retainage on the 25,000.00.
  const JCPHASERecord three = line("102400", "03");
  EXPECT_EQ(Decimal(three.CURRENTBILLED), money("22500.00"));
  EXPECT_EQ(Decimal(three.CURRENTRETAINAGE), money("2500.0000"));
  EXPECT_EQ(Decimal(line("102400", "01").CURRENTBILLED), money("10000.00"));
  // 60,000.00 scheduled, 15,000.00 before, 4,000.00 stored.
  const JCPHASERecord two = line("102400", "02");
  EXPECT_EQ(Decimal(two.CURRENTBILLED), money("41000.00"));
  EXPECT_EQ(Decimal(two.CURRENTRETAINAGE), money("1300.0000"));
  const JCPHASERecord untouched = line("102400", "CO-02");
  EXPECT_EQ(std::memcmp(&untouched, &complete, sizeof complete), 0);
}

// Printing the application of the draw being prepared asks nothing; once
// that application is posted, printing it again asks first, and No prints
// nothing.
TEST_F(DrawPostingTest, PrintingAPostedApplicationAsksFirst) {
  int printed = 0;
  testsupport::RecordedRun r = runCountingPrints(OpenDraw + "press ?PRINTAPP\npress ?CANCEL\n", printed);
  EXPECT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(printed, 1);
  EXPECT_TRUE(r.of("message").empty()) << r.trace();
  OPEN(JCBILLHD);
  SET(JCBILLHD);
  for (NEXT(JCBILLHD); ERRORCODE() == 0; NEXT(JCBILLHD)) {
    if (CLIP(JCBH.JOBID.view()) != "102400" || JCBH.AppNo != 4) continue;
    JCBH.BILLED = 1;
    PUT(JCBILLHD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(JCBILLHD);
  r = runCountingPrints(OpenDraw + R"S(press ?PRINTAPP
expect message "Are you sure you want to print application |number 4?"
answer 2
press ?CANCEL
)S", printed);
  EXPECT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(printed, 1);
}

// Retainage is released only when no work is billed this period.
TEST_F(DrawPostingTest, RetainageIsNotReleasedWhileADrawBillsWork) {
  const std::vector<JCPHASERecord> before = lines("102400");
  testsupport::RecordedRun r = run("UpdateAIA", 2, R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
select ?CURRENTTAB 2
press ?BILLRETAINAGE
expect message "can only be performed if there is no draw"
answer 1
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<JCPHASERecord> after = lines("102400");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_EQ(Decimal(after[i].CURRENTRETAINAGE), Decimal(before[i].CURRENTRETAINAGE)) << i;
}

}  // namespace
}  // namespace kv::testing
