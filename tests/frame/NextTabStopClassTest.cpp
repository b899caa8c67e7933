#include <gtest/gtest.h>

#include "frame/NextTabStopClass.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"

namespace kv {
namespace {

const LayoutRegistration navigationLayout{"navigation-test.txt", R"(
module "test$navigation"
window "P1$WINDOW"
  control 1 ENTRY "@s10" use=?LOC:A var=STRING(10)
  control 2 BUTTON "Go" use=?GO
  control 3 LIST use=?LIST
  control 4 CHECK "On" use=?LOC:On var=BYTE
  control 5 TEXT "@s100" use=?LOC:Notes var=STRING(100)
  control 6 ENTRY "@s10" use=?LOC:B var=STRING(10)
  control 7 BUTTON "OK" use=?OK
end
)"};

// Runs the window under a script, offering each event to the navigation
// first as the window manager does; writes down what is left.
std::vector<std::string> drive(const char* script, NextTabStopClass& navigation, bool alert = true) {
  ScriptedDriver driver(ParseScript(script), [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  ScopedUiSession scope(session);
  Window w("test$navigation", "P1$WINDOW");
  w.open();
  navigation.ExcludeControl(7);
  if (alert) navigation.AlertKeys(0);
  std::vector<std::string> events;
  while (w.accept()) {
    if (navigation.TakeKey()) {
      events.push_back("taken");
      continue;
    }
    std::string e = EventName(w.event());
    if (w.field()) e += " " + std::to_string(w.field());
    events.push_back(e);
  }
  return events;
}

using Events = std::vector<std::string>;

struct KeyCase {
  const char* script;
  Events events;
};

class Navigation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Navigation, MovesAsTabWould) {
  NextTabStopClass navigation;
  EXPECT_EQ(drive(GetParam().script, navigation), GetParam().events) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Navigation,
    ::testing::Values(
        // Enter on an entry moves on; Up moves back as Shift+Tab.
        KeyCase{"key Enter", {"OpenWindow", "PreAlertKey 1", "taken", "Selected 2", "CloseWindow"}},
        KeyCase{"focus ?LOC:B\nkey Up", {"OpenWindow", "Selected 6", "PreAlertKey 6", "taken", "Selected 5", "CloseWindow"}},
        // A button: Enter presses it, the arrows move.
        KeyCase{"focus ?GO\nkey Enter\nkey Right", {"OpenWindow", "Selected 2", "Accepted 2", "PreAlertKey 2", "taken", "Selected 3", "CloseWindow"}},
        // The excluded OK button keeps its own Enter.
        KeyCase{"focus ?OK\nkey Enter", {"OpenWindow", "Selected 7", "Accepted 7", "CloseWindow"}},
        // A list with the flag 0: Left moves to the previous control.
        KeyCase{"focus ?LIST\nkey Left", {"OpenWindow", "Selected 3", "PreAlertKey 3", "taken", "Selected 2", "CloseWindow"}},
        // A check box moves on Down.
        KeyCase{"focus ?LOC:On\nkey Down", {"OpenWindow", "Selected 4", "PreAlertKey 4", "taken", "Selected 5", "CloseWindow"}}));

TEST(NavigationSwitch, BeforeAlertKeysNothingIsTaken) {
  NextTabStopClass navigation;
  EXPECT_EQ(drive("key Enter\nkey Down", navigation, false),
            (Events{"OpenWindow", "CloseWindow"}));
}

TEST(NavigationSwitch, AnExplicitTabOrderJumps) {
  NextTabStopClass navigation;
  navigation.NEXTTABSTOPCONTROLQ.push_back({1, 6});
  EXPECT_EQ(drive("key Tab\nkey Shift+Tab", navigation),
            (Events{"OpenWindow", "PreAlertKey 1", "taken", "Selected 6", "PreAlertKey 6", "taken", "Selected 1", "CloseWindow"}));
}

TEST(NavigationSwitch, AControlIsExcludedOnce) {
  NextTabStopClass navigation;
  navigation.ExcludeControl(3);
  navigation.ExcludeControl(3);
  EXPECT_EQ(navigation.EXCLUDEDCONTROL, std::vector<int>{3});
}

// Enter in a text box the user may write in breaks the line.
TEST(NavigationSwitch, EnterInATextBoxBreaksTheLine) {
  ScriptedDriver driver(ParseScript("focus ?LOC:Notes\nkey Enter"), [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  ScopedUiSession scope(session);
  Window w("test$navigation", "P1$WINDOW");
  w.open();
  w[5].variable->set(Value("First"));
  NextTabStopClass nav;
  nav.AlertKeys(0);
  while (w.accept()) nav.TakeKey();
  EXPECT_EQ(CLIP(w[5].variable->get().toString()), "First\r\n");
}

}  // namespace
}  // namespace kv
