// The draw phase status formats on the demo company: a new format's
// defaults, a cutoff that needs its date, the favourite under its own
// name, another user's locked format, and Print running the report under
// the highlighted format.
#include <gtest/gtest.h>

#include <string>

#include "FormatsFixture.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "reports/formats/FormatKinds.h"

namespace kv {
namespace PhaseStatusFormatTestInternal {

using PhaseStatusFormats = FormatsCompanyTest;

// A new format takes every job, the phases with no costs, no fully-billed
// phases, no cutoff, portrait and light green bars; OK makes the user its
// owner.
TEST_F(PhaseStatusFormats, ANewFormatTakesItsDefaults) {
  Run r = run("BrowsePhaseTotalLimits", 0, R"S(
window "Draw Phase Status Report"
expect rows ?BROWSE:1 1
press ?Insert
window "Adding a Phase Status Report  (New)"
expect value ARL:SORTDETAILBYJOB "1"
expect value ARL:INCLUDERECONCILEDITEMS "0"
expect value ARL:PROGRESSBILLINGS "0"
expect value ARL:INVOICERECEIPTS "0"
expect value ARL:SELECTEDDATES "0"
expect value ARL:COLORBARS "0"
expect value ARL:ORIENTATION "P"
expect hidden ?ARL:JobFrom
type ?ARL:ReportTitle "Every Draw Job"
press ?OK
expect rows ?BROWSE:1 2
press ?Close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ARLIMITSRecord added = formatTitled(PhaseStatusKind, "Every Draw Job");
  EXPECT_EQ(added.BarColor, DefaultBarColor);
  EXPECT_EQ(added.USERID.str(), "JD");
  EXPECT_EQ(added.MODIFYDATE, TODAY());
}

// "Use Cutoff Date" without a date would leave every cost out: OK refuses
// until the date is there.
TEST_F(PhaseStatusFormats, ACutoffNeedsItsDate) {
  Run r = run("BrowsePhaseTotalLimits", 0, R"S(
press ?Insert
type ?ARL:ReportTitle "March"
check ?ARL:SELECTEDDATES
press ?OK
expect message "Enter the cutoff date"
answer 1
window "Adding a Phase Status Report"
type ?ARL:DATETO "03/31/2025"
press ?OK
expect rows ?BROWSE:1 2
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ARLIMITSRecord added = formatTitled(PhaseStatusKind, "March");
  EXPECT_EQ(PhaseStatusFormat(added).UseCutoffDate(), 1);
  EXPECT_EQ(PhaseStatusFormat(added).CutoffDate(), DATE(3, 31, 2025));
}

// The favourite names this list, so that the favourites menu opens it
// again; a second one is refused.
TEST_F(PhaseStatusFormats, AFavouriteIsAddedOnceUnderTheListsName) {
  Run r = run("BrowsePhaseTotalLimits", 0, R"S(
select ?BROWSE:1 1
press ?AddFavorite
expect message "has now been added"
answer 1
press ?AddFavorite
expect message "This report has already been added to your Favorite Report list."
answer 1
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const ULONG id = formatId(PhaseStatusKind, "Willowbrook Phases");
  EXPECT_NE(dump("MEMLIMIT").find("\t" + std::to_string(id) + "\tJD\tARLimits\tDraw Phase Status Report\tWillowbrook Phases"),
            std::string::npos)
      << dump("MEMLIMIT");
}

TEST_F(PhaseStatusFormats, AnotherUsersLockedFormatIsNotDeleted) {
  lockFormat(formatId(PhaseStatusKind, "Willowbrook Phases"), "ADM");
  Run r = run("BrowsePhaseTotalLimits", 0, R"S(
select ?BROWSE:1 1
press ?Delete
expect message "This report is locked and can only be modified or deleted by user ADM."
answer 1
expect rows ?BROWSE:1 1
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// Print hands the highlighted format to the report, which prints the demo
// format's page.
TEST_F(PhaseStatusFormats, PrintRunsTheReportUnderTheHighlightedFormat) {
  Run r = run("BrowsePhaseTotalLimits", 0, R"S(
select ?BROWSE:1 1
press ?Print
window "Generating Report"
preview close
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<std::string> reports = r.of("report");
  ASSERT_EQ(reports.size(), 1u) << r.trace();
  EXPECT_NE(reports.front().find("\"pages\":1"), std::string::npos) << reports.front();
  EXPECT_TRUE(r.messages().empty()) << r.trace();
}

}  // namespace PhaseStatusFormatTestInternal
}  // namespace kv
