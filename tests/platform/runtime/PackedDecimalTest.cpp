/*
 * Checks packed::encode and packed::decode against written-out bytes. A field of n bytes holds 2n
 * - 1 digits, two to a byte, with the sign in the first half byte; the decimal point is not
 * stored, so both calls must be given the same number of places. Sizes run from 1 to 16 bytes,
 * which is up to 31 digits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

std::string hex(const std::vector<unsigned char>& bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char b : bytes) {
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 0x0F]);
  }
  return text;
}

// Two hex digits make one byte; an odd digit at the end would be dropped.
std::vector<unsigned char> bytesOf(const std::string& hexText) {
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i + 1 < hexText.size(); i += 2) bytes.push_back(static_cast<unsigned char>(std::stoi(hexText.substr(i, 2), nullptr, 16)));
  return bytes;
}

struct LayoutCase {
  const char* value;
  int size;
  int places;
  const char* bytes;  // as written
  const char* reads;  // as read back
};

// 123.45 in 3 bytes with 2 places is the digits 12345 behind a sign of 0, so 01 23 45; the
// negative starts with F. Missing digits are filled with zeros on the left.
TEST(PackedDecimal, WritesTheSignHalfByteThenTheDigits) {
  const LayoutCase cases[] = {
      {"123.45", 3, 2, "012345", "123.45"},
      {"-123.45", 3, 2, "F12345", "-123.45"},
      {"5", 1, 0, "05", "5"},
      {"-7", 1, 0, "F7", "-7"},
      {"1.005", 3, 2, "000101", "1.01"},      // rounded to the field's places
      {"-0.004", 3, 2, "000000", "0.00"},     // rounds to zero: written positive
      {"-0.005", 3, 2, "F00001", "-0.01"},
      {"12.5", 2, 0, "0013", "13"},           // an even size
      {"9999999999999.99", 8, 2, "0999999999999999", "9999999999999.99"},
      {"-0.01", 8, 2, "F000000000000001", "-0.01"},
      {"9999999999999999999999999999999", 16, 0, "09999999999999999999999999999999", "9999999999999999999999999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The filler 0xEE makes a byte that encode failed to write visible in the comparison.
    std::vector<unsigned char> out(static_cast<std::size_t>(c.size), 0xEE);
    packed::encode(money(c.value), c.size, c.places, out.data());
    EXPECT_EQ(hex(out), c.bytes);
    Decimal back = packed::decode(out.data(), c.size, c.places);
    EXPECT_EQ(back.toString(), c.reads);
  }
}

// encode writes F for a negative, but decode must also take other non-zero signs, such as D, C or
// 1.
TEST(PackedDecimal, ReadsAnyNonZeroSignHalfByteAsNegative) {
  const std::pair<const char*, const char*> cases[] = {
      {"012345", "123.45"},
      {"D12345", "-123.45"},
      {"C12345", "-123.45"},
      {"112345", "-123.45"},
      {"F00000", "0.00"},  // negative zero reads as zero
  };
  for (const auto& [bytes, value] : cases) {
    SCOPED_TRACE(bytes);
    std::vector<unsigned char> in = bytesOf(bytes);
    EXPECT_EQ(packed::decode(in.data(), 3, 2).toString(), value);
  }
}

TEST(PackedDecimal, RoundTripsEverySize) {
  const char* const values[] = {"0", "1", "-1", "0.01", "-0.09", "12.34", "-98765.43"};
  for (int size = 1; size <= 16; ++size) {
    for (const char* text : values) {
      // Rounded first to the one place that is stored, or the value read back could not be equal:
      // -0.09 goes in as -0.1.
      Decimal value = money(text).rounded(1);
      // Skips sizes too small for the value. -98765.4 has six digits, so it needs 4 bytes, which
      // hold seven.
      if (value.digits() > 2 * size - 1) continue;
      SCOPED_TRACE(std::string(text) + " in " + std::to_string(size) + " bytes");
      std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
      packed::encode(value, size, 1, bytes.data());
      EXPECT_EQ(packed::decode(bytes.data(), size, 1), value);
    }
  }
}

// The fit is judged after rounding: 999.995 becomes 1000.00, six digits where 3 bytes hold five.
// The filler 0x42 must survive, so encode may not write anything before it knows that the value
// fits.
TEST(PackedDecimal, RefusesWhatDoesNotFitAndLeavesTheBytesAlone) {
  const std::tuple<const char*, int, int> cases[] = {
      {"1000.00", 3, 2},  // 6 digits in 5
      {"999.995", 3, 2},  // rounds up to 6 digits
      {"-1000", 2, 0},
      {"10", 1, 0},
  };
  for (const auto& [value, size, places] : cases) {
    SCOPED_TRACE(value);
    std::vector<unsigned char> out(static_cast<std::size_t>(size), 0x42);
    EXPECT_THROW(packed::encode(money(value), size, places, out.data()), DecimalOverflow);
    EXPECT_EQ(out, std::vector<unsigned char>(static_cast<std::size_t>(size), 0x42));
  }
}

// The A in 01A345 stands in a digit's place, not in the sign's. Damaged bytes and sizes outside 1
// to 16 raise invalid_argument, apart from the overflow of a value that is too large.
TEST(PackedDecimal, RefusesBytesThatAreNotDigitsAndImpossibleSizes) {
  std::vector<unsigned char> damaged = bytesOf("01A345");
  EXPECT_THROW(packed::decode(damaged.data(), 3, 2), std::invalid_argument);
  unsigned char out[17] = {};
  EXPECT_THROW(packed::encode(money("1"), 0, 0, out), std::invalid_argument);
  EXPECT_THROW(packed::encode(money("1"), 17, 0, out), std::invalid_argument);
}

}  // namespace
}  // namespace kv
