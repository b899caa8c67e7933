// The text a keyboard card reader types for a swipe, split into the card's
// fields as the card form takes them:
//  - ";" begins a gift card's track: the number runs to the first "=";
//  - "%B" begins track 1 of a bank card, "%B" number "^" SURNAME/GIVEN "^"
//    YYMM...: number, names and expiry, the brand by the number's first
//    digits;
//  - "%E" begins a track whose number is the 16 characters from the fifth
//    and whose expiry (YYMM) stands at the 22nd to 25th;
//  - any other text beginning with "%" is a swipe that is not split;
//  - anything else is a card number keyed by hand, taken as typed.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct CardTrack {
  enum class Kind { Keyed, GiftTrack, BankTrack, OtherBankTrack, Unsplit };
  Kind kind = Kind::Keyed;
  std::string number;
  std::string lastName;
  std::string firstName;
  std::string expirationMonth;
  std::string expirationYear;
  std::string cardType;  // "VISA", "M/C", "DCVR", "AMEX", "OTHR"; "PrePaid" for a gift card

  bool swiped() const { return kind != Kind::Keyed; }
  bool bankCard() const { return kind != Kind::Keyed && kind != Kind::GiftTrack; }
};

CardTrack ParseCardTrack(std::string_view text);

// Whether the reader failed to read the card: it types "%E?" or ";E?" in
// place of a track it could not read, a bank track without its two "^" or with no
// number, or a gift track with no number.
bool IsBadCardRead(std::string_view text);

// The brand of a bank card by its number's first digits.
std::string CardBrandOf(std::string_view number);

}  // namespace kv
