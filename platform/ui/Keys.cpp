/*
 * Translates between key names such as "Ctrl+Shift+X", numeric key codes and the characters that
 * keys type. A code is a key number in the low byte plus modifier bits, and the functions here put
 * it together or take it apart on that footing. Parsing strips the modifiers from the left and
 * looks up what remains; naming a code uses the same table in the other direction.
 */
#include "platform/ui/Keys.h"

#include <array>
#include <utility>

#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// Several names may share a code. Parsing accepts each of them, but KeyName returns the first in
// the table, so "Esc" must stay ahead of "Escape" and "PgUp" ahead of "PageUp" to remain the names
// shown.
struct NamedKey {
  std::string_view name;
  int code;
};

// Names of the keys without modifiers. Letters and digits are their own
// virtual-key codes ('A' 65, '0' 48) and are handled apart.
constexpr std::array<NamedKey, 56> namedKeys{{
    {"MouseLeft", KeyCode::MouseLeft}, {"MouseRight", KeyCode::MouseRight}, {"MouseLeft2", KeyCode::MouseLeft2},
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},           {"Enter", KeyCode::Enter},
    {"Esc", KeyCode::Esc},             {"Space", KeyCode::Space},       {"PgUp", KeyCode::PgUp},
    {"PgDn", KeyCode::PgDn},           {"End", KeyCode::End},           {"Home", KeyCode::Home},
    {"Left", KeyCode::Left},           {"Up", KeyCode::Up},             {"Right", KeyCode::Right},
    {"Down", KeyCode::Down},           {"Insert", KeyCode::Insert},     {"Delete", KeyCode::Delete},
    {"F1", KeyCode::F1},               {"F2", KeyCode::F2},             {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},               {"F5", KeyCode::F5},             {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},               {"F8", KeyCode::F8},             {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},             {"F11", KeyCode::F11},           {"F12", KeyCode::F12},
    {"'", KeyCode::Quote},             {"Shift", KeyCode::ShiftKey},    {"Escape", KeyCode::Esc},
    {"Return", KeyCode::Enter},        {"PageUp", KeyCode::PgUp},       {"PageDown", KeyCode::PgDn},
    {";", KeyCode::Semicolon},         {"=", KeyCode::Equals},          {",", KeyCode::Comma},
    {"-", KeyCode::Minus},             {".", KeyCode::Period},          {"/", KeyCode::Slash},
    {"`", KeyCode::Grave},             {"[", KeyCode::OpenBracket},     {"\\", KeyCode::Backslash},
    {"]", KeyCode::CloseBracket},      {"Num0", KeyCode::Numpad0},      {"Num1", KeyCode::Numpad0 + 1},
    {"Num2", KeyCode::Numpad0 + 2},    {"Num3", KeyCode::Numpad0 + 3},  {"Num4", KeyCode::Numpad0 + 4},
    {"Num5", KeyCode::Numpad0 + 5},    {"Num6", KeyCode::Numpad0 + 6},  {"Num7", KeyCode::Numpad0 + 7},
    {"Num8", KeyCode::Numpad0 + 8},    {"Num9", KeyCode::Numpad0 + 9},
}};

// The characters of the punctuation keys of a US keyboard, without and
// with Shift.
struct PunctuationKey {
  int code;
  char plain;
  char shifted;
};
constexpr std::array<PunctuationKey, 11> punctuationKeys{{
    {KeyCode::Semicolon, ';', ':'},   {KeyCode::Equals, '=', '+'},      {KeyCode::Comma, ',', '<'},
    {KeyCode::Minus, '-', '_'},       {KeyCode::Period, '.', '>'},      {KeyCode::Slash, '/', '?'},
    {KeyCode::Grave, '`', '~'},       {KeyCode::OpenBracket, '[', '{'}, {KeyCode::Backslash, '\\', '|'},
    {KeyCode::CloseBracket, ']', '}'}, {KeyCode::Quote, '\'', '"'},
}};

