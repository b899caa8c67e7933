// SelectMessageType: "Message Type", whether a new message template is a
// letter or an e-mail.
#pragma once

#include <string>

namespace kv {

// "L" or "E" after the window; left as the caller set it (blank) when the
// window closes without a choice.
extern std::string SelectedMessageType;

void SelectMessageType();

}  // namespace kv
