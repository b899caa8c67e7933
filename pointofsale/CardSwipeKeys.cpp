#include "pointofsale/CardSwipeKeys.h"

#include <cctype>
#include <string_view>

#include "platform/ui/Keys.h"

namespace kv {

namespace {

// The keys under the shifted characters a reader's held Shift gives.
constexpr std::string_view HeldShift = "!#$&()*+:?@";
constexpr std::string_view KeyUnder = "13478908;/2";

}  // namespace

std::optional<CardSwipeKeys::Kind> CardSwipeKeys::BegunBy(int keyCode) {
  const std::optional<char> typed = KeyCharacter(keyCode);
  if (typed == '%') return Kind::Credit;
  if (typed == ';') return Kind::Gift;
  return std::nullopt;
}

// The key that began the swipe is the track's first character: a bank
// card's "%" stays with every kind of bank track, not only "%B".
CardSwipeKeys::CardSwipeKeys(Kind kind) : kind_(kind), text_(kind == Kind::Gift ? ";" : "%") {}

bool CardSwipeKeys::take(int keyCode) {
  if (keyCode == KeyCode::Enter || keyCode == KeyCode::ShiftEnter) return true;
  ++keystrokes_;
  const int base = keyCode & 0xFF;
  if (base == KeyCode::ShiftKey) {
    shiftNext_ = true;
  } else if (const std::optional<char> typed = KeyCharacter(keyCode)) {
    const bool keypad = base >= KeyCode::Numpad0 && base <= KeyCode::Numpad0 + 9;
    const bool shifted = shiftNext_ || keypad;
    shiftNext_ = false;
    if (first_ && (*typed == 'B' || *typed == 'b')) {
      // A bank card's track, whether the reader shifted its "B" or not.
      text_ = "%";
      inAccount_ = true;
      store('B');
    } else if (shifted) {
      if (*typed == '^' && inAccount_ && !inName_) inName_ = true;
      store(*typed);
    } else {
      store(unshifted(*typed));
    }
    first_ = false;
  }
  return keystrokes_ >= MostKeystrokes;
}

char CardSwipeKeys::unshifted(char typed) {
  if (typed == '%') return first_ ? '%' : '5';
  if (typed == '^') {
    if (!inName_) return '6';
    inName_ = false;
    return '^';
  }
  if (const std::size_t at = HeldShift.find(typed); at != std::string_view::npos) return KeyUnder[at];
  return static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
}

void CardSwipeKeys::store(char c) {
  if (c == ' ') {
    ++heldBlanks_;
    return;
  }
  text_.append(static_cast<std::size_t>(heldBlanks_), ' ');
  heldBlanks_ = 0;
  text_ += c;
}

}  // namespace kv
