// The keystrokes of a keyboard card reader rebuilt into the track: readers
// that press Shift for each capital, readers that hold it over several
// characters, keypad digits, lower case, blanks, and a track that never
// ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Keys.h"
#include "pointofsale/CardSwipeKeys.h"

namespace kv::testing {
namespace {

// The key that types `c` on a US keyboard (Shift included).
int keyOf(char c) {
  for (int code = 0; code < 2 * KeyCode::Shift; ++code) {
    const int base = code & 0xFF;
    if (base >= KeyCode::Numpad0 && base <= KeyCode::Numpad0 + 9) continue;
    if (KeyCharacter(code) == c) return code;
  }
  ADD_FAILURE() << "no key types '" << c << "'";
  return 0;
}

// How a reader that presses Shift alone before each shifted character
// types the text.
std::vector<int> pressingShiftFor(const std::string& text) {
  std::vector<int> keys;
  for (char c : text) {
    const int key = keyOf(c);
    if (key & KeyCode::Shift) keys.push_back(KeyCode::ShiftShift);
    keys.push_back(key);
  }
  return keys;
}

std::string read(CardSwipeKeys::Kind kind, const std::vector<int>& keys, bool endWithEnter = true) {
  CardSwipeKeys swipe(kind);
  for (int key : keys) {
    if (swipe.take(key)) return "ended early: " + swipe.text();
  }
  if (endWithEnter) EXPECT_TRUE(swipe.take(KeyCode::Enter));
  return swipe.text();
}

TEST(CardSwipeKeys, APercentOrASemicolonBeginsASwipe) {
  EXPECT_EQ(CardSwipeKeys::BegunBy(KeyCode::Shift + '5'), CardSwipeKeys::Kind::Credit);
  EXPECT_EQ(CardSwipeKeys::BegunBy(KeyCode::Semicolon), CardSwipeKeys::Kind::Gift);
  for (int other : {int('5'), KeyCode::Shift + KeyCode::Semicolon, int('B'), KeyCode::Enter, KeyCode::F5}) {
    EXPECT_EQ(CardSwipeKeys::BegunBy(other), std::nullopt) << other;
  }
}

// What comes after the "%" or ";" that began the swipe, and the track the
// window hands the card form.
TEST(CardSwipeKeys, TheKeystrokesGiveBackTheTrack) {
  using Kind = CardSwipeKeys::Kind;
  const int S = KeyCode::Shift;
  const int Shift = KeyCode::ShiftShift;
  struct Case {
    const char* name;
    Kind kind;
    std::vector<int> keys;
    const char* track;
  };
  const std::string both = "B4111111111111111^DOE/JOHN^2512101000000000?;4111111111111111=2512101000000?";
  const std::vector<Case> cases{
      {"both tracks, Shift pressed for each capital", Kind::Credit, pressingShiftFor(both), nullptr},
      {"track 2 of a gift card", Kind::Gift, pressingShiftFor("6006491234567890=4912101?"),
       ";6006491234567890=4912101?"},
      // A reader holding Shift from the "%": its "B" and the "$" and "!" of
      // the held digits are the keys under them; a Shift pressed before the
      // "^" enters the name, whose "?" is the "/" under it; the "^" after
      // the name leaves it, and the held "@%" are 2 and 5.
      {"Shift held over several characters", Kind::Credit,
       {S + 'B', S + '4', S + '1', Shift, S + '6', S + 'D', S + 'O', S + 'E', S + KeyCode::Slash, S + 'J', S + '6',
        S + '2', S + '5', S + '1', S + '2', Shift, S + KeyCode::Slash},
       "%B41^DOE/J^2512?"},
      {"an unshifted caret outside the name is a 6", Kind::Credit, {'B', '4', S + '6', '1'}, "%B461"},
      {"keypad digits", Kind::Credit,
       {'B', KeyCode::Numpad0 + 4, KeyCode::Numpad0 + 1, Shift, S + '6', 'X', S + '6', KeyCode::Numpad0 + 2},
       "%B41^X^2"},
      // Letter keys without Shift type lower case.
      {"lower case and held-back blanks", Kind::Credit,
       {'B', '4', Shift, S + '6', 'D', 'O', 'E', KeyCode::Space, KeyCode::Space, 'J', S + '6', '2', KeyCode::Space,
        KeyCode::Space},
       "%B4^DOE  J^2"},
      {"a reader's failed read", Kind::Credit, pressingShiftFor("E?;E?"), "%E?;E?"},
      {"a bank track of another form", Kind::Credit, pressingShiftFor("E??3714"), "%E??3714"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = c.track != nullptr ? c.track : "%" + both;
    EXPECT_EQ(read(c.kind, c.keys), expected);
  }
}

TEST(CardSwipeKeys, ATrackEndsAtShiftEnterOrAfterTheMostKeystrokes) {
  CardSwipeKeys ended(CardSwipeKeys::Kind::Credit);
  ended.take('B');
  EXPECT_TRUE(ended.take(KeyCode::ShiftEnter));
  EXPECT_EQ(ended.text(), "%B");

  CardSwipeKeys endless(CardSwipeKeys::Kind::Credit);
  int taken = 0;
  while (!endless.take('7') && taken < 500) ++taken;
  EXPECT_EQ(taken + 1, CardSwipeKeys::MostKeystrokes);
  EXPECT_EQ(endless.text(), "%" + std::string(CardSwipeKeys::MostKeystrokes, '7'));
}

}  // namespace
}  // namespace kv::testing
