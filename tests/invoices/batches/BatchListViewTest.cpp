// How the batch list shows itself: its batches sorted by a heading, the
// user's column widths of the invoice list kept between sessions, and the
// print button's right-click choices.
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "platform/dictionary/LBFMT.h"
#include "tests/support/OtherStation.h"
#include "tests/support/ScopedVariable.h"

namespace kv {
namespace BatchListViewTestInternal {

// The invoice list's columns as the window is designed, and as a user left them.
constexpr const char* designedWidths = "12|28|28|80|46|80|20|40|28|40|52";
// The window sized from 700 to 900 units wide grows the invoice list from
// 454 to 584: its first nine columns by 584/454, the last two as they were.
constexpr const char* widenedWidths = "15|36|36|103|59|103|26|51|36|40|52";
constexpr const char* usersWidths = "12|28|28|120|46|60|20|40|28|40|52";

class BatchListViewTest : public BatchScriptTest {
protected:
  Run list(const std::string& script) {
    CloseIdleConnections();
    return run("BrowseARBatch", 0, script);
  }

  static void storeWidths(const char* format) {
    ACCESS::LBFMT.Open();
    CLEAR(LBFMT);
    LBF.UserID = "JD";
    LBF.ListName = "BrowseARBatch";
    LBF.Format = format;
    ADD(LBFMT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ACCESS::LBFMT.Close();
  }
};

// Batches 1, 9 and 4 stand in that manual order.
TEST_F(BatchListViewTest, AHeadingSortsTheBatchesAndTheManualSortComesBack) {
  addBatch(9, "JD", 0, 2);
  addBatch(4, "JD", 0, 3);
  Run r = list(R"S(
header ?BATCHLIST 1
expect row ?BATCHLIST 2 "Batch 9"
header ?BATCHLIST 3
expect row ?BATCHLIST 2 "Batch 9"
header ?BATCHLIST 2
expect row ?BATCHLIST 2 "Batch 4"
header ?BATCHLIST 2
expect row ?BATCHLIST 1 "Batch 9"
press ?MANUALSORT
expect row ?BATCHLIST 1 "Trade invoices"
expect row ?BATCHLIST 2 "Batch 9"
expect row ?BATCHLIST 3 "Batch 4"
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

struct WidthCase {
  const char* name;
  const char* preserve;  // PRESERVEWINDOWLOCATIONS
  const char* stored;    // the user's row before, "" none
  const char* steps;
  std::vector<std::string> after;  // the user's format afterwards, none when empty
};

class ColumnWidths : public BatchListViewTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ColumnWidths, AreKeptOnlyWhereWindowPositionsAre) {
  const WidthCase& c = GetParam();
  if (*c.stored) storeWidths(c.stored);
  Run r = list(std::string("global PRESERVEWINDOWLOCATIONS \"") + c.preserve + "\"\n" + c.steps + "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("LBFMT"), "Format"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWidths,
    ::testing::Values(WidthCase{"FirstSessionKeepsTheDesign", "1", "", "", {designedWidths}},
                      WidthCase{"TheUsersWidthsComeBack", "1", usersWidths, "", {usersWidths}},
                      WidthCase{"ResetPutsTheDesignBack", "1", usersWidths, "press ?RESETCOLUMNS\n", {designedWidths}},
                      WidthCase{"NotKeptWithoutWindowPositions", "0", "", "expect hidden ?RESETCOLUMNS\n", {}},
                      WidthCase{"AWiderWindowWidensTheFirstNineColumns", "1", "", "resize 900 340\n", {widenedWidths}}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed write of the user's widths is told and fails the run; the row
// keeps what it held.
TEST_F(BatchListViewTest, WidthsThatCannotBeKeptAreToldAndFailTheRun) {
  storeWidths(usersWidths);
  testing::OtherStation(folder).refuseChanges("LBFMT", "UserID", "'JD'", "disk full");
  Run r = list("global PRESERVEWINDOWLOCATIONS \"1\"\nclose\nexpect message \"Saving LBFmt\"\nanswer 1\n");
  EXPECT_NE(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.of("message").size(), 1u);
  EXPECT_EQ(column(dump("LBFMT"), "Format"), std::vector<std::string>{usersWidths});
}

struct PrintChoice {
  const char* name;
  const char* item;
  bool prints;
  const char* preview;  // GLO:PRINTPREVIEW afterwards
};

class PrintChoices : public BatchListViewTest, public ::testing::WithParamInterface<PrintChoice> {};

// A print reaches the print driver, which asks for the layout of the demo
// company's format by name; afterwards the list turns the preview back on.
TEST_P(PrintChoices, PrintOrNot) {
  const PrintChoice& c = GetParam();
  std::string script = std::string("global GLO:PRINTPREVIEW \"1\"\nrightclick ?PRINT\npopup \"") + c.item + "\"\n";
  // The previewed print is closed in the previewer; a direct one goes to a
  // spool folder rather than to whatever printer the machine has.
  if (c.prints && std::string(c.name) == "Preview") script += "preview close\n";
  if (c.prints && std::string(c.name) == "Directly") script += "window \"Accounts Receivable Invoices\"\n";
  Run r = [&] {
    testsupport::PrintSpoolFolder spool("kv-list-spool");
    return list(script + "close\nexpect value GLO:PRINTPREVIEW \"" + c.preview + "\"\n");
  }();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_EQ(r.of("popup").size(), 1u);
  EXPECT_NE(r.of("popup").front().find("Print Report Directly to Default Printer"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintChoices,
                         ::testing::Values(PrintChoice{"Preview", "Preview the Report to Screen", true, "1"},
                                           PrintChoice{"Directly", "Print Report Directly to Default Printer", true, "1"},
                                           PrintChoice{"Cancel", "Cancel", false, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace BatchListViewTestInternal
}  // namespace kv
