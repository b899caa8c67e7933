/*
 * Checks Decimal, an exact number of up to 31 digits that carries its own count of places, and
 * DECIMAL, a field that rounds to declared places when assigned. Values start as text through
 * money and results are mostly compared as text, because toString shows the scale as well: "0.500"
 * and "0.5" are equal in value but not as results. One rule runs through the arithmetic: places
 * may be rounded away to fit 31 digits, but a whole part that does not fit throws DecimalOverflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/Decimal.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// The largest whole number that fits; adding 1 needs a 32nd digit.
const char* const ThirtyOneNines = "9999999999999999999999999999999";

struct RoundCase {
  const char* value;
  int places;
  const char* rounded;
  const char* truncated;
};

// A negative count of places works to the left of the point, so 1250 to -2 places rounds to 1300.
// Asking for more places than the value has pads with zeros: 12.3 becomes 12.300. 1.005 is an
// exact tie here and goes to 1.01, whereas the nearest double lies just below it. A result of zero
// loses its minus sign.
TEST(Decimal, RoundsHalfAwayFromZeroAndTruncatesTowardZero) {
  const RoundCase cases[] = {
      {"2.5", 0, "3", "2"},
      {"-2.5", 0, "-3", "-2"},
      {"2.4999", 0, "2", "2"},
      {"-2.45", 1, "-2.5", "-2.4"},
      {"1.005", 2, "1.01", "1.00"},
      {"-1.005", 2, "-1.01", "-1.00"},
      {"9.995", 2, "10.00", "9.99"},
      {"-9.995", 2, "-10.00", "-9.99"},
      {"0.5", 0, "1", "0"},
      {"-0.4", 0, "0", "0"},
      {"12.3", 3, "12.300", "12.300"},
      {"1250", -2, "1300", "1200"},
      {"-1249", -2, "-1200", "-1200"},
      {"12.30", 2, "12.30", "12.30"},
      {"-0.07", 2, "-0.07", "-0.07"},
      {"0.00", 2, "0.00", "0.00"},
      {ThirtyOneNines, 0, ThirtyOneNines, ThirtyOneNines},
      {"0.000000000000000000000000000005", 29, "0.00000000000000000000000000001", "0.00000000000000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.places));
    EXPECT_EQ(money(c.value).rounded(c.places).toString(), c.rounded);
    EXPECT_EQ(money(c.value).truncated(c.places).toString(), c.truncated);
  }
}

// Asking for more places adds digits. Thirty-one nines with one place would need 32, and so would
// the second value with two places. Explicit rounding throws here, while the arithmetic operators
// give up places instead.
TEST(Decimal, RoundingPastThirtyOneDigitsThrows) {
  EXPECT_THROW(money(ThirtyOneNines).rounded(1), DecimalOverflow);
  EXPECT_THROW(money("999999999999999999999999999999.9").rounded(2), DecimalOverflow);
}

struct ArithmeticCase {
  const char* a;
  char op;
  const char* b;
  const char* result;
};

// Any sign other than the four listed is taken as the remainder, so a mistyped operator in a table
// would run as '%'.
Decimal apply(const Decimal& a, char op, const Decimal& b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case '/': return a / b;
    default: return a % b;
  }
}

// Sums and differences keep the larger number of places, so 1.50 + 2.5 is 4.00. Products add them:
// two places times one gives the three of 0.500. A remainder takes the sign of the left operand,
// so -7 % 3 is -1 and 7.5 % -2 is 1.5.
TEST(Decimal, ArithmeticIsExactAndKeepsItsScale) {
  const ArithmeticCase cases[] = {
      {"0.1", '+', "0.2", "0.3"},
      {"1.50", '+', "2.5", "4.00"},
      {"-5", '+', "3.25", "-1.75"},
      {"5", '+', "-5.00", "0.00"},
      {"0", '-', "0.01", "-0.01"},
      {"-1.1", '-', "-1.1", "0.0"},
      // Scales apart: at the edges of the 128-bit road and past them.
      {"12", '+', "-12.34", "-0.34"},
      {"999999999999999999", '+', "0.000000000001", "999999999999999999.000000000001"},
      {"-999999999999999999", '-', "0.000000000001", "-999999999999999999.000000000001"},
      {"1000000000000000000", '+', "0.01", "1000000000000000000.01"},
      {"1", '+', "0.0000000000001", "1.0000000000001"},
      {"1.25", '*', "0.4", "0.500"},
      {"-3", '*', "0.333", "-0.999"},
      {"-3", '*', "-0.5", "1.5"},
      {"123456789.123", '*', "-987654321.987654", "-121932631356049342.087487442"},
      // Places past 31 digits are rounded off, the whole part is kept.
      {"0.1234567890123456", '*', "0.1234567890123456", "0.015241578753238817268709213839"},
      {"1000000000000000000000000000000", '+', "0.4", "1000000000000000000000000000000"},
      {"1000000000000000000000000000000", '+', "0.5", "1000000000000000000000000000001"},
      {"-1000000000000000000000000000000", '-', "0.5", "-1000000000000000000000000000001"},
      // The rounding carries into a 32nd digit; a zero place is dropped.
      {"999999999999999999999999999999.9", '+', "0.05", "1000000000000000000000000000000"},
      {"7", '%', "3", "1"},
      {"-7", '%', "3", "-1"},
      {"7.5", '%', "-2", "1.5"},
      {"0.07", '%', "0.02", "0.01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
    EXPECT_EQ(apply(money(c.a), c.op, money(c.b)).toString(), c.result);
  }
}

// 10.00 / 4 shows 17 places, the two of 10.00 plus 15. A long whole part cuts that down: a
// quotient with 21 whole digits keeps 10 places, 31 digits in all. With 30 whole digits one place
// is left, so a quarter ending in .25 is rounded to .3, away from zero on both sides.
TEST(Decimal, DivisionKeepsFifteenPlacesBeyondTheOperandsAndRoundsHalfAway) {
  const ArithmeticCase cases[] = {
      {"1", '/', "3", "0.333333333333333"},
      {"2", '/', "3", "0.666666666666667"},
      {"-2", '/', "3", "-0.666666666666667"},
      {"2", '/', "-3", "-0.666666666666667"},
      {"10.00", '/', "4", "2.50000000000000000"},
      {"1", '/', "0.0003", "3333.3333333333333333333"},
      // The whole part leaves room for fewer places.
      {"1000000000000000000000", '/', "3", "333333333333333333333.3333333333"},
      {"1000000000000000000000000000001", '/', "4", "250000000000000000000000000000.3"},
      {"-1000000000000000000000000000001", '/', "4", "-250000000000000000000000000000.3"},
      {"0.000000000000000000000000000001", '/', "3", "0.000000000000000000000000000000"},
      // Division and remainder by zero give zero, as in the runtime.
      {"5", '/', "0", "0"},
      {"5", '%', "0.00", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
    EXPECT_EQ(apply(money(c.a), c.op, money(c.b)).toString(), c.result);
  }
}

// Rounding can cause the overflow too: thirty-one nines plus 0.5 is a tie that rounds up to a
// 32-digit number. In the product, 10^16 * 10^15 is 10^31, which also has 32 digits.
TEST(Decimal, ResultsPastThirtyOneWholeDigitsThrow) {
  const ArithmeticCase cases[] = {
      {ThirtyOneNines, '+', "1", ""},
      {"-9999999999999999999999999999999", '-', "1", ""},
      {ThirtyOneNines, '+', "0.5", ""},
      {"10000000000000000", '*', "1000000000000000", ""},
      {"1000000000000000000000000000000", '/', "0.1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
    EXPECT_THROW(apply(money(c.a), c.op, money(c.b)), DecimalOverflow);
  }
  // Stepping back from the limit still works. The next line builds a number straight from a
  // 32-digit mantissa, so the limit has to be checked there as well as in the operators.
  EXPECT_EQ((money(ThirtyOneNines) - money("1")).toString(), "9999999999999999999999999999998");
  EXPECT_THROW(Decimal::fromScaled(money(ThirtyOneNines).mantissa() * 10, 0), DecimalOverflow);
}

// A digit is needed on at least one side of the point, and a sign must touch the number. Spaces
// around the text are dropped, but a tab is not. In the long fraction the 31st place is a 5, so
// the 30 places kept end in 891 instead of 890.
TEST(Decimal, ParsesPlainNumbersOnly) {
  const std::pair<const char*, const char*> good[] = {
      {"123", "123"},
      {"-0.75", "-0.75"},
      {"1234.50", "1234.50"},
      {"+3", "3"},
      {".5", "0.5"},
      {"5.", "5"},
      {"  42  ", "42"},
      {"-0", "0"},
      {"007.10", "7.10"},
      {"9999999999999999999999999999999", "9999999999999999999999999999999"},
      // More places than 31 digits hold: rounded, not refused.
      {"0.1234567890123456789012345678905", "0.123456789012345678901234567891"},
      {"1.00000000000000000000000000000000000000000000009", "1.000000000000000000000000000000"},
      // The first digit past 31 decides the rounding.
      {"1234567890123456789012345678901.5", "1234567890123456789012345678902"},
  };
  for (const auto& [text, shown] : good) {
    SCOPED_TRACE(text);
    std::optional<Decimal> d = Decimal::parse(text);
    // Must stop the test on failure, since the next line reads the value inside the optional.
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->toString(), shown);
  }
  // The last text has 32 whole digits. Parsing reports that with an empty result, not with
  // DecimalOverflow.
  const char* const bad[] = {"", "   ", "-", ".", "+.", "1,000", "1e5", "12a", "1.2.3", "- 5", "+-1",
                             "0x10", "1 000", "\t1", "10000000000000000000000000000000"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Decimal::parse(text).has_value());
  }
}

// In the last row, writing both values with one place would take 32 digits for the first, so
// comparing must not fail the way rounding to that scale does.
TEST(Decimal, ComparesByValueNotByScale) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"1.50", "1.5", 0},
      {"0", "-0.00", 0},
      {"-1", "0.5", -1},
      {"-2", "-1.5", -1},
      {"10", "9.99", 1},
      {"0.000000000000000000000000000001", "0", 1},
      {ThirtyOneNines, "999999999999999999999999999999.9", 1},
  };
  for (const auto& [a, b, expected] : cases) {
    SCOPED_TRACE(std::string(a) + " vs " + b);
    auto order = money(a) <=> money(b);
    // The ordering can only be compared with 0, so it is turned into -1, 0 or 1 for the table.
    // Equality is checked separately and must agree with it.
    EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), expected);
    EXPECT_EQ(money(a) == money(b), expected == 0);
  }
}

// The fraction is dropped before the range is checked, so 9223372036854775807.99 still fits. The
// negative side reaches one further than the positive side.
TEST(Decimal, ConvertsToWholeNumbersTowardZero) {
  EXPECT_EQ(money("12.9").toInt64(), 12);
  EXPECT_EQ(money("-12.9").toInt64(), -12);
  EXPECT_EQ(money("-9223372036854775808").toInt64(), std::numeric_limits<long long>::min());
  EXPECT_EQ(money("9223372036854775807.99").toInt64(), std::numeric_limits<long long>::max());
  EXPECT_THROW(money("9223372036854775808").toInt64(), DecimalOverflow);
  EXPECT_THROW(money("-9223372036854775809").toInt64(), DecimalOverflow);
}

// Rounding starts from the 15-digit decimal form, not from the exact binary value, so 2.675 gives
// 2.68. 0.1 + 0.2 is slightly above 0.3 as a double and still reads as 0.30. For 1e30 the whole
// part takes all 31 digits, and the requested places are dropped without a throw.
TEST(Decimal, ReadsARealAtItsFifteenSignificantDigits) {
  const std::tuple<double, int, const char*> cases[] = {
      {2.675, 2, "2.68"},  // stored as 2.67499999..., written as 2.675
      {-2.675, 2, "-2.68"},
      {0.1 + 0.2, 2, "0.30"},
      {1.0, 2, "1.00"},
      {-0.0, 2, "0.00"},
      {1e20, 2, "100000000000000000000.00"},
      {1e-20, 2, "0.00"},
      {123456.785, 2, "123456.79"},
      {1e30, 5, "1000000000000000000000000000000"},  // no room left for places
  };
  for (const auto& [value, places, shown] : cases) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(Decimal::fromDouble(value, places).toString(), shown);
  }
  EXPECT_THROW(Decimal::fromDouble(1e40, 0), DecimalOverflow);
  EXPECT_THROW(Decimal::fromDouble(std::nan(""), 2), DecimalOverflow);
  EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity(), 2), DecimalOverflow);
  // Exact comparison is intended: the result must be the same double that the literal 0.1 gives.
  EXPECT_EQ(money("0.1").toDouble(), 0.1);
  EXPECT_EQ(money("-1234.5").toDouble(), -1234.5);
}

// Places count as digits even when they are leading zeros, so 0.05 has 2. normalized removes zeros
// after the point only, which leaves 100 as it is. toString with a count of places rounds as
// rounded does, so -0.005 shows as -0.01.
TEST(Decimal, CountsDigitsAndDropsTrailingZeroPlaces) {
  EXPECT_EQ(money("0").digits(), 1);
  EXPECT_EQ(money("0.05").digits(), 2);
  EXPECT_EQ(money("-123.45").digits(), 5);
  EXPECT_EQ(money("1.500").normalized().toString(), "1.5");
  EXPECT_EQ(money("-0.000").normalized().toString(), "0");
  EXPECT_EQ(money("100").normalized().toString(), "100");
  EXPECT_EQ(money("1234.5").toString(2), "1234.50");
  EXPECT_EQ(money("-0.005").toString(2), "-0.01");
}

// DECIMAL<5, 2> has five digits in all, two of them places, so it reaches from -999.99 to 999.99.
TEST(DecimalField, AssignmentRoundsToTheDeclaredPlaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.005", "1.01"},
      {"-1.005", "-1.01"},
      {"999.994", "999.99"},
      {"-999.99", "-999.99"},
      {"7", "7.00"},
  };
  for (const auto& [assigned, held] : cases) {
    SCOPED_TRACE(assigned);
    DECIMAL<5, 2> field = money(assigned);
    EXPECT_EQ(field.value().toString(), held);
    EXPECT_EQ(field.value().scale(), 2);
  }
}

TEST(DecimalField, AValueTooLargeThrowsAndLeavesTheFieldUnchanged) {
  DECIMAL<5, 2> field = money("12.34");
  const char* const tooLarge[] = {"999.995", "1000", "-1000.00", ThirtyOneNines};
  for (const char* text : tooLarge) {
    SCOPED_TRACE(text);
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // argument.
    EXPECT_FALSE((DECIMAL<5, 2>::holds(money(text))));
    EXPECT_THROW(field = money(text), DecimalOverflow);
    EXPECT_EQ(field.value().toString(), "12.34");
  }
  for (const char* text : {"999.994", "-999.99", "0", "0.001"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE((DECIMAL<5, 2>::holds(money(text))));
  }
  EXPECT_FALSE((DECIMAL<31, 15>::holds(money("10000000000000000"))));  // 17 whole digits leave no room for 15 places
  DECIMAL<15, 2> total = money("9999999999999.00");
  // The field has room for 13 whole digits and the sum needs 14. A failed += must leave the old
  // total in place, just as a failed assignment does.
  EXPECT_THROW(total += money("1"), DecimalOverflow);
  EXPECT_EQ(total.value().toString(), "9999999999999.00");
  total -= money("0.005");
  EXPECT_EQ(total.value().toString(), "9999999999999.00");  // 9999999999998.995 rounds back up
}

}  // namespace
}  // namespace kv
