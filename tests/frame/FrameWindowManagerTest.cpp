/*
 * Drives a small frame window with scripts and checks what its manager does with keys, closing
 * down, position and size. Each test gives a script to runFrame, which builds the window and its
 * manager inside a procedure, plays the script against them and copies the window's final state
 * into an Outcome. Tests that depend on globals such as WE::CantCloseNow or OPENMAX set them
 * before the run, since the window is opened and closed within it.
 */
#include <gtest/gtest.h>

#include "frame/FrameWindowManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowGlobals.h"

namespace kv {
namespace {

// P1 states no fitmain and no control positions, so it serves as the window that is never fitted.
// P2 is 604 wide with fitmain 40, the margin that the width cases below subtract.
const LayoutRegistration frameLayout{"frame-test.txt", R"(
module "test$frame"
window "P1$WINDOW"
  title "Frame Test"
  at 0,0,200,100
  control 1 ENTRY "@s40" use=?LOC:Note var=STRING(40)
  control 2 ENTRY "@n-12.2" use=?LOC:Amount var=DECIMAL(11,2)
  control 3 BUTTON "OK" use=?OK
  control 4 BUTTON "Cancel" use=?CANCEL
end
window "P2$WINDOW"
  title "Fitted Frame Test"
  at 0,0,604,100
  fitmain 40
  control 1 ENTRY "@s40" use=?LOC:Note var=STRING(40) at=4,4,160,10
  control 2 ENTRY "@n-12.2" use=?LOC:Amount var=DECIMAL(11,2) at=4,20,60,10
  control 3 BUTTON "OK" use=?OK at=540,80,50,14
  control 4 BUTTON "Cancel" use=?CANCEL at=480,80,50,14
end
)"};

// Keeps only a reference to the window, so the window must outlive the manager; runFrame declares
// it first for that reason.
class TestWindow : public FrameWindowManager {
public:
  explicit TestWindow(Window& w) : FrameWindowManager("FrameTest"), window_(w) { F10AcceptsOk = true; }
  int Init() override {
    // A nonzero level ends Init here, before the window is opened.
    if (int level = InitFrame()) return level;
    FirstField = 1;
    // The numbers are those of the layouts: 4 is Cancel and 3 is OK in both windows, so one
    // manager serves either label.
    AddItem(4, RequestCancelled);
    OkControl = 3;
    OpenFrameWindow(window_);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("FrameTestTopic");
    return Level::Benign;
  }
  // OK of a window without a file completes at once.
  Window& window_;
};

class WindowRecorder : public UiObserver {
public:
  void shown(const TraceRecord& r) override { records.push_back(r.toJson()); }
  std::vector<std::string> records;
};

struct Outcome {
  ProcedureRunResult result;
  std::vector<std::string> shown;
  std::string note;
  std::string amount;
  int x = 0;
  int width = 0, height = 0;
  int okX = 0;  // where the OK button stands
};

Outcome runFrame(const std::string& script, int startX = 10, const char* label = "P1$WINDOW") {
  Outcome out;
  // The body writes to out and reads startX and label by reference, so runFrame's locals must stay
  // alive until the procedure has ended.
  ProcedureInfo procedure{"FrameTest", ProcedureKind::Internal, [&] {
                            Window w("test$frame", label);
                            w.x = startX;
                            TestWindow manager(w);
                            GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
                            // Read after Run returns but while w still exists. CLIP drops the
                            // padding of the STRING(40), so a note compares equal to plain text.
                            out.note = CLIP(w[1].variable->get().toString());
                            out.amount = w[2].variable->get().toString();
                            out.x = w.x;
                            out.width = w.width;
                            out.height = w.height;
                            out.okX = w["?OK"].x;
                          }};
  Script parsed = ParseScript(script);
  ScriptedDriver driver(parsed, ReadNamedValue);
  UiSession session(driver);
  WindowRecorder recorder;
  session.addObserver(recorder);
  out.result = RunProcedureOnThread(procedure, 0, session, &parsed, &driver);
  out.shown = recorder.records;
  return out;
}

TEST(FrameWindow, ClosingDownWaitsForAWindowThatCannotCloseNow) {
  WE::CantCloseNow = 1;
  WE::MustClose = 0;
  // The close-down request is held back while CantCloseNow is 1: the window still takes the Cancel
  // press, and MustClose stays 1 as the pending request.
  Outcome held = runFrame("closedown\nwindow \"Frame Test\"\npress ?CANCEL\nexpect closed 2");
  EXPECT_EQ(held.result.status, 0) << held.result.failure;
  EXPECT_EQ(WE::MustClose.load(), 1);
  WE::CantCloseNow = 0;
  // With the hold lifted, the same request closes the window with response 2 and no button is
  // pressed.
  Outcome closed = runFrame("closedown\nexpect closed 2");
  EXPECT_EQ(closed.result.status, 0) << closed.result.failure;
}

TEST(FrameWindow, F7ChecksTheSpellingAndSaysWhenItIsDone) {
  Outcome out = runFrame(R"(
type ?LOC:Note "Teh yard"
key F7
spell "The"
expect message "The spelling check is complete."
answer 1
press ?OK
expect closed 1
)");
  EXPECT_EQ(out.result.status, 0) << out.result.failure;
  EXPECT_EQ(out.note, "The yard");
}

TEST(FrameWindow, TheCalculatorPutsItsResultIntoTheFocusedField) {
  // The field shows 42.50 because its picture @n-12.2 has two decimals, while the variable's own
  // text stays 42.5.
  Outcome out = runFrame(R"(
focus ?LOC:Amount
key F12
calculator "42.5"
expect field ?LOC:Amount "42.50"
expect value GCALCReturnField "42.5"
close
)");
  EXPECT_EQ(out.result.status, 0) << out.result.failure;
  EXPECT_EQ(out.amount, "42.5");
}

TEST(FrameWindow, F10AcceptsOk) {
  Outcome out = runFrame("key F10\nexpect closed 1");
  EXPECT_EQ(out.result.status, 0) << out.result.failure;
}

TEST(FrameWindow, OnceOpenTheWindowIsBroughtOntoTheDesktop) {
  Outcome out = runFrame("close", -50);
  EXPECT_EQ(out.x, 0);
}

TEST(FrameWindow, F1ShowsTheWindowsHelpTopic) {
  // The guide that F1 opens as well is recorded, not opened.
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  Outcome out = runFrame("key F1\nclose");
  EXPECT_EQ(out.result.status, 0) << out.result.failure;
  EXPECT_NE(std::find(out.shown.begin(), out.shown.end(),
                      "{\"kind\":\"help\",\"file\":\"\",\"topic\":\"FrameTestTopic\"}"),
            out.shown.end());
}

// Under OPENMAX a window whose layout fits the main window takes the main
// window's width less its margin when the main window is narrower than it,
// its controls laid out for that width; any other keeps its width.
TEST(FrameWindow, AFittedWindowTakesANarrowMainWindowsWidthLessItsMargin) {
  struct Case {
    BYTE openMax;
    SHORT mainWidth;
    const char* label;
    int width;
    int okX;
  };
  // Worked for P2: 500 - 40 = 460, and OK moves from 540 to 540 * 460 / 604 = 411. At 603 the
  // width is 563 and OK stands at 503. A main window of 604 is not narrower, and a width of 0
  // leaves the layout's size alone.
  for (const Case& c : {Case{1, 500, "P2$WINDOW", 460, 411}, Case{1, 603, "P2$WINDOW", 563, 503},
                        Case{1, 604, "P2$WINDOW", 604, 540}, Case{1, 0, "P2$WINDOW", 604, 540},
                        Case{0, 500, "P2$WINDOW", 604, 540}, Case{1, 150, "P1$WINDOW", 200, 0}}) {
    OPENMAX = c.openMax;
    MAXHEIGHT = 300;
    MAINWIDTH = c.mainWidth;
    Outcome out = runFrame("close", 0, c.label);
    EXPECT_EQ(out.result.status, 0) << out.result.failure;
    EXPECT_EQ(out.width, c.width) << c.label << " in " << c.mainWidth;
    EXPECT_EQ(out.okX, c.okX) << c.label << " in " << c.mainWidth;
    // The height follows OPENMAX alone: P1 takes MAXHEIGHT too, though its width is kept.
    EXPECT_EQ(out.height, c.openMax == 1 ? 300 : 100) << c.label;
  }
  // These globals outlive the test, so they go back to 0. The checks above are EXPECTs, which let
  // a failing case still reach these lines.
  OPENMAX = 0;
  MAXHEIGHT = 0;
  MAINWIDTH = 0;
}

}  // namespace
}  // namespace kv
