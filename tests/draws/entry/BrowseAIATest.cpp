// The draw job list: the state of each draw job, the draw form opened only
// on a draw job and only when the list may change, and the applications of
// the tagged jobs printed in job ID order.
#include "DrawWindowsFixture.h"
#include "draws/entry/DrawPrintout.h"
#include "platform/runtime/Procedures.h"

namespace kv::testing {
namespace {

using BrowseAIATest = DrawWindowsTest;

// The three rows cover the three states a draw job can show: a draw under way with its number, no
// draw yet, and earlier draws with the number of the next one.
TEST_F(BrowseAIATest, ListsTheDrawJobsWithTheStateOfTheirDraw) {
  testsupport::RecordedRun r = run("BrowseAIA", 0, R"S(
window "Contractor Draw Job Selection"
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "Willowbrook Clinic	Draw #4 In Progress	135,000.00	47,000.00"
expect row ?BROWSE:1 1 "34%"
expect row ?BROWSE:1 2 "Maple Court Townhomes	Awaiting First Draw"
expect row ?BROWSE:1 3 "Harbor Point Fire Station	Awaiting Draw #7"
press ?CLOSE
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// After the message the script meets the job list again, so a draw form opening here would fail
// the run.
TEST_F(BrowseAIATest, AJobBilledOtherwiseNeverOpensTheDrawForm) {
  testsupport::RecordedRun r = run("BrowseAIA", 0, R"S(
window "Contractor Draw Job Selection"
uncheck ?AIAONLY
type ?JOBLOCATOR "100100"
press ?UPDATEDRAW
expect message "This job is not currently set up to generate |Draw Requests."
answer 1
window "Contractor Draw Job Selection"
press ?CLOSE
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The payment expected is application 4's 25,500.00 of work less its 2,550.00 retention:
// 22,950.00.
TEST_F(BrowseAIATest, UpdateDrawOpensTheDrawFormOfTheJob) {
  testsupport::RecordedRun r = run("BrowseAIA", 0, R"S(
window "Contractor Draw Job Selection"
press ?UPDATEDRAW
window "Contractor Draw Request  (Willowbrook Clinic)"
expect field ?MOD:CURRENTPAYMENT "$22,950.00"
press ?CANCEL
window "Contractor Draw Job Selection"
press ?CLOSE
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The same press on the same first row opened the form in the test above; only the request
// differs, 6 in place of 0, and no message is expected either.
TEST_F(BrowseAIATest, AListOpenedForViewingOpensNoDrawForm) {
  testsupport::RecordedRun r = run("BrowseAIA", 6, R"S(
window "Contractor Draw Job Selection"
press ?UPDATEDRAW
window "Contractor Draw Job Selection"
press ?CLOSE
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(BrowseAIATest, TaggedJobsPrintInJobOrderAndAPostedApplicationAsksFirst) {
  // Application 7 of the releasing job is posted already (the demo's
  // history holds none).
  CREATE(JCBILLHD);
  OPEN(JCBILLHD);
  CLEAR(JCBILLHD);
  JCBH.BILLINGID = 1;
  JCBH.JOBID = "102600";
  JCBH.AppNo = 7;
  JCBH.BILLED = 1;
  ADD(JCBILLHD);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(JCBILLHD);
  std::vector<std::string> printed;
  auto kept = ProcedureRegistry::instance().replace("PrintAIADraw", [&] { printed.push_back(CLIP(JCH.JobID.view())); });
  // Tagging runs 102600, 102400, 102500, so printing in the order of tagging would show up as a
  // wrong list.
  testsupport::RecordedRun r = run("BrowseAIA", 0, R"S(
window "Contractor Draw Job Selection"
select ?BROWSE:1 3
press ?DASTAG
select ?BROWSE:1 1
press ?DASTAG
select ?BROWSE:1 2
press ?DASTAG
expect row ?BROWSE:1 3 "~CheckOn.ico"
press ?PRINTDRAW
expect message "Application Number 7 for Job 102600 has already|been posted."
answer "No"
press ?CLOSE
)S");
  ProcedureRegistry::instance().replace("PrintAIADraw", kept);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(printed, (std::vector<std::string>{"102400", "102500"}));
  std::vector<JCBILLHDRecord> history = applications();
  // The record added above plus one for each of the two jobs printed; the job answered with No
  // adds none. The size must hold before the entries are indexed.
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(CLIP(history[1].JOBID.view()), "102400");
  EXPECT_EQ(history[1].AppNo, 4);
  EXPECT_EQ(CLIP(history[2].JOBID.view()), "102500");
}

TEST_F(BrowseAIATest, TheBlankFormAsksItsColumnsAndCover) {
  std::vector<std::string> printed;
  auto kept = ProcedureRegistry::instance().replace("PrintAIADrawQty", [&] {
    // The choices are read while the print procedure is being called, as the window has set them
    // by then.
    const DrawPrintout& d = ThisThreadDrawPrintout();
    printed.push_back("blank " + std::to_string(d.BlankDrawForm) + " adviser " + std::to_string(d.AdviserCover));
  });
  testsupport::RecordedRun r = run("BrowseAIA", 0, R"S(
window "Contractor Draw Job Selection"
press ?PRINTBLANK
expect message "Print with or without extra Quantity column?"
answer "Cancel"
press ?PRINTBLANK
expect message "Print with or without extra Quantity column?"
answer "Quantity"
expect message "Print Standard Form or Construction Advisor Edition?"
answer "Advisor"
press ?CLOSE
)S");
  ProcedureRegistry::instance().replace("PrintAIADrawQty", kept);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  // A single entry also shows that the press answered with Cancel printed nothing.
  EXPECT_EQ(printed, (std::vector<std::string>{"blank 1 adviser 1"}));
  EXPECT_TRUE(applications().empty());
}

}  // namespace
}  // namespace kv::testing
