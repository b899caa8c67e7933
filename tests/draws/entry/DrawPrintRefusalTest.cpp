// A draw application is printed only when its history was written: when
// the preparation cannot lock the history, or its writes are refused, the
// user is told by the step that refused, nothing is printed and the run
// ends in failure, from the draw form, from the job list and from a
// printout run on its own alike. Nor is a draw whose history was refused
// posted, with a billing or without one.
#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Procedures.h"

namespace kv::testing {
namespace {

struct Refusal {
  const char* name;
  void (*set)();     // the fault that refuses the next preparation's history
  const char* told;  // what the refusing step's message says
};

void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

void historyLocked() { FailNext(JCBILLHD, FileOperation::Begin, ErrorCode::FileLocked); }

void setUpUnreadableAmongTheWrites() {
  FailNextInTransaction(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
}

const Refusal refusals[] = {
    {"HistoryLocked", &historyLocked, "The draw history could not be locked"},
    {"SetUpUnreadable", &setUpUnreadableAmongTheWrites, "The company set-up could not be read"},
};

// A case of a table of refusals by cases: the refusal's name, then the case's.
template <class Case>
std::string nameOfRefusalWith(const ::testing::TestParamInfo<std::tuple<Refusal, Case>>& info) {
  return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

// The demo company's draw jobs, with a fault left unspent cleared.
class DrawRefusalTest : public DrawWindowsTest {
protected:
  void TearDown() override {
    ClearFaults();
    DrawWindowsTest::TearDown();
  }

  // Whether the history holds the job's application `appNo`.
  static bool inHistory(const std::string& jobID, USHORT appNo) {
    for (const JCBILLHDRecord& h : applications()) {
      if (CLIP(h.JOBID.view()) == jobID && h.AppNo == appNo) return true;
    }
    return false;
  }
};

class DrawPrintRefusal : public DrawRefusalTest, public ::testing::WithParamInterface<Refusal> {
protected:
  // Runs the procedure with each print of an application noted by its job,
  // not printed.
  testsupport::RecordedRun runNotingPrints(const std::string& procedure, int request, const std::string& script) {
    auto kept = ProcedureRegistry::instance().replace("PrintAIADraw", [this] {
      printed.push_back(CLIP(JCH.JobID.view()));
    });
    testsupport::RecordedRun r = run(procedure, request, script);
    ProcedureRegistry::instance().replace("PrintAIADraw", kept);
    return r;
  }

  std::vector<std::string> printed;
};

TEST_P(DrawPrintRefusal, TheDrawFormPrintsNothing) {
  GetParam().set();
  testsupport::RecordedRun r = runNotingPrints("UpdateAIA", 2, std::string(R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
press ?PRINTAPP
expect message ")S") + GetParam().told + R"S("
answer 1
press ?CANCEL
)S");
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_EQ(r.result.failure.find("script line"), std::string::npos) << r.result.failure;
  EXPECT_TRUE(printed.empty());
  EXPECT_FALSE(inHistory("102400", 4));
}

// The job whose history was refused is not printed; the next one is.
TEST_P(DrawPrintRefusal, TheJobListPrintsOnlyTheJobsWhoseHistoryWasWritten) {
  GetParam().set();
  testsupport::RecordedRun r = runNotingPrints("BrowseAIA", 0, std::string(R"S(
window "Contractor Draw Job Selection"
select ?BROWSE:1 2
press ?DASTAG
select ?BROWSE:1 1
press ?DASTAG
press ?PRINTDRAW
expect message ")S") + GetParam().told + R"S("
answer 1
press ?CLOSE
)S");
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_EQ(r.result.failure.find("script line"), std::string::npos) << r.result.failure;
  EXPECT_EQ(printed, (std::vector<std::string>{"102500"}));
  EXPECT_FALSE(inHistory("102400", 4));
  EXPECT_TRUE(inHistory("102500", 0));
}

INSTANTIATE_TEST_SUITE_P(Refusals, DrawPrintRefusal, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// A road of the posting button, from the answer to "Create A/R Invoice?"
// to the history write: the window it opens after the history is written.
struct PostingRoad {
  const char* name;
  const char* steps;
  const char* window;
};

void PrintTo(const PostingRoad& road, std::ostream* os) { *os << road.name; }

const PostingRoad postingRoads[] = {
    {"Billing", "answer 1\n", "Create an A/R Invoice from a Draw Request"},
    {"WithoutBilling", "answer 2\nexpect message \"WITHOUT|CREATING AN AR BILLING\"\nanswer 1\n",
     "Select Stored Materials to Transfer"},
};

class DrawPostingRefusal : public DrawRefusalTest,
                           public ::testing::WithParamInterface<std::tuple<Refusal, PostingRoad>> {};

// Either road posts the draw, after which the history of the application
// can no longer be written: neither goes on, and the draw stands as it was.
TEST_P(DrawPostingRefusal, PostsNothing) {
  const auto& [refusal, road] = GetParam();
  const std::vector<JCPHASERecord> before = lines("102400");
  refusal.set();
  testsupport::RecordedRun r = run("UpdateAIA", 2, std::string(R"S(fetch JCHEADER KEYJOBID "102400"
window "Contractor Draw Request"
press ?PROGRESSBILLING
expect message "Do you wish to create this Accounts Receivable billing?"
)S") + road.steps + "expect message \"" + refusal.told + "\"\nanswer 1\npress ?CANCEL\n");
  EXPECT_NE(r.result.status, 0) << r.trace();
  EXPECT_EQ(r.result.failure.find("script line"), std::string::npos) << r.result.failure;
  const std::vector<std::string> windows = r.windows();
  EXPECT_EQ(std::find(windows.begin(), windows.end(), road.window), windows.end()) << r.trace();
  for (const std::string& m : r.messages()) EXPECT_EQ(m.find("completed successfully"), std::string::npos) << m;
  EXPECT_EQ(CLIP(job("102400").AppNo.view()), "4");
  EXPECT_FALSE(inHistory("102400", 4));
  expectLinesNotMoved("102400", before);
}

INSTANTIATE_TEST_SUITE_P(Refusals, DrawPostingRefusal,
                         ::testing::Combine(::testing::ValuesIn(refusals), ::testing::ValuesIn(postingRoads)),
                         nameOfRefusalWith<PostingRoad>);

// A printout the host runs on its own, on the job in the buffer: the report
// builder's globals (for the designed forms) set before it runs.
struct PrintoutOnItsOwn {
  const char* name;
  const char* procedure;
  const char* form;  // the demo's designed form it runs; none for a report
};

void PrintTo(const PrintoutOnItsOwn& printout, std::ostream* os) { *os << printout.name; }

const PrintoutOnItsOwn printoutsOnTheirOwn[] = {
    {"FillIn", "PrintAIADrawFillIn", nullptr},
    {"DesignedCover", "PrintAIACoverQZ", "QuilletDrawCover.rpt"},
    {"DesignedContinuation", "PrintAIAContinuationQZ", "QuilletDrawContinuation.rpt"},
};

class DrawPrintoutOnItsOwnRefusal : public DrawRefusalTest,
                                    public ::testing::WithParamInterface<std::tuple<Refusal, PrintoutOnItsOwn>> {};

TEST_P(DrawPrintoutOnItsOwnRefusal, PrintsNothing) {
  const auto& [refusal, printout] = GetParam();
  std::string script = "fetch JCHEADER KEYJOBID \"102400\"\n";
  if (printout.form) {
    script += "global FRB:REPORTSEARCHPATH \"" + (folder / "forms").string() + "/\"\n" +
              "global FRB:REPORTFILENAME \"" + printout.form + "\"\n" + "global JOBFIELD \"102400\"\n";
  }
  script += std::string("expect message \"") + refusal.told + "\"\nanswer 1\n";
  refusal.set();
  testsupport::RecordedRun r = run(printout.procedure, 0, script);
  EXPECT_NE(r.result.status, 0) << r.trace();
  // Nothing is shown after the refusal: a preview would wait for a step of
  // the script that is not there.
  EXPECT_EQ(r.result.failure.find("script"), std::string::npos) << r.result.failure;
  EXPECT_TRUE(r.of("report").empty()) << r.trace();
  EXPECT_TRUE(r.of("print").empty()) << r.trace();
  EXPECT_TRUE(r.of("preview").empty()) << r.trace();
  EXPECT_FALSE(inHistory("102400", 4));
}

INSTANTIATE_TEST_SUITE_P(Refusals, DrawPrintoutOnItsOwnRefusal,
                         ::testing::Combine(::testing::ValuesIn(refusals), ::testing::ValuesIn(printoutsOnTheirOwn)),
                         nameOfRefusalWith<PrintoutOnItsOwn>);

}  // namespace
}  // namespace kv::testing
