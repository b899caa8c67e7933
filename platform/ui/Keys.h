// Key codes as the runtime counts them, and their names in scripts.
//
// A key code is the Windows virtual-key code in the low byte plus 256 for
// Shift, 512 for Ctrl and 1024 for Alt: F2 is 113, F7 118, F10 121,
// Shift+Tab 265, Ctrl+' 734. Mouse buttons are codes of their own: the left
// button 1, the right button 2, Ctrl and the left button 513.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

namespace KeyCode {
constexpr int Shift = 256;
constexpr int Ctrl = 512;
constexpr int Alt = 1024;

constexpr int MouseLeft = 1;
constexpr int MouseRight = 2;
constexpr int MouseLeft2 = 5;  // a double click
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int ShiftKey = 16;
constexpr int Esc = 27;
constexpr int Space = 32;
constexpr int PgUp = 33;
constexpr int PgDn = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F3 = 114;
constexpr int F4 = 115;
constexpr int F5 = 116;
constexpr int F6 = 117;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F9 = 120;
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;
constexpr int Numpad0 = 96;  // the numeric keypad's digits are 96 to 105
constexpr int Semicolon = 186;
constexpr int Equals = 187;
constexpr int Comma = 188;
constexpr int Minus = 189;
constexpr int Period = 190;
constexpr int Slash = 191;
constexpr int Grave = 192;
constexpr int OpenBracket = 219;
constexpr int Backslash = 220;
constexpr int CloseBracket = 221;
constexpr int Quote = 222;  // the ' key

constexpr int ShiftTab = Shift + Tab;       // 265
constexpr int ShiftEnter = Shift + Enter;   // 269
constexpr int ShiftShift = Shift + ShiftKey;  // 272
constexpr int CtrlQuote = Ctrl + Quote;     // 734
constexpr int CtrlMouseLeft = Ctrl + MouseLeft;  // 513
}  // namespace KeyCode

// "F7", "Enter", "Ctrl+'", "Shift+Tab", "Alt+F4", "MouseRight", "Insert",
// "Shift+;", "/", "Num5" ...
// (letter case does not matter); nullopt for a name it does not know.
std::optional<int> ParseKeyName(std::string_view name);
// The character the key types on a US keyboard, Shift applied: Shift+5
// gives '%', 186 ';', a keypad digit its digit; nullopt for keys that type
// none (F2, Enter) and for Ctrl or Alt with a key.
std::optional<char> KeyCharacter(int code);
// The name ParseKeyName reads back: 734 gives "Ctrl+'".
std::string KeyName(int code);

}  // namespace kv
