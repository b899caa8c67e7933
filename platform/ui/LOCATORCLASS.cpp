/*
 * Turns key codes into characters and gathers them, or an accepted entry value, in Typed; a true
 * result asks the list to locate Typed again.
 */
#include "platform/ui/LOCATORCLASS.h"

#include "platform/ui/Keys.h"

namespace kv {

char TypedCharacter(int keyCode) {
  if (keyCode & (KeyCode::Ctrl | KeyCode::Alt)) return 0;
  int base = keyCode & 0xFF;
  bool shifted = keyCode & KeyCode::Shift;
  // Code 65 gives 'a'; 321, which is 65 plus Shift, gives 'A'.
  if (base >= 'A' && base <= 'Z') return static_cast<char>(shifted ? base : base + ('a' - 'A'));
  if (base >= '0' && base <= '9' && !shifted) return static_cast<char>(base);
  if (base == KeyCode::Space) return ' ';
  return 0;
}

bool StepLocatorClass::TakeKey(int keyCode) {
  char c = TypedCharacter(keyCode);
  if (!c) return false;
  Typed = std::string(1, c);
  return true;
}

bool IncrementalLocatorClass::TakeKey(int keyCode) {
  if (keyCode == KeyCode::Backspace) {
    // Nothing is left to take back, and pop_back() on an empty string is undefined.
    if (Typed.empty()) return false;
    Typed.pop_back();
    return true;
  }
  char c = TypedCharacter(keyCode);
  if (!c) return false;
  Typed += c;
  return true;
}

bool EntryLocatorClass::TakeAccepted(const std::string& value) {
  Typed = value;
  return true;
}

}  // namespace kv
