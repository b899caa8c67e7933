// A draw application is printed only when its history was written: when
// the preparation cannot lock the history, or its writes are refused, the
// user is told by the step that refused, nothing is printed and the run
// ends in failure, from the draw form and from the job list alike.
#include <ostream>
#include <string>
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

class DrawPrintRefusal : public DrawWindowsTest, public ::testing::WithParamInterface<Refusal> {
protected:
  void TearDown() override {
    ClearFaults();
    DrawWindowsTest::TearDown();
  }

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

  // Whether the history holds the job's application `appNo`.
  static bool inHistory(const std::string& jobID, USHORT appNo) {
    for (const JCBILLHDRecord& h : applications()) {
      if (CLIP(h.JOBID.view()) == jobID && h.AppNo == appNo) return true;
    }
    return false;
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

}  // namespace
}  // namespace kv::testing
