/*
 * Turns F1 in a window into a "help" record, carrying the file and topic, for the UI observers.
 * Init must hand over the window before SetAlerts can arm the key or TakeEvent can answer it;
 * after Kill both do nothing.
 */
#include "platform/ui/tagHTMLHelp.h"

#include "platform/data/Levels.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"

namespace kv {

void tagHTMLHelp::Init(Window& window, std::string_view helpFile, int) {
  window_ = &window;
  file_ = std::string(helpFile);
}

void tagHTMLHelp::SetAlerts() {
  if (window_) window_->alert(KeyCode::F1);
}

int tagHTMLHelp::TakeEvent() {
  if (!window_ || window_->event() != Event::AlertKey || window_->keyCode() != KeyCode::F1) return Level::Benign;
  ShowTopic();
  return Level::Notify;
}

void tagHTMLHelp::ShowTopic() { CurrentUi().notify(TraceRecord("help").add("file", file_).add("topic", topic_)); }

}  // namespace kv
