// Qt's keys as the runtime's key codes (Keys.h): the Windows virtual-key
// code plus 256 for Shift, 512 for Ctrl and 1024 for Alt.
#pragma once

#include <Qt>

namespace kv::desktop {

// 0 for a key the runtime has no code for (a modifier alone, a dead key).
int runtimeKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// Whether the key types a character into the control that has focus.
bool typesCharacter(int runtimeCode);

}  // namespace kv::desktop
