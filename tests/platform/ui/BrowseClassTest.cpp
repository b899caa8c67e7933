/*
 * Runs the ship-to browse procedure under a scripted user and checks the list control as the
 * window showed it at each step. Each test passes a script to the fixture, which runs the
 * procedure in a UI session and returns the recorded window views in order. The tests then index
 * into those views, so a change to a script shifts the positions they check. Between them they
 * cover row colours, sort headings, locating by key and paging.
 */
#include <gtest/gtest.h>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

// A scripted user who also keeps each window as it was last shown.
class WatchingDriver : public ScriptedDriver {
public:
  using ScriptedDriver::ScriptedDriver;
  UserAction nextAction(const WindowView& window, int timer) override {
    // The view is stored before the script answers, so seen[i] is the window as it stood before
    // step i took effect. The result of a step shows in the next view.
    seen.push_back(window);
    return ScriptedDriver::nextAction(window, timer);
  }
  std::vector<WindowView> seen;
};

class BrowseClass : public DemoCompanyTest {
protected:
  std::vector<WindowView> watch(const std::string& text) {
    Script script = ParseScript(text);
    WatchingDriver driver(script, ReadNamedValue);
    UiSession session(driver);
    // The script and driver are locals passed by pointer; both are still alive while the run's
    // status and views are read.
    ProcedureRunResult result =
        RunProcedureOnThread(*ProcedureRegistry::instance().find("BrowseARShipTo"), 4, session, &script, &driver);
    // This has to be EXPECT, because ASSERT cannot be used in a function that returns a value. The
    // views come back even from a failed run, so callers check how many there are first.
    EXPECT_EQ(result.status, 0) << result.failure;
    return driver.seen;
  }
};

TEST_F(BrowseClass, OddRowsTakeTheGreenBarInTheColouredColumns) {
  GLO.LISTBOXGREENBAR = 0xE0FFE0;
  std::vector<WindowView> seen = watch("global GLOBALREPORTLIMIT \"9\"\nclose");
  ASSERT_FALSE(seen.empty());
  // The pointer leads into seen, so seen must outlive it.
  const ControlView* list = seen.back().find("?BROWSE:1");
  ASSERT_EQ(list->rows.size(), 2u);
  // There is one colour per cell, six to a row. Rows count from one here, so rows[0] is odd and
  // coloured, while rows[1] keeps -1 throughout.
  EXPECT_EQ(list->rows[0].background, std::vector<long>(6, 0xE0FFE0));
  EXPECT_EQ(list->rows[1].background, std::vector<long>(6, -1));
}

TEST_F(BrowseClass, TheSortHeaderMarksTheSortedColumnsInOrder) {
  std::vector<WindowView> seen = watch(R"(
global GLOBALREPORTLIMIT "9"
header ?BROWSE:1 3
header ?BROWSE:1 1 ctrl
header ?BROWSE:1 1 ctrl
header ?BROWSE:1 2
close
)");
  // Four header clicks and the close make five views; the global line adds none.
  ASSERT_EQ(seen.size(), 5u);
  auto headings = [&](int i) { return seen[i].find("?BROWSE:1")->headings; };
  using H = std::vector<std::string>;
  EXPECT_EQ(headings(0), (H{"Name", "Address", "City", "St", "Zip", "Tax Code"}));
  EXPECT_EQ(headings(1), (H{"Name", "Address", "City[+]", "St", "Zip", "Tax Code"}));
  // A ctrl click adds Name behind City, and the numbers give the order of sorting. The next ctrl
  // click on Name turns only its sign and keeps its place, and a plain click on Address then drops
  // both.
  EXPECT_EQ(headings(2), (H{"Name[+2]", "Address", "City[+1]", "St", "Zip", "Tax Code"}));
  EXPECT_EQ(headings(3), (H{"Name[-2]", "Address", "City[+1]", "St", "Zip", "Tax Code"}));
  EXPECT_EQ(headings(4), (H{"Name", "Address[+]", "City", "St", "Zip", "Tax Code"}));
}

// A key typed on the list goes to the first row at or after it.
TEST_F(BrowseClass, TypingOnASortedColumnLocatesTheRow) {
  std::vector<WindowView> seen = watch(R"(
global GLOBALREPORTLIMIT "9"
header ?BROWSE:1 2
key 2
expect row ?BROWSE:1 2 "20935"
close
)");
  EXPECT_EQ(seen.back().find("?BROWSE:1")->selected, 2);
}

// Customer 9 with forty more addresses than a page holds: the list reads a
// page of them, and End reads the page at the end.
TEST_F(BrowseClass, AListLongerThanItsWindowIsReadAPageAtATime) {
  SetDataFolder(folder);
  OPEN(ARSHIPTO);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (int i = 0; i < 40; ++i) {
    CLEAR(ARSHIPTO);
    ARS.CUSTOMERID = 9;
    ARS.RECORDID = static_cast<ULONG>(5000 + i);
    // Numbers 10 to 49 all have two digits, so the names sort as text in the order they were
    // added.
    ARS.Name = "Yard " + std::to_string(10 + i);
    ADD(ARSHIPTO);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ARSHIPTO);
  CloseIdleConnections();
  std::vector<WindowView> seen = watch(R"(
global GLOBALREPORTLIMIT "9"
key Down
key End
close
)");
  ASSERT_EQ(seen.size(), 3u);
  const ControlView* first = seen[1].find("?BROWSE:1");
  const ControlView* last = seen[2].find("?BROWSE:1");
  // The list is 152 units high, eight to a row.
  EXPECT_EQ(first->rows.size(), 19u);
  EXPECT_EQ(first->selected, 2);
  ASSERT_EQ(last->rows.size(), 19u);
  EXPECT_EQ(CLIP(last->rows.back().cells[0]), "Yard 49");
  // Nineteen rows ending at Yard 49 begin at 49 - 19 + 1 = 31.
  EXPECT_EQ(CLIP(last->rows.front().cells[0]), "Yard 31");
  // The selection is the place within the page, counted from one, not within the whole list.
  EXPECT_EQ(last->selected, 19);
}

}  // namespace
}  // namespace kv
