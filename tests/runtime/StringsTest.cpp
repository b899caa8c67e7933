/*
 * Pins how STRING cuts or blank-pads assigned text to its length and compares it without trailing
 * blanks.
 */
#include <gtest/gtest.h>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"

namespace kv {
namespace {

TEST(FixedString, AssignmentCutsAndPads) {
  STRING<5> s = "abcdefg";
  EXPECT_EQ(s.view(), "abcde");
  s = "ab";
  EXPECT_EQ(s.view(), "ab   ");
  EXPECT_EQ(s.clip(), "ab");
}

TEST(FixedString, ComparisonIgnoresTrailingBlanks) {
  STRING<10> a = "Smith";
  STRING<20> b = "Smith   ";
  // Padded to their lengths, a ends in 5 blanks and b in 15.
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == "Smith");
  EXPECT_TRUE(a < "Smithe");
}

}  // namespace
}  // namespace kv
