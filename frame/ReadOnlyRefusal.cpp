/*
 * Builds the refusal from the global user ID and shows it when the flag is not zero, so that a
 * caller can stop as soon as it gets true.
 */
#include "frame/ReadOnlyRefusal.h"

#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string ReadOnlyRefusalText(std::string_view moduleText) {
  return "User " + TRIM(UserID.view()) + " has read only privileges|" + std::string(moduleText);
}

bool ReadOnlyRefusal(BYTE readOnly, std::string_view moduleText) {
  if (!readOnly) return false;
  MESSAGE(ReadOnlyRefusalText(moduleText), "Insufficient Access", Icon::Asterisk, Button::OK);
  return true;
}

}  // namespace kv
