// The notice that a restricted manager's report shows only their jobs.
#include <gtest/gtest.h>

#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

using ManagerNotice = MiscWindowsTest;

TEST_F(ManagerNotice, TellsTheUserTheReportShowsOnlyTheirJobs) {
  Run r = run("DISPLAYFORCEMANAGERMESSAGE", 0, R"(expect message "limit this report to the jobs you manage"
answer 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv::testing
