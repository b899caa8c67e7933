#include "platform/qt/KeyCodes.h"

#include <array>
#include <utility>

#include "platform/ui/Keys.h"

namespace kv::desktop {

namespace {

constexpr std::array<std::pair<int, int>, 22> namedKeys{{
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
}};

int baseCode(int qtKey) {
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
  if (modifiers & Qt::ShiftModifier || qtKey == Qt::Key_Backtab) code += KeyCode::Shift;
  if (modifiers & Qt::ControlModifier) code += KeyCode::Ctrl;
  if (modifiers & Qt::AltModifier) code += KeyCode::Alt;
  return code;
}

bool typesCharacter(int runtimeCode) {
  if (runtimeCode & (KeyCode::Ctrl | KeyCode::Alt)) return false;
  int base = runtimeCode & 0xFF;
  return (base >= '0' && base <= '9') || (base >= 'A' && base <= 'Z') || base == KeyCode::Space ||
         base == KeyCode::Quote || (base >= 186 && base <= 192);
}

}  // namespace kv::desktop
