/*
 * Turns an accepted toolbar button into the key press it stands for. TakeEvent matches the
 * accepted control's name against a table, selects the target list and presses the paired key on
 * the window. With no window, before Init or after Kill, it leaves the event alone and returns
 * Level::Benign.
 */
#include "platform/ui/TOOLBARCLASS.h"

#include <array>
#include <utility>

#include "platform/data/Levels.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

// Names are in upper case because TakeEvent compares them with the control's name after UPPER.
constexpr std::array<std::pair<std::string_view, int>, 11> toolbarButtons{{
    {"?TOOLBAR:TOP", KeyCode::Home},
    {"?TOOLBAR:PAGEUP", KeyCode::PgUp},
    {"?TOOLBAR:UP", KeyCode::Up},
    {"?TOOLBAR:DOWN", KeyCode::Down},
    {"?TOOLBAR:PAGEDOWN", KeyCode::PgDn},
    {"?TOOLBAR:BOTTOM", KeyCode::End},
    {"?TOOLBAR:SELECT", KeyCode::Enter},
    {"?TOOLBAR:INSERT", KeyCode::Insert},
    {"?TOOLBAR:CHANGE", KeyCode::Enter},
    {"?TOOLBAR:DELETE", KeyCode::Delete},
    {"?TOOLBAR:HELP", KeyCode::F1},
}};

}  // namespace

int TOOLBARCLASS::TakeEvent() {
  if (!window_ || window_->event() != Event::Accepted || !window_->field()) return Level::Benign;
  const Control* button = window_->find(window_->field());
  if (!button) return Level::Benign;
  std::string use = UPPER(button->use());
  for (const auto& [name, key] : toolbarButtons) {
    if (use != name) continue;
    // Help belongs to the window; the others to the list the toolbar drives.
    if (key != KeyCode::F1) {
      // Without a target list the button does nothing, and the event stays open to others.
      if (!target_) return Level::Benign;
      window_->select(target_);
    }
    window_->pressKey(key);
    return Level::Notify;
  }
  return Level::Benign;
}

}  // namespace kv
