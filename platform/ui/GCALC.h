// The pop-up calculator of every window: its hot key opens it on the control
// that has focus, with that control's value.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/Keys.h"

namespace kv {

class Window;

constexpr int GCalcHotKey = KeyCode::F12;

// Shows the calculator on the focused control; a result the user takes goes
// into the control (and its variable). The result, empty when there was
// none, is also kept in GCALCReturnField.
std::optional<std::string> GCALC(Window& window);

}  // namespace kv
