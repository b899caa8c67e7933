// The texts a keyboard card reader types, split into the card's fields:
// both tracks of a bank card, track 1 alone, track 2 alone (a gift card's
// track), the other bank track, a keyed number, and reads that failed.
#include <gtest/gtest.h>

#include <vector>

#include "cards/CardTrack.h"

namespace kv {
namespace {

TEST(CardTrack, EachTrackTextGivesTheCardsFields) {
  using Kind = CardTrack::Kind;
  struct Case {
    const char* text;
    Kind kind;
    const char* number;
    const char* lastName;
    const char* firstName;
    const char* month;
    const char* year;
    const char* cardType;
  };
  const std::vector<Case> cases{
      {"%B4111111111111111^DOE/JOHN^2512101000000000?;4111111111111111=2512101000000?", Kind::BankTrack,
       "4111111111111111", "DOE", "JOHN", "12", "25", "VISA"},
      {"%B5454545454545454^MARTINEZ/ ANA MARIA^27031010000?", Kind::BankTrack, "5454545454545454", "MARTINEZ",
       "ANA MARIA", "03", "27", "M/C"},
      {"%B6011000990139424^LEE/SAM^2809?", Kind::BankTrack, "6011000990139424", "LEE", "SAM", "09", "28", "DCVR"},
      {"%B3714496353984310^CHEN^2611?", Kind::BankTrack, "3714496353984310", "CHEN", "", "11", "26", "OTHR"},
      {";6006491234567890=4912101?", Kind::GiftTrack, "6006491234567890", "", "", "", "", "PrePaid"},
      {";4111111111111111=2512101000000?", Kind::GiftTrack, "4111111111111111", "", "", "", "", "PrePaid"},
      {"%E??371449635398431?^2512", Kind::OtherBankTrack, "371449635398431?", "", "", "12", "25", "AMEX"},
      {"%A123", Kind::Unsplit, "%A123", "", "", "", "", ""},
      {"4111111111111111", Kind::Keyed, "4111111111111111", "", "", "", "", ""},
      {"", Kind::Keyed, "", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CardTrack track = ParseCardTrack(c.text);
    EXPECT_EQ(track.kind, c.kind);
    EXPECT_EQ(track.number, c.number);
    EXPECT_EQ(track.lastName, c.lastName);
    EXPECT_EQ(track.firstName, c.firstName);
    EXPECT_EQ(track.expirationMonth, c.month);
    EXPECT_EQ(track.expirationYear, c.year);
    EXPECT_EQ(track.cardType, c.cardType);
  }
}

// A reader that could not read a track types "E?" in its place; a bank
// track cut short has no name and expiry to split.
TEST(CardTrack, AReadThatFailedIsToldApartFromACard) {
  for (const char* bad : {"%E?", "%E?;E?", ";E?", "%B4111111111111111", "%B4111111111111111^DOE/JOHN", "%B^DOE^2512",
                          ";=4912?"}) {
    EXPECT_TRUE(IsBadCardRead(bad)) << bad;
  }
  for (const char* good : {"%B4111111111111111^DOE/JOHN^2512?", ";6006491234567890=4912?", ";6006491234567890",
                           "4111111111111111", "%E??371449635398431?^2512"}) {
    EXPECT_FALSE(IsBadCardRead(good)) << good;
  }
}

}  // namespace
}  // namespace kv
