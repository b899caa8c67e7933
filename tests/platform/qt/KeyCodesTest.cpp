/*
 * Checks two functions on the runtime's integer key codes: runtimeKeyCode, which makes one from a
 * Qt key and its modifiers, and typesCharacter, which tells whether such a code types a character.
 */
#include <gtest/gtest.h>

#include "platform/qt/KeyCodes.h"
#include "platform/ui/Keys.h"

namespace kv::desktop {
namespace {

struct KeyCase {
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  int code;
};

TEST(KeyCodes, QtKeysBecomeTheRuntimesCodes) {
  // The keypad modifier leaves no trace: keypad Enter must give the same code as a plain Return.
  const KeyCase cases[] = {
      {Qt::Key_F7, Qt::NoModifier, KeyCode::F7},
      {Qt::Key_F10, Qt::NoModifier, KeyCode::F10},
      {Qt::Key_Tab, Qt::NoModifier, KeyCode::Tab},
      // Shift+Tab comes from Qt as its own key, with or without Shift held.
      {Qt::Key_Backtab, Qt::ShiftModifier, KeyCode::ShiftTab},
      {Qt::Key_Backtab, Qt::NoModifier, KeyCode::ShiftTab},
      {Qt::Key_Return, Qt::NoModifier, KeyCode::Enter},
      {Qt::Key_Enter, Qt::KeypadModifier, KeyCode::Enter},
      {Qt::Key_Return, Qt::ShiftModifier, KeyCode::ShiftEnter},
      {Qt::Key_Apostrophe, Qt::ControlModifier, KeyCode::CtrlQuote},
      {Qt::Key_A, Qt::NoModifier, 'A'},
      {Qt::Key_I, Qt::AltModifier, KeyCode::Alt + 'I'},
      {Qt::Key_7, Qt::NoModifier, '7'},
      {Qt::Key_Down, Qt::NoModifier, KeyCode::Down},
      {Qt::Key_Shift, Qt::ShiftModifier, KeyCode::ShiftShift},
      // A card reader's track: shifted characters are the keys under them.
      {Qt::Key_Percent, Qt::ShiftModifier, KeyCode::Shift + '5'},
      {Qt::Key_AsciiCircum, Qt::ShiftModifier, KeyCode::Shift + '6'},
      {Qt::Key_Question, Qt::ShiftModifier, KeyCode::Shift + KeyCode::Slash},
      {Qt::Key_Semicolon, Qt::NoModifier, KeyCode::Semicolon},
      {Qt::Key_Equal, Qt::NoModifier, KeyCode::Equals},
      {Qt::Key_Slash, Qt::NoModifier, KeyCode::Slash},
  };
  for (const KeyCase& c : cases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the Qt key in the
    // message helps find the row.
    EXPECT_EQ(runtimeKeyCode(c.qtKey, c.modifiers), c.code) << "Qt key " << c.qtKey;
  }
}

TEST(KeyCodes, OnlyPlainCharactersType) {
  EXPECT_TRUE(typesCharacter('A'));
  // Shift keeps a letter typing, while Ctrl on the same letter below stops it, so the modifier
  // part of the code counts as well as the base key.
  EXPECT_TRUE(typesCharacter(KeyCode::Shift + 'A'));
  EXPECT_TRUE(typesCharacter(KeyCode::Space));
  EXPECT_FALSE(typesCharacter(KeyCode::Ctrl + 'A'));
  EXPECT_FALSE(typesCharacter(KeyCode::F2));
  EXPECT_FALSE(typesCharacter(KeyCode::Enter));
}

}  // namespace
}  // namespace kv::desktop
