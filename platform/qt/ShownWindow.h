// What the front-end needs of a window beyond its WindowView, read on the
// procedure's thread while the window waits for the user, and what the user
// did, with the state of the control he did it on.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/ui/UiDriver.h"
#include "platform/ui/WindowView.h"

namespace kv::desktop {

struct ShownWindow {
  WindowView view;
  // Keys alerted per control. (The window's own alerts are not to be read
  // from outside the runtime; keys that may be alerted there are handed on
  // to it whatever they are, see WindowWidget.)
  std::map<int, std::set<int>> alerts;
  // Progress bars' positions, 0 to 100.
  std::map<int, int> progress;

  bool alerted(int key, int control) const;  // on the control
};

// The view with what the calling thread's current window adds to it; the
// view alone when that window is not the one viewed.
ShownWindow describeWindow(const WindowView& view);

// A user action, and what a control shows that the runtime has not taken
// yet: what is typed into an entry and what of it is selected, so that a
// key or a right click acts on what the user sees without accepting it.
struct DesktopAction {
  DesktopAction(UserAction userAction = {}) : action(std::move(userAction)) {}  // NOLINT(implicit)

  UserAction action;
  int control = 0;                   // the control the state below is of; 0 none
  std::optional<std::string> text;   // its text as shown
  int selStart = 0;                  // 1-based; 0 none
  int selEnd = 0;                    // 0 when nothing is selected
};

// Puts a DesktopAction's control state into the calling thread's current
// window before the runtime sees the action.
void applyControlState(const DesktopAction& action, const WindowView& view);

}  // namespace kv::desktop
