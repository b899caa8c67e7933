/*
 * Translates a Qt key and its modifiers into one runtime key code, and tells which of those codes
 * type a character. The key alone is looked up first, and the modifiers are then added as separate
 * amounts above the low byte, which typesCharacter takes apart again.
 */
#include "platform/qt/KeyCodes.h"

#include <array>
#include <utility>

#include "platform/ui/Keys.h"

namespace kv::desktop {

namespace {

// Searched from the top, with the first match taken. Several Qt keys may share one code, as Return
// and Enter do. Slots beyond the listed pairs hold zeros and can only answer 0 for key 0, which
// means no code anyway.
constexpr std::array<std::pair<int, int>, 47> namedKeys{{
    {Qt::Key_Backspace, KeyCode::Backspace}, {Qt::Key_Tab, KeyCode::Tab},
    {Qt::Key_Return, KeyCode::Enter},        {Qt::Key_Enter, KeyCode::Enter},
    {Qt::Key_Escape, KeyCode::Esc},          {Qt::Key_Space, KeyCode::Space},
    {Qt::Key_PageUp, KeyCode::PgUp},         {Qt::Key_PageDown, KeyCode::PgDn},
    {Qt::Key_End, KeyCode::End},             {Qt::Key_Home, KeyCode::Home},
    {Qt::Key_Left, KeyCode::Left},           {Qt::Key_Up, KeyCode::Up},
    {Qt::Key_Right, KeyCode::Right},         {Qt::Key_Down, KeyCode::Down},
    {Qt::Key_Insert, KeyCode::Insert},       {Qt::Key_Delete, KeyCode::Delete},
    {Qt::Key_Apostrophe, KeyCode::Quote},    {Qt::Key_QuoteDbl, KeyCode::Quote},
    {Qt::Key_Comma, 188},                    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},                   {Qt::Key_Slash, 191},
    // Shift pressed alone: a card reader's keystrokes tell shifted
    // characters by it.
    {Qt::Key_Shift, KeyCode::ShiftKey},
    {Qt::Key_Semicolon, KeyCode::Semicolon}, {Qt::Key_Equal, KeyCode::Equals},
    {Qt::Key_QuoteLeft, KeyCode::Grave},     {Qt::Key_BracketLeft, KeyCode::OpenBracket},
    {Qt::Key_Backslash, KeyCode::Backslash}, {Qt::Key_BracketRight, KeyCode::CloseBracket},
    // Qt names the shifted character; the runtime, as Windows does, the key
    // under it with Shift (a US keyboard's).
    {Qt::Key_Exclam, '1'},                   {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},               {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},                  {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},                {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},                {Qt::Key_ParenRight, '0'},
    {Qt::Key_Colon, KeyCode::Semicolon},     {Qt::Key_Plus, KeyCode::Equals},
    {Qt::Key_Less, KeyCode::Comma},          {Qt::Key_Greater, KeyCode::Period},
    {Qt::Key_Question, KeyCode::Slash},
}};

int baseCode(int qtKey) {
  // Letters, digits and function keys run without gaps in both numberings, so the offset carries
  // over: Key_C gives 'A' + 2 = 67.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return KeyCode::F1 + (qtKey - Qt::Key_F1);
  // Shift+Tab arrives as its own key.
  if (qtKey == Qt::Key_Backtab) return KeyCode::Tab;
  for (const auto& [qt, code] : namedKeys) {
    if (qt == qtKey) return code;
  }
  return 0;
}

}  // namespace

int runtimeKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
  int code = baseCode(qtKey);
  if (code == 0) return 0;
  // Backtab implies Shift even if the modifiers lack it, and the single condition keeps Shift from
  // being added twice. With 256 for Shift, Key_Exclam and Shift give 49 + 256 = 305.
  if (modifiers & Qt::ShiftModifier || qtKey == Qt::Key_Backtab) code += KeyCode::Shift;
  if (modifiers & Qt::ControlModifier) code += KeyCode::Ctrl;
  if (modifiers & Qt::AltModifier) code += KeyCode::Alt;
  return code;
}

bool typesCharacter(int runtimeCode) {
  if (runtimeCode & (KeyCode::Ctrl | KeyCode::Alt)) return false;
  // Drops Shift, so that "1" and "!" are judged alike. In the Windows numbering 186 to 192 are
  // punctuation keys, among them the 188 to 191 listed above.
  int base = runtimeCode & 0xFF;
  return (base >= '0' && base <= '9') || (base >= 'A' && base <= 'Z') || base == KeyCode::Space ||
         base == KeyCode::Quote || (base >= 186 && base <= 192);
}

}  // namespace kv::desktop
