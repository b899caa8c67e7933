/*
 * Drives the clipboard menu of an entry field through a real window fed by a scripted driver. A
 * script sets the clipboard, right-clicks a control and picks from the menu; the alerted click
 * reaches the accept loop, which calls the popup. The tests then compare its answer, the field,
 * the clipboard and the caret.
 */
#include <gtest/gtest.h>

#include "frame/EditFieldClipboardPopup.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"

namespace kv {
namespace {

// Two entries and a button: Name takes text as it is, Code is marked upper, and OK is a control
// that holds no text to edit.
const LayoutRegistration popupLayout{"edit-popup-test.txt", R"(
module "test$editpopup"
window "P1$WINDOW"
  control 1 ENTRY "@s20" use=?LOC:Name var=STRING(20) at=10,10,80,10
  control 2 ENTRY "@s20" use=?LOC:Code var=STRING(20) upper at=10,30,80,10
  control 3 BUTTON "OK" use=?OK at=10,50,40,14
end
)"};

// Selections count from 1 and include both ends, so 1 to 4 in "Acme Yard" is "Acme". An end of 0
// means a bare caret.
struct PopupCase {
  const char* name;
  const char* text;
  int selStart;
  int selEnd;
  const char* clipboard;
  const char* popupStep;   // "" when no menu may show
  int answer;
  const char* textAfter;
  const char* clipboardAfter;
  int caretAfter;
};

class ClipboardPopup : public ::testing::TestWithParam<PopupCase> {};

TEST_P(ClipboardPopup, CopiesCutsAndPastes) {
  const PopupCase& c = GetParam();
  // The popup step comes last, since it answers the menu that the right-click opens.
  std::string script = std::string("clipboard \"") + c.clipboard + "\"\nrightclick ?LOC:Name\n" + c.popupStep;
  ScriptedDriver driver(ParseScript(script), [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  ScopedUiSession scope(session);
  Window w("test$editpopup", "P1$WINDOW");
  w.open();
  w[1].variable->set(Value(c.text));
  w[1].selStart = c.selStart;
  w[1].selEnd = c.selEnd;
  // A value the popup does not return in these cases, so a click that never reached it would fail
  // the comparison.
  int answer = -9;
  while (w.accept()) {
    if (w.event() == Event::AlertKey) answer = EditFieldClipboardPopup();
    // The right button has to be alerted as the window opens; without that the click would not
    // arrive as AlertKey.
    if (w.event() == Event::OpenWindow) w.alert(KeyCode::MouseRight);
  }
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(CLIP(w[1].variable->get().toString()), c.textAfter);
  EXPECT_EQ(driver.clipboard(), c.clipboardAfter);
  EXPECT_EQ(w[1].selStart, c.caretAfter);
}

// CutMiddle takes "North " with its blank, and the clipboard receives "North". PasteInFrontTrimmed
// inserts "New" without its blanks, leaves the clipboard as it was and moves the caret from 1 to
// 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardPopup,
    ::testing::Values(
        PopupCase{"CopySelection", "Acme Yard", 1, 4, "", "popup \"Copy\"", 0, "Acme Yard", "Acme", 1},
        PopupCase{"CutAll", "Acme Yard", 1, 9, "old", "popup \"Cut\"", 0, "", "Acme Yard", 1},
        PopupCase{"CutMiddle", "Acme North Yard", 6, 11, "", "popup \"Cut\"", 0, "Acme Yard", "North", 6},
        PopupCase{"PasteInFrontTrimmed", "Yard", 1, 0, " New ", "popup \"Paste\"", 0, "NewYard", " New ", 4},
        PopupCase{"PasteOverSelection", "Acme Yard", 6, 9, "Depot", "popup 3", 0, "Acme Depot", "Depot", 11},
        PopupCase{"NothingChosen", "Acme", 1, 4, "x", "popup 0", -1, "Acme", "x", 1},
        PopupCase{"EmptyClipboardNoSelection", "Acme", 1, 0, "", "", -1, "Acme", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The script has no popup step, and the answer is 0, not the -1 of a menu where nothing was
// chosen.
TEST(ClipboardPopupOn, AButtonTakesTheClickWithoutAMenu) {
  ScriptedDriver driver(ParseScript("rightclick ?OK"), [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  ScopedUiSession scope(session);
  Window w("test$editpopup", "P1$WINDOW");
  w.open();
  int answer = -9;
  while (w.accept()) {
    if (w.event() == Event::OpenWindow) w.alert(KeyCode::MouseRight);
    if (w.event() == Event::AlertKey) answer = EditFieldClipboardPopup();
  }
  EXPECT_EQ(answer, 0);
}

TEST(ClipboardPopupOn, AnUpperCaseFieldPastesInCapitals) {
  ScriptedDriver driver(ParseScript("clipboard \"ia\"\nrightclick ?LOC:Code\npopup \"Paste\""),
                        [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  ScopedUiSession scope(session);
  Window w("test$editpopup", "P1$WINDOW");
  w.open();
  while (w.accept()) {
    if (w.event() == Event::OpenWindow) w.alert(KeyCode::MouseRight);
    if (w.event() == Event::AlertKey) EditFieldClipboardPopup();
  }
  EXPECT_EQ(CLIP(w[2].variable->get().toString()), "IA");
}

}  // namespace
}  // namespace kv
