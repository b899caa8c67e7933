// The payment method of a receipt as every printout reads it, and the card
// number as printouts show it.
#include <gtest/gtest.h>

#include "receivables/ReceiptPaymentMethod.h"

namespace kv {
namespace {

// Expected answers of the two predicates for one check number. Both flags false means an ordinary
// check number.
struct CheckNumberCase {
  const char* checkNumber;
  bool card;
  bool cash;
};

// Case and blanks on either side do not matter, but what follows the word does. "Card" may stand
// alone or be followed by a colon and digits, while "CARD7" and "Cardinal" are not cards. "CASH1"
// is likewise not cash.
TEST(ReceiptPaymentMethodTest, TellsCardCashAndChecksApart) {
  const CheckNumberCase cases[] = {
      {"Card", true, false},           {"CARD", true, false},
      {"card           ", true, false}, {"  Card", true, false},
      {"Card: *1111", true, false},    {"CARD:*4242", true, false},
      {"CARD7", false, false},         {"Cardinal", false, false},
      {"Car", false, false},           {"", false, false},
      {"CASH", false, true},           {"cash   ", false, true},
      {"Cash", false, true},           {"CASH1", false, false},
      {"1001", false, false},          {"998", false, false},
  };
  for (const auto& c : cases) {
    // The quotes make leading and trailing blanks visible when a case fails.
    EXPECT_EQ(IsCardCheckNumber(c.checkNumber), c.card) << '"' << c.checkNumber << '"';
    EXPECT_EQ(IsCashCheckNumber(c.checkNumber), c.cash) << '"' << c.checkNumber << '"';
  }
}

// Trailing blanks are dropped before the last four are taken. "AMEX", " AMEX" and "am" get the
// 4-6-5 grouping, and a number shorter than four digits prints unpadded.
TEST(ReceiptPaymentMethodTest, PrintsOnlyTheLastFourOfACardNumber) {
  const struct {
    const char* type;
    const char* number;
    const char* printed;
  } cases[] = {
      {"VISA", "************4242", "xxxx-xxxx-xxxx-4242"},
      {"MC", "5555444433331111    ", "xxxx-xxxx-xxxx-1111"},
      {"AMEX", "***********0005", "xxxx-xxxxxx-x0005"},
      {"am", "*4242", "xxxx-xxxxxx-x4242"},
      {" AMEX", "4242", "xxxx-xxxxxx-x4242"},
      {"DISC", "42", "xxxx-xxxx-xxxx-42"},
      {"", "", "xxxx-xxxx-xxxx-"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PrintedCardNumber(c.type, c.number), c.printed) << c.type << ' ' << c.number;
}

}  // namespace
}  // namespace kv
