// The job status formats on the demo company: a new format's defaults, the
// copy of a locked format with its job list, and Load Defaults, which
// keeps the title and drops the lists only when the format is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FormatsFixture.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {
namespace JobStatusFormatTestInternal {

using JobStatusFormats = FormatsCompanyTest;

// A new format takes every kind of document and the change orders, a new
// page for each job, active open jobs only, today as its date, portrait;
// OK makes the user its owner.
TEST_F(JobStatusFormats, ANewFormatTakesItsDefaults) {
  Run r = run("BrowseARJobStatLimits", 0, R"S(
window "Job Status Report"
expect rows ?BROWSE:1 2
press ?Insert
window "Adding a Job Status Report  (New)"
expect value ARL:TMBILLINGS "1"
expect value ARL:PROGRESSBILLINGS "1"
expect value ARL:TMRECEIPTS "1"
expect value ARL:PROGRESSBILLINGRECEIPTS "1"
expect value ARL:CHANGEORDERS "1"
expect value ARL:SEPARATEBYJOB "1"
expect value ARL:INCLUDERECONCILEDITEMS "0"
expect value ARL:SORTDETAILBYJOB "0"
expect value ARL:COLORBARS "0"
expect value ARL:ORIENTATION "P"
expect value ARL:SELECTEDJOBS "0"
type ?ARL:ReportTitle "Weekly"
press ?OK
expect rows ?BROWSE:1 3
press ?Close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ARLIMITSRecord added = formatTitled(JobStatusKind, "Weekly");
  EXPECT_EQ(added.DATEFROM, TODAY());
  EXPECT_EQ(added.MODIFYDATE, TODAY());
  EXPECT_EQ(added.BarColor, DefaultBarColor);
  EXPECT_EQ(added.USERID.str(), "JD");
}

// A locked format of another user copies as the user's own, unlocked, with
// its job list; the original keeps its row.
TEST_F(JobStatusFormats, DuplicatingALockedFormatGivesTheUserAnUnlockedCopyWithItsJobs) {
  ULONG original = formatTitled(JobStatusKind, "Draw Job 102400").LimitID;
  lockFormat(original, "ADM");
  Run r = run("BrowseARJobStatLimits", 0, R"S(
select ?BROWSE:1 1
expect row ?BROWSE:1 1 "Draw Job 102400"
press ?Duplicate
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "Copy of Draw Job 102400"
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ARLIMITSRecord copy = formatTitled(JobStatusKind, "Copy of Draw Job 102400");
  EXPECT_NE(copy.LimitID, original);
  EXPECT_EQ(copy.LOCKED, 0);
  EXPECT_EQ(copy.USERID.str(), "JD");
  EXPECT_EQ(listRowsOf(copy.LimitID), 1);
  EXPECT_EQ(listRowsOf(original), 1);
}

// Load Defaults keeps the title, takes the job list away and leaves
// inactive and closed jobs out and the bars off; Cancel keeps the list.
TEST_F(JobStatusFormats, LoadDefaultsDropsTheJobListOnlyWhenSaved) {
  ULONG id = formatTitled(JobStatusKind, "Draw Job 102400").LimitID;
  const std::string open = R"S(
select ?BROWSE:1 1
press ?Change
window "Changing a Job Status Report  (Draw Job 102400)"
expect value ARL:SELECTEDJOBS "2"
press ?LoadDefaults
expect message "Are you sure you want to replace the displayed"
answer 1
expect value ARL:SELECTEDJOBS "0"
expect value ARL:COLORBARS "0"
expect value ARL:INCLUDERECONCILEDITEMS "0"
expect value ARL:SORTDETAILBYJOB "0"
expect value ARL:ReportTitle "Draw Job 102400"
)S";
  Run cancelled = run("BrowseARJobStatLimits", 0, open + "press ?Cancel\npress ?Close\n");
  ASSERT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  EXPECT_EQ(listRowsOf(id), 1);
  Run saved = run("BrowseARJobStatLimits", 0, open + "press ?OK\npress ?Close\n");
  ASSERT_EQ(saved.result.status, 0) << saved.result.failure;
  EXPECT_EQ(listRowsOf(id), 0);
  EXPECT_EQ(formatTitled(JobStatusKind, "Draw Job 102400").ORIENTATION.str(), "P");
}

}  // namespace JobStatusFormatTestInternal
}  // namespace kv
