// The buttons of a message box as the user sees them, with the answer each gives.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Message.h"

namespace kv {

struct MessageButton {
  std::string caption;  // "Yes", or a custom caption as written ("&Finish")
  int answer = 0;       // the runtime's code, or the custom button's position
};

// In the order shown: the standard set in code order (OK, Yes, No, Abort,
// Retry, Ignore, Cancel, Help), or the custom buttons in their order.
std::vector<MessageButton> MessageButtons(const MessageRequest& request);
// "Yes|No", or the custom set as written ("&Finish|&Undo").
std::string MessageButtonsText(const MessageRequest& request);

}  // namespace kv
