/*
 * A Value made from a decimal, an integer, a double or text is shown, converted, tested for truth
 * and compared here. Most tests walk a table and name the row with SCOPED_TRACE, so a failure
 * tells which value it came from. Expected decimals are built from text by money, which keeps
 * binary rounding out of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/runtime/Value.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// Doubles are shown without binary noise and without an exponent: 0.1 + 0.2 is slightly more than
// 0.3 in binary but shows as 0.3, and a third stops after 15 places.
TEST(Value, ShowsNumbersAsPlainTextWithoutTrailingZeroPlaces) {
  const std::pair<Value, const char*> cases[] = {
      {Value(money("12.50")), "12.5"},
      {Value(money("-3.000")), "-3"},
      {Value(money("0.00")), "0"},
      {Value(-3), "-3"},
      {Value(0.1), "0.1"},
      {Value(0.1 + 0.2), "0.3"},
      {Value(1.0 / 3), "0.333333333333333"},
      {Value(1e20), "100000000000000000000"},
      {Value(-2.5e-5), "-0.000025"},
      {Value(1234567.891), "1234567.891"},
      {Value(0.0), "0"},
      {Value("  text  "), "  text  "},
  };
  for (const auto& [value, shown] : cases) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(value.toString(), shown);
  }
}

// Reading skips leading blanks and stops at the first character that does not fit, so "1e5" gives
// 1 and "1.2.3" gives 1.2. Text with no number at its start gives 0, not an error.
TEST(Value, ReadsTextForTheNumberItStartsWith) {
  const std::pair<const char*, const char*> cases[] = {
      {"12abc", "12"},
      {"", "0"},
      {"abc", "0"},
      {"  -1.5xyz", "-1.5"},
      {".5", "0.5"},
      {"1e5", "1"},
      {"1.2.3", "1.2"},
      {"-", "0"},
      {"+7 apples", "7"},
      {"1,000", "1"},
  };
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Value(text).toDecimal(), money(number));
  }
  EXPECT_THROW(Value("12345678901234567890123456789012").toDecimal(), DecimalOverflow);
}

TEST(Value, ConvertsBetweenKinds) {
  EXPECT_EQ(Value(0.1).toDecimal(), money("0.1"));
  // The double nearest 2.675 lies just below it and would round to 2.67; 2.68 needs the conversion
  // to arrive at the decimal 2.675 first.
  EXPECT_EQ(Value(2.675).toDecimal().rounded(2), money("2.68"));
  EXPECT_EQ(Value(money("0.1")).toDouble(), 0.1);
  EXPECT_EQ(Value("2.5 hours").toDouble(), 2.5);
  EXPECT_EQ(Value("12.9").toInt64(), 12);
  // The fraction is cut toward zero, so -12.9 gives -12 and not -13.
  EXPECT_EQ(Value(-12.9).toInt64(), -12);
  EXPECT_EQ(Value(money("-7.99")).toInt64(), -7);
  // An int64 ends near 9.22e18; a value past it throws instead of wrapping.
  EXPECT_THROW(Value(1e19).toInt64(), DecimalOverflow);
  EXPECT_THROW(Value(std::nan("")).toInt64(), DecimalOverflow);
}

// Text is judged by blankness, not by its number: "0" is true while the number 0 is false.
TEST(Value, IsTrueForNonZeroNumbersAndNonBlankText) {
  const std::pair<Value, bool> cases[] = {
      {Value(""), false},      {Value("   "), false},     {Value(" a"), true},     {Value("0"), true},
      {Value(0), false},       {Value(money("0.00")), false},  {Value(money("-0.01")), true}, {Value(0.0), false},
      {Value(0.5), true},
  };
  for (const auto& [value, truth] : cases) {
    SCOPED_TRACE(value.toString());
    EXPECT_EQ(value.isTrue(), truth);
  }
}

struct CompareCase {
  Value a;
  Value b;
  int expected;
};

// Equality does not carry over between kinds: "" and "abc" both equal the number 0, yet differ as
// texts.
TEST(Value, ComparesTextAsBlankPaddedAndNumbersByValue) {
  const CompareCase cases[] = {
      {"abc", "abc  ", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"B", "a", -1},       // byte order
      {"10", "9", -1},      // two texts: text order
      {Value(10), "9", 1},  // a number on one side: numeric order
      {"9", Value(10), -1},
      {Value(money("1.50")), "1.5", 0},
      {Value(money("1.50")), Value(money("1.5")), 0},
      {Value(money("-2")), Value(money("-1.5")), -1},
      {"", Value(0), 0},
      {"abc", Value(0), 0},
      {Value(2), Value(0.5), 1},
      {Value(0.25), Value(money("0.25")), 0},
      {Value(-1.5), "-1.5", 0},
      {Value(1e40), Value(1), 1},  // a REAL past any decimal still compares
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.toString() + " vs " + c.b.toString());
    EXPECT_EQ(Value::compare(c.a, c.b), c.expected);
    // Swapping the sides must flip the sign exactly, so results are -1, 0 or 1.
    EXPECT_EQ(Value::compare(c.b, c.a), -c.expected);
  }
}

}  // namespace
}  // namespace kv
