/*
 * Checks that procedures are found by name in any letter case and that a missing one is reported
 * through a notice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/runtime/Procedures.h"

namespace kv {
namespace {

int timesRun = 0;
void SampleListProcedure() { ++timesRun; }

TEST(ProcedureRegistry, FindsAProcedureWhateverItsLetterCase) {
  ProcedureRegistry& registry = ProcedureRegistry::instance();
  registry.add("SampleListProcedure", ProcedureKind::Exported, SampleListProcedure);
  // Reset because the counter outlives the test, for instance when tests are repeated in one
  // process.
  timesRun = 0;
  EXPECT_TRUE(CallProcedure("SAMPLELISTPROCEDURE"));
  EXPECT_TRUE(CallProcedure("samplelistprocedure"));
  EXPECT_EQ(timesRun, 2);
  auto exported = registry.exportedNames();
  EXPECT_NE(std::find(exported.begin(), exported.end(), "SAMPLELISTPROCEDURE"), exported.end());
}

TEST(ProcedureRegistry, AMissingProcedureIsNamedToTheUserAndNothingRuns) {
  std::string told;
  SetMissingProcedureNotice([&](std::string_view name) { told = MissingProcedureText(name); });
  EXPECT_FALSE(CallProcedure("PrintARNeverBuiltServer"));
  EXPECT_EQ(told, "PRINTARNEVERBUILTSERVER is not available in this version of the library.");
  // The notice holds a reference to the local string above, so it must be removed before that
  // string goes away.
  SetMissingProcedureNotice(nullptr);
}

}  // namespace
}  // namespace kv
