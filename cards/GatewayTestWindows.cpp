/*
 * Answers true only when the set-up file's DeveloperWindows entry, trailing blanks cut, is exactly
 * "1"; a missing entry counts as "0" and brings the message.
 */
#include "cards/GatewayTestWindows.h"

#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

bool GatewayTestWindowsAllowed() {
  if (CLIP(GETINI("Blenmar Korvane", "DeveloperWindows", "0", SetUpIniFile())) == "1") return true;
  MESSAGE("This window is for developers trying the card gateways. It opens where the set-up file has "
          "DeveloperWindows=1.",
          "Developer Window", Icon::Exclamation);
  return false;
}

}  // namespace kv
