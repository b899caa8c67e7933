/*
 * Turns a message request into an ordered list of captions and answers, or into one text joined by
 * bars. Custom buttons take precedence over the standard mask.
 */
#include "platform/ui/MessageButtons.h"

#include <array>
#include <utility>

namespace kv {

std::vector<MessageButton> MessageButtons(const MessageRequest& request) {
  std::vector<MessageButton> buttons;
  if (!request.customButtons.empty()) {
    std::string_view rest = request.customButtons;
    int position = 1;
    while (true) {
      std::size_t bar = rest.find('|');
      // Positions count from 1, so "&Finish|&Undo" answers 1 and 2. An empty piece between bars
      // still becomes a button and uses up a position.
      buttons.push_back({std::string(rest.substr(0, bar)), position++});
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
    return buttons;
  }
  static constexpr std::array<std::pair<int, const char*>, 8> standard{{
      {Button::OK, "OK"}, {Button::YES, "Yes"}, {Button::NO, "No"}, {Button::ABORT, "Abort"},
      {Button::RETRY, "Retry"}, {Button::IGNORE, "Ignore"}, {Button::CANCEL, "Cancel"}, {Button::HELP, "Help"},
  }};
  for (const auto& [code, caption] : standard) {
    // The codes are tested as bits of one mask; the table's order, not the mask, sets the order
    // shown.
    if (request.buttons & code) buttons.push_back({caption, code});
  }
  // A message with no buttons named still has its OK button.
  if (buttons.empty()) buttons.push_back({"OK", Button::OK});
  return buttons;
}

std::string MessageButtonsText(const MessageRequest& request) {
  if (!request.customButtons.empty()) return request.customButtons;
  std::string text;
  for (const MessageButton& b : MessageButtons(request)) {
    if (!text.empty()) text += '|';
    text += b.caption;
  }
  return text;
}

}  // namespace kv
