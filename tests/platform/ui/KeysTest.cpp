/*
 * Checks the translation between key names, key codes and typed characters. Names are parsed to
 * codes, codes are written back as names, and codes are turned into the character they type, if
 * there is one. Malformed names must give no code at all.
 */
#include <gtest/gtest.h>

#include "platform/ui/Keys.h"

namespace kv {
namespace {

struct KeyCase {
  const char* name;
  int code;
};

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

// The codes are the runtime's: procedures compare KEYCODE() with them.
TEST_P(KeyNames, ReadAndWrittenBack) {
  const KeyCase& c = GetParam();
  ASSERT_EQ(ParseKeyName(c.name), c.code) << c.name;
  // The codes are compared, not the spellings, because a name such as "esc" need not be written
  // back as it was read.
  EXPECT_EQ(ParseKeyName(KeyName(c.code)), c.code) << KeyName(c.code);
}

// Modifiers are added to the key's own code: Shift 256, Ctrl 512, Alt 1024. Ctrl+Shift+A is thus
// 512 + 256 + 65 = 833, and case in the name does not matter.
INSTANTIATE_TEST_SUITE_P(Codes, KeyNames,
                         ::testing::Values(KeyCase{"F2", 113}, KeyCase{"F7", 118}, KeyCase{"F10", 121},
                                           KeyCase{"Shift+Tab", 265}, KeyCase{"Ctrl+'", 734},
                                           KeyCase{"Enter", 13}, KeyCase{"esc", 27}, KeyCase{"Insert", 45},
                                           KeyCase{"MouseRight", 2}, KeyCase{"Ctrl+MouseLeft", 513},
                                           KeyCase{"Alt+F4", 1024 + 115}, KeyCase{"ctrl+shift+a", 512 + 256 + 65},
                                           KeyCase{"Shift+Enter", 269}, KeyCase{";", 186},
                                           KeyCase{"Shift+/", 256 + 191}, KeyCase{"=", 187},
                                           KeyCase{"Num7", 103}, KeyCase{"Shift+5", 256 + 53}));

// What a card reader types, key by key, on a US keyboard.
TEST(KeyNames, KeysTypeTheirCharacters) {
  struct Case {
    const char* name;
    // Empty for keys that type nothing, such as Enter, F2, Shift alone or a Ctrl combination.
    std::optional<char> typed;
  };
  for (const Case& c : {Case{"B", 'b'}, Case{"Shift+B", 'B'}, Case{"Shift+5", '%'}, Case{"Shift+6", '^'},
                        Case{"5", '5'}, Case{";", ';'}, Case{"Shift+;", ':'}, Case{"=", '='}, Case{"Shift+=", '+'},
                        Case{"/", '/'}, Case{"Shift+/", '?'}, Case{"Num3", '3'}, Case{"Space", ' '},
                        Case{"Shift+0", ')'}, Case{"'", '\''}, Case{"Enter", std::nullopt},
                        Case{"Ctrl+B", std::nullopt}, Case{"F2", std::nullopt}, Case{"Shift", std::nullopt}}) {
    // The parsed code is dereferenced unchecked, so a name added to this list must be one that
    // parses.
    EXPECT_EQ(KeyCharacter(*ParseKeyName(c.name)), c.typed) << c.name;
  }
}

TEST(KeyNames, UnknownNamesAreRefused) {
  // The refused names include a modifier with no key after it, an unknown modifier and two letters
  // run together.
  for (const char* name : {"", "F13", "Hyper+A", "Ctrl+", "Ctrl+Bogus", "AB"}) {
    EXPECT_EQ(ParseKeyName(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace kv