// The table is tried before the single characters. "a" is not in it, so it becomes "A" and gives
// 65; a longer name that is not in the table gives nothing.
std::optional<int> baseKey(std::string_view name) {
  std::string upper = UPPER(name);
  for (const NamedKey& k : namedKeys) {
    if (UPPER(k.name) == upper) return k.code;
  }
  if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'Z') || (upper[0] >= '0' && upper[0] <= '9'))) {
    return static_cast<unsigned char>(upper[0]);
  }
  return std::nullopt;
}

// Splits "Ctrl+Shift+X" into its modifier sum and the last part; the key
// "Ctrl++" is not a key of this system, so a plain split on '+' will do.
std::optional<std::pair<int, std::string_view>> splitModifiers(std::string_view name) {
  int modifiers = 0;
  while (true) {
    std::size_t plus = name.find('+');
    // A '+' at the very end does not separate anything. "Ctrl+" therefore stays whole as the last
    // part, and baseKey then finds no such key.
    if (plus == std::string_view::npos || plus + 1 == name.size()) break;
    std::string word = UPPER(name.substr(0, plus));
    // The bits are joined with OR, so "Ctrl+Ctrl+X" means the same as "Ctrl+X". Any other word
    // before a '+' makes the whole name invalid.
    if (word == "SHIFT") modifiers |= KeyCode::Shift;
    else if (word == "CTRL") modifiers |= KeyCode::Ctrl;
    else if (word == "ALT") modifiers |= KeyCode::Alt;
    else return std::nullopt;
    name.remove_prefix(plus + 1);
  }
  // The second part is a view into the caller's text and is valid only as long as that text.
  return std::make_pair(modifiers, name);
}

}  // namespace

std::optional<int> ParseKeyName(std::string_view name) {
  auto split = splitModifiers(name);
  if (!split) return std::nullopt;
  auto base = baseKey(split->second);
  if (!base) return std::nullopt;
  return split->first + *base;
}

// Gives the character as typed on a US keyboard, or nothing for keys that type none, such as the
// function keys.
std::optional<char> KeyCharacter(int code) {
  // With Ctrl or Alt held a key is a command, so it has no character even if Shift is held too.
  if (code & (KeyCode::Ctrl | KeyCode::Alt)) return std::nullopt;
  const bool shift = (code & KeyCode::Shift) != 0;
  const int base = code & 0xFF;
  // Letter codes are those of the capitals: 65 without Shift becomes 65 - 65 + 97, which is 'a'.
  if (base >= 'A' && base <= 'Z') return static_cast<char>(shift ? base : base - 'A' + 'a');
  // The string is indexed by the digit, so it starts with the character above 0: Shift+4 takes
  // index 4, '$'.
  if (base >= '0' && base <= '9') return shift ? ")!@#$%^&*("[base - '0'] : static_cast<char>(base);
  // Shift makes no difference to the digits of the number pad.
  if (base >= KeyCode::Numpad0 && base <= KeyCode::Numpad0 + 9) return static_cast<char>('0' + base - KeyCode::Numpad0);
  if (base == KeyCode::Space) return ' ';
  for (const PunctuationKey& key : punctuationKeys) {
    if (key.code == base) return shift ? key.shifted : key.plain;
  }
  return std::nullopt;
}

// Modifiers come out in a fixed order, whatever order they were typed in: the code parsed from
// "Shift+Ctrl+X" is named "Ctrl+Shift+X".
std::string KeyName(int code) {
  std::string name;
  if (code & KeyCode::Ctrl) name += "Ctrl+";
  if (code & KeyCode::Alt) name += "Alt+";
  if (code & KeyCode::Shift) name += "Shift+";
  int base = code & 0xFF;
  for (const NamedKey& k : namedKeys) {
    if (k.code == base) return name + std::string(k.name);
  }
  if ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9')) return name + static_cast<char>(base);
  // A key without a name still gets a distinct text, but ParseKeyName does not read this form
  // back.
  return name + "Key" + std::to_string(base);
}

}  // namespace kv
