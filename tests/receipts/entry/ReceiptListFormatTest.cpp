// The receipts list's column widths per user, and the company record it
// reads when it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/dictionary/SYSTEMS.h"

namespace kv {
namespace {

// One width per column, nine in all. The two strings differ in columns 1 to 4 and 9 (36 against
// 40, for example), so a stored row shows which of them it came from.
constexpr const char* designedWidths = "36|28|90|50|40|50|50|46|56";
constexpr const char* usersWidths = "40|30|120|60|40|50|50|46|60";

struct WidthCase {
  const char* name;
  const char* preserve;  // PRESERVEWINDOWLOCATIONS
  const char* stored;    // the user's row before, "" none
  const char* steps;
  // Compared as a whole: {} demands that no row exists, and one entry demands exactly one row, so
  // a reset that added a row beside the old one would fail.
  std::vector<std::string> after;  // the rows of the receipts list afterwards
};

class ReceiptColumnWidths : public ReceiptBatchTest, public ::testing::WithParamInterface<WidthCase> {
protected:
  // Writes the row before the session starts, under user JD. A failed ASSERT here leaves only this
  // function, not the test that called it.
  static void storeWidths(const char* format) {
    openMade(LBFMT);
    CLEAR(LBFMT);
    LBF.UserID = "JD";
    LBF.ListName = "BrowseARRecpt";
    LBF.Format = format;
    ADD(LBFMT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(LBFMT);
  }
  // Filters by list name and not by user, so a second user's row for this list would show up in
  // the result too.
  std::vector<std::string> receiptListFormats() {
    std::string rows = dump("LBFMT");
    std::vector<std::string> lists = DumpColumn(rows, "ListName"), formats = DumpColumn(rows, "Format"), found;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      if (lists[i] == "BrowseARRecpt") found.push_back(formats[i]);
    }
    return found;
  }
};

TEST_P(ReceiptColumnWidths, AreKeptOnlyWhereWindowPositionsAre) {
  const WidthCase& c = GetParam();
  // An empty string starts with its terminating zero, so cases with "" store nothing and the
  // session starts without a row.
  if (*c.stored) storeWidths(c.stored);
  Run r = openList(c.steps, std::string("global PRESERVEWINDOWLOCATIONS \"") + c.preserve + "\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(receiptListFormats(), c.after);
}

// With positions kept and no row stored, merely opening the list leaves one row with the designed
// widths; with "0" the reset button is hidden and no row appears. The names become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiptColumnWidths,
    ::testing::Values(WidthCase{"FirstSessionKeepsTheDesign", "1", "", "", {designedWidths}},
                      WidthCase{"TheUsersWidthsComeBack", "1", usersWidths, "", {usersWidths}},
                      WidthCase{"ResetPutsTheDesignBack", "1", usersWidths, "press ?RESETLIST\n", {designedWidths}},
                      WidthCase{"NotKeptWithoutWindowPositions", "0", "", "expect hidden ?RESETLIST\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptBatchTest, ACompanyRecordThatCannotBeReadIsToldAndTheListStillOpens) {
  // The fault is set before the run, so it meets the list's own read of SYSTEMS; its code 90
  // reappears in the expected message. The script answers that message before it looks for the
  // window, then finds all three receipts. Faults are cleared before the result is checked, so
  // none is left for a later test.
  FailNext(SYSTEMS, FileOperation::Read, 90, "10", "disk I/O error");
  CloseIdleConnections();
  Run r = run("BrowseARRecpt", 0,
              "expect message \"Systems Read Error90||\"\nanswer 1\nwindow \"Receipts Entry\"\n"
              "select ?BROWSE:4 1\nexpect rows ?BROWSE:1 3\npress ?CLOSE\n");
  ClearFaults();
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
