// The format lists: copying a format with its list rows, favourites, the
// delete guard of locked formats, and what Print and View leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FormatsFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "reports/formats/ViewMode.h"

namespace kv {
namespace {

using FormatList = FormatsCompanyTest;

// The whole road of a copy: a 40-character title loses its last 8, the copy
// is the user's, unlocked and dated today, and has its own copies of the
// three list rows; the second favourite of the copy is refused.
TEST_F(FormatList, DuplicateCopiesTheFormatAndItsRowsAndAFavouriteIsAddedOnce) {
  const std::string title = "Western Region Key Account Aging Summary";
  ASSERT_EQ(title.size(), 40u);
  ULONG original = addAgingFormat(title, "ADM", 1, {4, 9, 26});
  Run r = run("BrowseARAgingLimits", 0, R"S(
window "AR Aging & History Reports"
select ?BROWSE:1 4
press ?Duplicate
expect row ?BROWSE:1 3 "Copy of Western Region Key Account Aging"
press ?AddFavorite
expect message "has now been added"
answer 1
press ?AddFavorite
expect message "This report has already been added to your Favorite Report list."
answer 1
press ?Close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ULONG copy = original + 1;
  std::string copied = dump("ARLIMITS", "ARL:LimitID=" + std::to_string(copy));
  EXPECT_NE(copied.find("\tJD\tPosted Invoice Analysis\tCopy of Western Region Key Account Aging\t" + todayText() +
                        "\t2\t"),
            std::string::npos)
      << copied;
  std::string rows = dump("LIMLIST", "LL:LimitID=" + std::to_string(original) + " OR LL:LimitID=" +
                                         std::to_string(copy));
  EXPECT_EQ(lineCount(rows), 1 + 6) << rows;
  for (const char* customer : {"\t4\t", "\t9\t", "\t26\t"}) {
    EXPECT_NE(rows.find(std::to_string(copy) + "\tCustomerID" + customer), std::string::npos) << rows;
  }
  EXPECT_EQ(lineCount(dump("MEMLIMIT")), 1 + 1);
  EXPECT_EQ(r.of("message").size(), 2u);
}

// A copy whose list rows cannot all be written leaves nothing behind: no
// format and no rows.
TEST_F(FormatList, ADuplicateThatFailsCopiesNothing) {
  addAgingFormat("Three Customers", "JD", 0, {4, 9, 26});
  std::string formats = dump("ARLIMITS");
  std::string rows = dump("LIMLIST");
  FailNext(LIMLIST, FileOperation::Write, 5);
  Run r = run("BrowseARAgingLimits", 0, R"S(
select ?BROWSE:1 4
press ?Duplicate
expect message "Inserting LimList"
answer 1
expect rows ?BROWSE:1 4
)S");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "the failed write fails the run";
  EXPECT_EQ(dump("ARLIMITS"), formats);
  EXPECT_EQ(dump("LIMLIST"), rows);
}

// Favourites are each user's own.
TEST_F(FormatList, AnotherUserMayAddTheSameFavourite) {
  for (const char* user : {"JD", "ADM"}) {
    UserID = user;
    Run r = run("BrowseARAgingLimits", 0, R"S(
select ?BROWSE:1 1
press ?AddFavorite
expect message "has now been added"
answer 1
)S");
    EXPECT_EQ(r.result.status, 0) << user << ": " << r.result.failure;
  }
  std::string favourites = dump("MEMLIMIT");
  EXPECT_NE(favourites.find("\t11\tJD\tARLimits\tA/R Aging/History Report\tAging - All Customers"), std::string::npos);
  EXPECT_NE(favourites.find("\t11\tADM\tARLimits\tA/R Aging/History Report\tAging - All Customers"), std::string::npos);
}

// A format locked by an owner who still exists cannot be deleted by
// another user.
TEST_F(FormatList, ALockedFormatOfAnExistingOwnerIsNotDeletedByAnother) {
  std::string before = dump("ARLIMITS");
  Run r = run("BrowseARAgingLimits", 0, R"S(
select ?BROWSE:1 2
press ?Delete
expect message "This report is locked and can only be modified or deleted by user ADM."
answer 1
expect rows ?BROWSE:1 3
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.of("message").front(),
            "{\"kind\":\"message\",\"caption\":\"Report Cannot Be Deleted\",\"text\":\"This report is locked and can "
            "only be modified or deleted by user ADM.\",\"icon\":\"Exclamation\",\"buttons\":\"OK\",\"answer\":1}");
  EXPECT_EQ(dump("ARLIMITS"), before);
}

// A deleted format takes its list rows with it; another format keeps its
// own.
TEST_F(FormatList, ADeletedFormatTakesItsListRows) {
  const ULONG deleted = addAgingFormat("Three Customers", "JD", 0, {4, 9, 26});
  const ULONG kept = addAgingFormat("Two Customers", "JD", 0, {1, 3});
  Run r = run("BrowseARAgingLimits", 0, R"S(
type ?LOC:LOCATOR "Three"
press ?Delete
press ?OK
expect message "Press OK to confirm deletion"
answer 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(lineCount(formatRecord(deleted)), 1) << "the heading alone";
  EXPECT_EQ(listRowsOf(deleted), 0);
  EXPECT_EQ(listRowsOf(kept), 2);
}

struct ViewCase {
  const char* name;
  const char* setup;   // context lines of the script
  const char* steps;   // what the user does and is told
  bool printFails = false;  // the machine has no printer: the print the run sends is refused, and fails the run
};

class FormatListView : public FormatsCompanyTest, public ::testing::WithParamInterface<ViewCase> {};

// Whenever View runs no report, the view mode goes back to printing, so
// that the next Print prints; and a run meant for the default printer
// lasts one run.
TEST_P(FormatListView, ViewThatRunsNoReportLeavesPrintingOn) {
  GLO.PRINTPREVIEW = 1;
  Run r = run("BrowseARAsOfLimits", 0, std::string(GetParam().setup) + GetParam().steps);
  EXPECT_EQ(r.result.status != 0, GetParam().printFails) << r.result.failure;
  EXPECT_EQ(AgingHistoryViewMode, ViewMode::Print);
  EXPECT_EQ(GLO.PRINTPREVIEW, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatListView,
    ::testing::Values(ViewCase{"EmptyList", "global GLOBALREPORTLIMIT \"11\"\n",
                               "expect rows ?BROWSE:1 0\npress ?View\nexpect message \"cannot be printed without "
                               "first creating\"\nanswer 1\n"},
                      ViewCase{"ViewOfTheReportClosed", "", "select ?BROWSE:1 1\npress ?View\npress ?Close\n"},
                      ViewCase{"StraightToPrinter", "",
                               "select ?BROWSE:1 1\nrightclick ?Print\npopup \"Print Report Directly to Default "
                               "Printer\"\nexpect message \"PRINTAROPENASOF\"\nanswer 1\n",
                               true}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kv
