/*
 * Exercises the helpers around a window: spelling, remembered entries, resizing, saved positions,
 * popup menus and the warning beep. Tests that need a user build a ScriptedDriver, a UiSession on
 * it and a ScopedUiSession, in that order, and the script then supplies the input. The resizing
 * and position tests work on a Window that is never opened. Tests that store something use a
 * temporary folder and remove it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/runtime/Globals.h"
#include "platform/ui/EASYAUTOENTRYCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/INICLASS.h"
#include "platform/ui/JSPELL.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WINDOWRESIZECLASS.h"
#include "platform/ui/Window.h"

namespace kv {
namespace {

// The four numbers after "at" are x, y, width and height. The resizing cases are worked out from
// these rectangles and the 200 by 100 window, so a change here changes their expected numbers.
const LayoutRegistration kitsLayout{"kits-test.txt", R"(
module "test$kits"
window "P1$WINDOW"
  at 0,0,200,100
  control 1 ENTRY "@s20" use=?LOC:City var=STRING(20) at=10,10,80,10
  control 2 LIST use=?LIST at=10,30,180,50
  control 3 BUTTON "OK" use=?OK at=150,84,40,12
end
)"};

// mkdtemp writes the final name into the pattern itself, which therefore has to be a writable
// array. The result is an empty string when no folder could be created.
std::string temporaryFolder() {
  char pattern[] = "/tmp/kv-kits-XXXXXX";
  return mkdtemp(pattern) ? pattern : "";
}

// The words the dictionary does not know, in order; codes and numbers are
// no words.
TEST(Spelling, FindsTheWordsTheDictionaryDoesNotKnow) {
  ASSERT_TRUE(HasSpellingDictionary("en_US"));
  // "12th" and "A1" contain digits and are skipped, and "contractor's" passes with its apostrophe,
  // which leaves one word.
  EXPECT_EQ(MisspelledWords("Recieve the 12th shipment at Dock A1, contractor's yard", "en_US"),
            std::vector<std::string>{"Recieve"});
  std::vector<std::string> suggestions = SpellingSuggestions("Recieve", "en_US");
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "Receive"), suggestions.end());
  EXPECT_FALSE(HasSpellingDictionary("xx_XX"));
}

// What users typed comes back, most recent first and once each, also after
// the store was read again.
TEST(EasyAutoEntry, RemembersAcceptedEntriesAndOffersThemAgain) {
  std::string folder = temporaryFolder();
  EASYAUTOENTRYCLASS library;
  library.INITGLOBALS(folder + "/EasyAutoEntry.tps", 1, "");
  library.SETSTATUS(1, 0);
  // "ames" differs from "Ames" only in case, so it replaces that entry and moves to the front
  // instead of adding a third. Going to ?OK and back makes the entry field report Selected once
  // more, after all three entries were accepted.
  ScriptedDriver driver(ParseScript("type ?LOC:City \"Ames\"\ntype ?LOC:City \"Boone\"\ntype ?LOC:City \"ames\"\nfocus ?OK\nfocus ?LOC:City"),
                        [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  ScopedUiSession scope(session);
  Window w("test$kits", "P1$WINDOW");
  w.open();
  EASYAUTOENTRYCLASS form;
  form.INITSECTION("TestForm", w);
  form.REGCONTROL("?LOC:City");
  std::vector<std::string> offered;
  while (w.accept()) {
    form.TakeEvent();
    // Each Selected on the field overwrites the list, so what remains is the offer made on the
    // final return to it.
    if (w.event() == Event::Selected && w.field() == 1) offered = w[1].suggestions;
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"ames", "Boone"}));
  // Opening the same store again checks that the entries outlast the first use. The control is now
  // asked for as ?LOC:CITY, so its name has to match regardless of case.
  library.INITGLOBALS(folder + "/EasyAutoEntry.tps", 1, "");
  EXPECT_EQ(EASYAUTOENTRYCLASS::Remembered("TestForm", "?LOC:CITY"), (std::vector<std::string>{"ames", "Boone"}));
  library.CLOSEWINDOW();
  std::filesystem::remove_all(folder);
}

struct ResizeCase {
  WINDOWRESIZECLASS::AppStrategy strategy;
  int width, height;
  int entry[4];
  int list[4];
  int ok[4];
};

class Resizing : public ::testing::TestWithParam<ResizeCase> {};

// Controls keep their size and move in proportion; lists grow (Spread),
// or everything grows (Resize); never below the size the window opened at.
TEST_P(Resizing, LaysTheControlsOut) {
  const ResizeCase& c = GetParam();
  Window w("test$kits", "P1$WINDOW");
  WINDOWRESIZECLASS resizer;
  // Init comes while the window still has its layout size; the new width and height are set
  // afterwards, and Resize works from the difference.
  resizer.Init(w, c.strategy, true);
  w.width = c.width;
  w.height = c.height;
  resizer.Resize();
  auto rect = [&](int n) { return std::vector<int>{w[n].x, w[n].y, w[n].width, w[n].height}; };
  EXPECT_EQ(rect(1), std::vector<int>(c.entry, c.entry + 4));
  EXPECT_EQ(rect(2), std::vector<int>(c.list, c.list + 4));
  EXPECT_EQ(rect(3), std::vector<int>(c.ok, c.ok + 4));
}

// At 400 by 200 both factors are 2: the entry moves from 10,10 to 20,20 and keeps 80 by 10 under
// Spread, but becomes 160 by 20 under Resize. The list grows to 360 by 100 in both. At 100 by 50
// the window is smaller than it opened, so the layout rectangles stay.
INSTANTIATE_TEST_SUITE_P(
    Strategies, Resizing,
    ::testing::Values(ResizeCase{WINDOWRESIZECLASS::AppStrategy::Spread, 400, 200, {20, 20, 80, 10}, {20, 60, 360, 100}, {300, 168, 40, 12}},
                      ResizeCase{WINDOWRESIZECLASS::AppStrategy::Resize, 400, 200, {20, 20, 160, 20}, {20, 60, 360, 100}, {300, 168, 80, 24}},
                      ResizeCase{WINDOWRESIZECLASS::AppStrategy::Spread, 100, 50, {10, 10, 80, 10}, {10, 30, 180, 50}, {150, 84, 40, 12}}));

TEST(Resizing, AControlMayKeepItsDistanceToTheRightAndBottom) {
  Window w("test$kits", "P1$WINDOW");
  WINDOWRESIZECLASS resizer;
  resizer.Init(w);
  // The window grows by 60 and 30, so the button moves from 150,84 to 210,114 and keeps its size.
  resizer.SetStrategy(3, WINDOWRESIZECLASS::Position::LockRightBottom, WINDOWRESIZECLASS::Sizing::Lock);
  w.width = 260;
  w.height = 130;
  resizer.Resize();
  EXPECT_EQ(std::vector<int>({w[3].x, w[3].y, w[3].width, w[3].height}), std::vector<int>({210, 114, 40, 12}));
}

TEST(WindowPositions, AreRememberedPerProcedure) {
  std::string folder = temporaryFolder();
  INICLASS settings;
  settings.Init(folder + "/zunar.INI");
  Window w("test$kits", "P1$WINDOW");
  w.x = 33;
  w.y = 44;
  w.width = 250;
  settings.Update("BrowseARShipTo", w);
  Window again("test$kits", "P1$WINDOW");
  // A procedure with nothing saved yields false. The next lookup succeeds although its name is in
  // lower case, and the height nobody changed comes back as the layout's 100.
  EXPECT_FALSE(settings.Fetch("UpdateARShipTo", again));
  ASSERT_TRUE(settings.Fetch("browsearshipto", again));
  EXPECT_EQ(std::vector<int>({again.x, again.y, again.width, again.height}), std::vector<int>({33, 44, 250, 100}));
  std::filesystem::remove_all(folder);
}

TEST(Popups, AnswerTheChosenItemsNameAndGreyDisabledOnes) {
  // Each Ask uses up one script line. Number 2 means Print, so the separator is not counted, and
  // the quoted form leaves out the ampersand.
  ScriptedDriver driver(ParseScript("popup 2\npopup \"Print\""), [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  ScopedUiSession scope(session);
  POPUPCLASS menu;
  menu.AddItem("&View", "View");
  menu.AddItem("-", "");
  menu.AddItem("&Print", "Print");
  EXPECT_EQ(menu.Ask(), "Print");
  // The item is found by name regardless of case; once it is disabled, the script's second choice
  // of it fails.
  menu.SetItemEnable("print", false);
  EXPECT_THROW(menu.Ask(), ScriptFailure);
}

// A warning sounds only for users who asked for sounds; the driver plays
// it and the trace records it.
TEST(Beep, SoundsBeforeAWarningOnlyWhenTheUserAskedForSounds) {
  struct Speaker : ScriptedDriver {
    using ScriptedDriver::ScriptedDriver;
    void beep() override { ++played; }
    int played = 0;
  } driver(ParseScript(""), [](std::string_view) { return std::nullopt; });
  struct Recorder : UiObserver {
    void shown(const TraceRecord& record) override { kinds.push_back(record.toJson()); }
    std::vector<std::string> kinds;
  } recorder;
  UiSession session(driver);
  session.addObserver(recorder);
  ScopedUiSession scope(session);
  // GLO is shared by the whole test program, so the user's setting is put back before the final
  // checks.
  const BYTE before = GLO.AUDIBLEBEEPS;
  GLO.AUDIBLEBEEPS = 0;
  WarningBeep();
  EXPECT_EQ(driver.played, 0);
  EXPECT_TRUE(recorder.kinds.empty());
  GLO.AUDIBLEBEEPS = 1;
  WarningBeep();
  GLO.AUDIBLEBEEPS = before;
  EXPECT_EQ(driver.played, 1);
  EXPECT_EQ(recorder.kinds, std::vector<std::string>{R"({"kind":"beep"})"});
  session.removeObserver(recorder);
}

}  // namespace
}  // namespace kv
