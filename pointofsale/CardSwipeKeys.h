// The keystrokes of a keyboard card reader's swipe, read by the tender
// window itself and rebuilt into the track text the card form splits.
//
// A reader holds Shift over several characters or presses it for one, so
// the character a key gives is not always the one on the card: a Shift
// pressed alone (or a digit of the numeric keypad) marks the next character
// as shifted, and it is kept as typed; any other character is read as the
// key under it ("!" as "1", "?" as "/", "+" as "=") and in upper case. A "^"
// enters the holder's name after the account number and leaves it after
// the name; elsewhere an unshifted "^" is the "6" under it. A "B" as the
// first character begins a bank card's account number. The "%" or ";"
// that began the swipe is the track's first character. Blanks are kept
// only when something follows them.
#pragma once

#include <optional>
#include <string>

namespace kv {

class CardSwipeKeys {
public:
  enum class Kind { Credit = 1, Gift = 2 };  // CardSwipeWaiting's values
  static constexpr int MostKeystrokes = 102;

  // The swipe a key begins: "%" a credit card's, ";" a gift card's.
  static std::optional<Kind> BegunBy(int keyCode);

  explicit CardSwipeKeys(Kind kind);

  // Takes one keystroke; true once the track has ended (Enter or
  // Shift+Enter, or the most keystrokes a track takes).
  bool take(int keyCode);

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }

private:
  void store(char c);
  char unshifted(char typed);

  Kind kind_;
  std::string text_;
  int keystrokes_ = 0;
  int heldBlanks_ = 0;
  bool first_ = true;
  bool shiftNext_ = false;
  bool inAccount_ = false;
  bool inName_ = false;
};

}  // namespace kv
