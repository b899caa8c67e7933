// The keys both receipt forms take alike in their fields: F2 in a field
// with a look-up button, and the date keys on the receipt date.
#pragma once

#include <initializer_list>

#include "platform/ui/Window.h"

namespace kv {

// A field and the button that looks up its value.
struct LookupButton {
  const char* field;
  const char* button;
};

// F2 in a field that has a look-up button presses that button; whether it did.
bool PressLookupOnF2(Window& window, int field, std::initializer_list<LookupButton> lookups);

// A date key or the calendar key on the receipt date moves it; the date it
// ends on is proposed for the next receipt. Whether the key was taken.
bool TakeReceiptDateKey(Window& window, int field);

}  // namespace kv
