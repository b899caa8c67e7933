// Which documents a job manager sees: the restriction of a signed-on
// manager to their jobs and the format's project-manager limit, job-less
// documents among them.
#include <gtest/gtest.h>

#include "reports/aging/ManagerLimit.h"

namespace kv::testing {
namespace {

// Job 100: employee 5 is its project manager, employee 6 its foreman.
JobManagers managers() { return {{"100", {{5, "Project Manager"}, {6, "Foreman"}}}}; }

struct Case {
  const char* what;
  ULONG restricted, projectManager;
  const char* job;
  const char* firstItem;
  bool invoice, receipt;
};

TEST(ManagerLimitTest, AdmitsByJobRoleAndFinanceCharge) {
  const Case cases[] = {
      {"no limit takes everything", 0, 0, "", "PIPE", true, true},
      {"the project manager's job", 0, 5, "100", "", true, true},
      {"job names are matched in any case", 0, 5, "100  ", "", true, true},
      {"a foreman is no project manager", 0, 6, "100", "", false, false},
      {"a job without managers", 0, 5, "200", "", false, false},
      {"limit: a job-less finance charge", 0, 5, "", "FINANCE", true, false},
      {"limit: a job-less trade invoice", 0, 5, "", "PIPE", false, false},
      {"restricted: any role on the job", 6, 0, "100", "", true, true},
      {"restricted: over the format's manager", 6, 5, "100", "", true, true},
      {"restricted: another's job", 7, 0, "100", "", false, false},
      // A restricted manager without a limit in the format once saw every
      // job-less document.
      {"restricted: a job-less trade invoice", 6, 0, "", "PIPE", false, false},
      {"restricted: a job-less finance charge", 6, 0, "", "FINANCE", true, false},
  };
  for (const Case& c : cases) {
    ManagerLimit limit{c.restricted, c.projectManager};
    EXPECT_EQ(ManagerAdmitsInvoice(limit, managers(), c.job, c.firstItem), c.invoice) << c.what;
    EXPECT_EQ(ManagerAdmitsReceipt(limit, managers(), c.job), c.receipt) << c.what;
  }
}

}  // namespace
}  // namespace kv::testing
