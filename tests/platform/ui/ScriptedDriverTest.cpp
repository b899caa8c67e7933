/*
 * Plays the program's side against a ScriptedDriver, with windows, messages and popups built by
 * hand. driverFor parses a script and adds a lookup for globals and fields; the tests then call
 * nextAction, message or popup, which work through the checking steps on the way and return the
 * next action or choice. finish comes last, when the procedure has returned, and settles the steps
 * that are left. The driver keeps its place in the script between calls, so their order matters. A
 * step that does not hold throws a ScriptFailure, which failingLine turns into a line number.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/ui/ScriptedDriver.h"

namespace kv {
namespace {

using Kind = UserAction::Kind;

// A form with a control for each situation the tests need: filled and empty entries, buttons, a
// hidden button and a wizard-style sheet. The control numbers have gaps, so a test that expects 22
// for ?OK cannot pass on the control's place in the list.
WindowView shipToForm() {
  WindowView w;
  w.module = "zunar$zunardb";
  w.label = "P23$QUICKWINDOW";
  w.title = "Adding a Ship To Address";
  auto add = [&](int number, ControlType type, const char* use, const char* text) {
    ControlView c;
    c.number = number;
    c.type = type;
    c.use = use;
    c.text = text;
    w.controls.push_back(c);
  };
  add(2, ControlType::Entry, "?ARS:Name", "Acme Yard");
  add(17, ControlType::Entry, "?ARS:TaxCode", "");
  add(22, ControlType::Button, "?OK", "OK");
  add(23, ControlType::Button, "?CANCEL", "Cancel");
  add(30, ControlType::Button, "?HIDDEN", "Hidden");
  // The flag goes to the control added last, so this line must directly follow its add; the same
  // holds for wizard below.
  w.controls.back().hidden = true;
  add(31, ControlType::Sheet, "?WIZARDSHEET", "");
  w.controls.back().wizard = true;
  return w;
}

ScriptedDriver driverFor(const char* text, std::map<std::string, std::string> values = {}) {
  // The lambda holds its own copy of the values, since the driver calls it after this function has
  // returned. An unknown name gives nullopt, not an empty text, so that expect value can tell a
  // missing field from a blank one.
  return ScriptedDriver(ParseScript(text), [values](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  });
}

// Runs `call` and returns the failure's line, or -1 when nothing failed.
template <class Call>
int failingLine(Call call, std::string* reason = nullptr) {
  try {
    call();
  } catch (const ScriptFailure& e) {
    if (reason) *reason = e.what();
    return e.line();
  }
  return -1;
}

TEST(ScriptedDriver, TurnsStepsIntoActionsOnTheNamedControls) {
  // The first call already returns the typing: the global and window steps give no action of their
  // own. The window step holds because "Ship To" is part of the title, and ?ars:name finds
  // ?ARS:Name because case does not count.
  ScriptedDriver d = driverFor("global GLOBALREQUEST \"1\"\nwindow \"Ship To\"\ntype ?ars:name \"Acme\"\npress ?OK\nkey F10");
  WindowView w = shipToForm();
  UserAction typed = d.nextAction(w, 0);
  EXPECT_EQ(typed.kind, Kind::Type);
  EXPECT_EQ(typed.control, 2);
  EXPECT_EQ(typed.text, "Acme");
  UserAction pressed = d.nextAction(w, 0);
  EXPECT_EQ(pressed.kind, Kind::Press);
  EXPECT_EQ(pressed.control, 22);
  UserAction key = d.nextAction(w, 0);
  EXPECT_EQ(key.kind, Kind::Key);
  EXPECT_EQ(key.key, 121);
}

// A script, the line at which it must stop against shipToForm, and a part of the reason.
struct FailingCase {
  const char* script;
  int line;
  const char* reason;
};

class FailingSteps : public ::testing::TestWithParam<FailingCase> {};

TEST_P(FailingSteps, StopTheRunNamingTheLine) {
  const FailingCase& c = GetParam();
  ScriptedDriver d = driverFor(c.script);
  WindowView w = shipToForm();
  std::string reason;
  // Several calls are needed because a good step may come first: press ?OK succeeds, and the
  // window step fails on the second call. The 0 says that the window has no timer, so a step that
  // does not hold fails at once instead of waiting.
  EXPECT_EQ(failingLine([&] { for (int i = 0; i < 5; ++i) d.nextAction(w, 0); }, &reason), c.line);
  EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
}

// A field is compared whole, unlike a window's title: "Acme" does not match a field that shows
// "Acme Yard".
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingSteps,
    ::testing::Values(FailingCase{"press ?OK\nwindow \"Customer\"", 2, "the active window is P23$QUICKWINDOW"},
                      FailingCase{"press ?NOSUCH", 1, "there is no control ?NOSUCH"},
                      FailingCase{"press ?HIDDEN", 1, "is hidden"},
                      FailingCase{"expect field ?ARS:Name \"Acme\"", 1, "shows \"Acme Yard\""},
                      FailingCase{"answer 1", 1, "expected a message box"},
                      FailingCase{"expect closed 1", 1, "has not ended"},
                      FailingCase{"expect value GLOBALRESPONSE \"1\"", 1, "no global or field named"},
                      FailingCase{"select ?WIZARDSHEET 2", 1, "wizard-style SHEET ?WIZARDSHEET does not take"}));

// A list of two rows: the first in green text that turns bright green when
// highlighted, on the green bar; two columns under the group "Estimated".
WindowView coloredList() {
  WindowView w = shipToForm();
  ControlView list;
  list.number = 40;
  list.type = ControlType::List;
  list.use = "?LIST";
  list.headings = {"Item", "Quantity", "Amount"};
  list.groups = {"", "Estimated", "Estimated"};
  list.columnWidths = {36, 40, 44};
  ListRowView green;
  green.cells = {"010", "3.00", "37.04"};
  green.foreground = {0x008000, 0x008000, 0x008000};
  green.background = {0xE0FFE0, 0xE0FFE0, 0xE0FFE0};
  green.selectedForeground = {0x00FF00, 0x00FF00, 0x00FF00};
  // -1 is the default colour, the one a script calls default.
  green.selectedBackground = {-1, -1, -1};
  ListRowView plain;
  plain.cells = {"020", "40.00", "1,000.00"};
  plain.foreground = plain.background = plain.selectedForeground = plain.selectedBackground = {-1, -1, -1};
  // One cell differs from the rest of its row, so a check of the whole row must look past the
  // first column to notice it.
  plain.selectedForeground[2] = 0x8080FF;
  list.rows = {green, plain};
  w.controls.push_back(list);
  return w;
}

TEST(ScriptedDriver, ChecksARowsColoursAndTheHighlightsColours) {
  ScriptedDriver d = driverFor(
      "expect colors ?LIST 1 \"text=0x008000 background=0xE0FFE0 selectedtext=0x00FF00 selectedbackground=default\"\n"
      "expect colors ?LIST 2 \"text=default selectedbackground=default\"\n"
      "expect colors ?LIST 2 column 3 \"selectedtext=0x8080FF\"\n"
      "press ?OK");
  WindowView w = coloredList();
  // One call runs the three checks and returns the press after them. The second check leaves out
  // selectedtext because column 3 has a colour of its own there, which the third check then names.
  EXPECT_EQ(d.nextAction(w, 0).kind, Kind::Press) << "every colour held";
}

TEST(ScriptedDriver, AColourTheRowLacksFailsNamingTheCellAndItsColour) {
  struct Case {
    const char* script;
    const char* reason;
  };
  // The first case asks for the row's normal text colour, 0x008000, where the highlighted one is
  // 0x00FF00, so mixing up the two would show. In the second, columns 1 and 2 are default and the
  // failure must name column 3. The last two point past the list and must be told its real size.
  for (const Case& c : {Case{"expect colors ?LIST 1 \"selectedtext=0x008000\"",
                             "row 1 column 1 has the selected text colour 0x00FF00"},
                        Case{"expect colors ?LIST 2 \"selectedtext=default\"",
                             "row 2 column 3 has the selected text colour 0x8080FF"},
                        Case{"expect colors ?LIST 2 column 4 \"text=default\"", "row 2 has 3 columns"},
                        Case{"expect colors ?LIST 3 \"text=default\"", "the list has 2 rows"}}) {
    ScriptedDriver d = driverFor(c.script);
    WindowView w = coloredList();
    std::string reason;
    EXPECT_EQ(failingLine([&] { d.nextAction(w, 0); }, &reason), 1) << c.script;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

// A column's heading reads with its group's before it.
TEST(ScriptedDriver, ReadsAColumnsHeadingUnderItsGroup) {
  // Column 3 reads as its group, a bar and its own heading, compared without regard to case.
  // Column 1 has an empty group, so its heading stands alone without a bar.
  ScriptedDriver d = driverFor("expect heading ?LIST 1 \"Item\"\nexpect heading ?LIST 3 \"estimated|amount\"\npress ?OK");
  WindowView w = coloredList();
  EXPECT_EQ(d.nextAction(w, 0).kind, Kind::Press);
  std::string reason;
  // The right words in the wrong order must fail: the group comes first.
  ScriptedDriver wrong = driverFor("expect heading ?LIST 2 \"Quantity|Estimated\"");
  EXPECT_EQ(failingLine([&] { wrong.nextAction(w, 0); }, &reason), 1);
  EXPECT_NE(reason.find("column 2 is headed \"Estimated|Quantity\""), std::string::npos) << reason;
  ScriptedDriver past = driverFor("expect heading ?LIST 4 \"Price\"");
  EXPECT_EQ(failingLine([&] { past.nextAction(w, 0); }, &reason), 1);
  EXPECT_NE(reason.find("the list has 3 columns"), std::string::npos) << reason;
}

TEST(ScriptedDriver, ChecksTheWindowsSize) {
  WindowView w = shipToForm();
  w.width = 560;
  w.height = 400;
  ScriptedDriver d = driverFor("expect size 560 400\npress ?OK");
  EXPECT_EQ(d.nextAction(w, 0).kind, Kind::Press);
  ScriptedDriver wrong = driverFor("expect size 604 400");
  std::string reason;
  EXPECT_EQ(failingLine([&] { wrong.nextAction(w, 0); }, &reason), 1);
  EXPECT_NE(reason.find("is 560 by 400"), std::string::npos) << reason;
}

TEST(ScriptedDriver, AnswersMessagesByButtonCodeCaptionOrPosition) {
  // The first message uses up two steps, the check of its text and the answer "yes", which finds
  // the button whatever its case. The 4 can only be a button code, as that message has just two
  // buttons.
  ScriptedDriver d = driverFor("expect message \"read only\"\nanswer \"yes\"\nanswer 4\nanswer \"&Undo\"");
  MessageRequest question{"Save?|Really", "Confirm", "Question", Button::YES | Button::NO, "", 0};
  EXPECT_EQ(d.message({"User JD has read only privileges|in it", "Insufficient Access", "", Button::YES | Button::NO, "", 0}),
            Button::YES);
  EXPECT_EQ(d.message(question), Button::NO);
  MessageRequest custom{"Post?", "Draw", "", 0, "&Finish|&Undo", 1};
  // With captions of its own a message returns the position of the button, so &Undo, the second,
  // gives 2.
  EXPECT_EQ(d.message(custom), 2);
}

TEST(ScriptedDriver, AMessageNoStepAnswersFailsNamingIt) {
  ScriptedDriver d = driverFor("press ?OK");
  std::string reason;
  failingLine([&] { d.message({"The spelling check is complete.", "Spelling", "", Button::OK, "", 0}); }, &reason);
  EXPECT_NE(reason.find("The spelling check is complete."), std::string::npos) << reason;
  ScriptedDriver ended = driverFor("");
  // The script is empty, so there is no step to name and the line is 0; the reason must still
  // quote the message.
  EXPECT_EQ(failingLine([&] { ended.message({"Gone?", "", "", Button::OK, "", 0}); }, &reason), 0);
  EXPECT_NE(reason.find("Gone?"), std::string::npos) << reason;
}

TEST(ScriptedDriver, RefusesAButtonTheMessageDoesNotHave) {
  ScriptedDriver d = driverFor("answer 64");
  EXPECT_EQ(failingLine([&] { d.message({"Delete?", "", "", Button::YES | Button::NO, "", 0}); }), 1);
}

TEST(ScriptedDriver, ChoosesPopupItemsWithoutCountingSeparators) {
  ScriptedDriver d = driverFor("popup \"paste\"\npopup 4\npopup \"ALL CAPS\"\npopup \"Cut\"");
  EXPECT_EQ(d.popup({"&Copy|Cu&t|&Paste"}), 3);
  // The "-" is a separator and takes no number, which makes Extra item 4 although it is the fifth
  // entry.
  EXPECT_EQ(d.popup({"&Copy|Cu&t|&Paste|-|Extra"}), 4);
  // Captions match without their leading blanks, just as "paste" above matches &Paste without the
  // & or the case.
  EXPECT_EQ(d.popup({"\x95 small text|   Capitalized Text|   ALL CAPS"}), 3);
  std::string reason;
  EXPECT_EQ(failingLine([&] { d.popup({"~&Copy|~Cu&t|&Paste"}); }, &reason), 4);
  EXPECT_NE(reason.find("greyed"), std::string::npos) << reason;
}

TEST(ScriptedDriver, AWindowWithATimerWaitsForTheStepThatFits) {
  ScriptedDriver d = driverFor("window \"Select an Alternate\"\npress ?OK");
  WindowView progress;
  progress.label = "P537$PROGRESSWINDOW";
  progress.title = "Printing";
  // The window step does not fit this title, but the timer of 25 may still change things, so the
  // driver lets it tick and keeps the step for the next call.
  EXPECT_EQ(d.nextAction(progress, 25).kind, Kind::Timer);
  EXPECT_EQ(d.nextAction(progress, 25).kind, Kind::Timer);
  WindowView list = shipToForm();
  // The waiting step now holds, since its text is part of this title, and the same call goes on to
  // the press.
  list.title = "Select an Alternate Ship-to Address";
  EXPECT_EQ(d.nextAction(list, 0).kind, Kind::Press);
}

// A step that a window with a timer never makes hold fails once it has
// waited its time, instead of letting the timer run for ever.
TEST(ScriptedDriver, AStepWaitsOnATimerForALimitedTimeOnly) {
  ScriptedDriver d = driverFor("expect field ?ARS:Name \"Nobody\"");
  d.setTimerWait(std::chrono::milliseconds(20));
  WindowView form = shipToForm();
  EXPECT_EQ(d.nextAction(form, 25).kind, Kind::Timer);
  // 40 ms is well past the 20 ms allowed, so the next call must fail. Its reason is that of the
  // step itself, naming the field, so the log shows what was waited for.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  std::string reason;
  EXPECT_EQ(failingLine([&] { d.nextAction(form, 25); }, &reason), 1);
  EXPECT_NE(reason.find("?ARS:Name"), std::string::npos) << reason;
}

// When the script runs out the window is closed; one that keeps refusing to
// close ends the run instead of hanging it.
TEST(ScriptedDriver, ClosesTheWindowWhenTheScriptRunsOut) {
  ScriptedDriver d = driverFor("press ?OK");
  WindowView w = shipToForm();
  d.nextAction(w, 0);
  EXPECT_EQ(d.nextAction(w, 0).kind, Kind::Close);
  EXPECT_EQ(failingLine([&] { for (int i = 0; i < 10; ++i) d.nextAction(w, 0); }), 0);
}

TEST(ScriptedDriver, ChecksTheResponseAndValuesOnceTheProcedureHasReturned) {
  // The close is carried out by nextAction; the two checks after it wait for finish. The stored
  // "Acme  " equals "Acme" because trailing blanks do not count.
  ScriptedDriver ok = driverFor("close\nexpect closed 2\nexpect value ARS:Name \"Acme\"", {{"ARS:Name", "Acme  "}});
  ok.nextAction(shipToForm(), 0);
  EXPECT_EQ(failingLine([&] { ok.finish(2); }), -1);

  ScriptedDriver wrong = driverFor("close\nexpect closed 1");
  wrong.nextAction(shipToForm(), 0);
  std::string reason;
  EXPECT_EQ(failingLine([&] { wrong.finish(2); }, &reason), 2);
  EXPECT_NE(reason.find("GLOBALRESPONSE 2"), std::string::npos) << reason;

  // A step that still needs a window when the procedure has returned can no longer run, so finish
  // fails at its line instead of dropping it.
  ScriptedDriver unused = driverFor("close\npress ?OK");
  unused.nextAction(shipToForm(), 0);
  EXPECT_EQ(failingLine([&] { unused.finish(2); }), 2);
}

TEST(ScriptedDriver, AFailingExpectValueShowsASecretFieldMasked) {
  // The card file's token is a secret of the dictionary; a plain field is not.
  ScriptedDriver d = driverFor("expect value ARCC:AccountToken \"tok_guess12345\"",
                               {{"ARCC:AccountToken", "tok_live98765"}});
  std::string reason;
  EXPECT_EQ(failingLine([&] { d.finish(1); }, &reason), 1);
  // Both the stored value and the one in the script begin with tok_, so this also fails if the
  // reason repeats the expected text.
  EXPECT_EQ(reason.find("tok_"), std::string::npos) << reason;
  // Of the thirteen characters the last four stay readable and the other nine become stars.
  EXPECT_NE(reason.find("*********8765"), std::string::npos) << reason;

  ScriptedDriver plain = driverFor("expect value ARS:Name \"Acme\"", {{"ARS:Name", "Acme Yard"}});
  EXPECT_EQ(failingLine([&] { plain.finish(1); }, &reason), 1);
  EXPECT_NE(reason.find("holds \"Acme Yard\""), std::string::npos) << reason;
}

}  // namespace
}  // namespace kv
