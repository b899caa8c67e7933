/*
 * Links the runtime's current window with the view the front-end draws from. describeWindow reads
 * alerted keys and progress positions out of the window's controls, and applyControlState writes
 * shown text and selection back into one of them. Both go through windowOf, so when another window
 * has become current the first returns the bare view and the second does nothing.
 */
#include "platform/qt/ShownWindow.h"

#include <algorithm>
#include <charconv>

#include "platform/ui/Window.h"

namespace kv::desktop {

namespace {

// Label and module must both match, and null also covers a thread with no current window.
Window* windowOf(const WindowView& view) {
  Window* window = CurrentWindow();
  if (!window || window->layout().label != view.label || window->layout().module != view.module) return nullptr;
  return window;
}

// "low,high" of a progress bar; 0 to 100 when the layout gives none.
std::pair<long, long> progressRange(const std::string& range) {
  long low = 0, high = 100;
  std::size_t comma = range.find(',');
  if (comma != std::string::npos) {
    // A number that cannot be read leaves its default, so ",50" gives 0 to 50.
    std::from_chars(range.data(), range.data() + comma, low);
    std::from_chars(range.data() + comma + 1, range.data() + range.size(), high);
  }
  return {low, high};
}

}  // namespace

bool ShownWindow::alerted(int key, int control) const {
  auto found = alerts.find(control);
  return found != alerts.end() && found->second.count(key) > 0;
}

ShownWindow describeWindow(const WindowView& view) {
  ShownWindow shown{view, {}, {}};
  Window* window = windowOf(view);
  if (!window) return shown;
  for (Control& control : window->controls()) {
    if (!control.alerts.empty()) shown.alerts[control.number()] = control.alerts;
    if (control.type() == ControlType::Progress && control.variable) {
      auto [low, high] = progressRange(control.layout().range);
      long value = static_cast<long>(control.variable->get().toInt64());
      // With a range of 10 to 60, a value of 35 gives 25 * 100 / 50 = 50. An empty or reversed
      // range gives 0 instead of a division by zero.
      long percent = high > low ? (value - low) * 100 / (high - low) : 0;
      shown.progress[control.number()] = static_cast<int>(std::clamp(percent, 0L, 100L));
    }
  }
  return shown;
}

void applyControlState(const DesktopAction& action, const WindowView& view) {
  Window* window = windowOf(view);
  if (!window || !action.control) return;
  Control* control = window->find(action.control);
  if (!control) return;
  if (action.text) control->screen = *action.text;
  // The selection is written even when the action carries no text.
  control->selStart = action.selStart;
  control->selEnd = action.selEnd;
}

}  // namespace kv::desktop
