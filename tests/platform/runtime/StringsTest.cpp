/*
 * Fixed-length strings and the runtime's text functions are checked against literal results. Most
 * of the functions that give text go through one table: each row calls its function while the
 * parameter list is built, so the shared test body only compares two finished strings. INSTRING
 * gives a position and NUMERIC a yes or no, so both have plain tests of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"

namespace kv {
namespace {

TEST(FixedString, AssignmentCutsAndPads) {
  STRING<5> s = "abcdefg";
  EXPECT_EQ(s.view(), "abcde");
  // The view is five characters long whatever was assigned, so a tail left over from "abcde" would
  // show here.
  s = "ab";
  EXPECT_EQ(s.view(), "ab   ");
  EXPECT_EQ(s.clip(), "ab");
}

TEST(FixedString, ComparisonIgnoresTrailingBlanks) {
  STRING<10> a = "Smith";
  STRING<20> b = "Smith   ";
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == "Smith");
  // The shorter text counts as padded, and a blank sorts before "e".
  EXPECT_TRUE(a < "Smithe");
  EXPECT_FALSE(a == " Smith");
}

TEST(FixedString, CStringKeepsRoomForItsTerminator) {
  // One of the four bytes is the terminator's, which leaves three for text.
  CSTRING<4> c = "abcdef";
  EXPECT_EQ(c.view(), "abc");
  EXPECT_EQ(std::string(c.c_str()), "abc");
}

struct StringCase {
  const char* name;
  std::string got;
  std::string expected;
};

class StringFunctions : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringFunctions, GiveTheRuntimesText) { EXPECT_EQ(GetParam().got, GetParam().expected) << GetParam().name; }

// Test names may hold no blanks, so rows are named by index and the body prints the description; a
// row put in the middle renumbers those after it. SUB from 0 for 3 covers positions 0, 1 and 2, of
// which only 1 and 2 exist, hence "ab". In UPPER, \xe9 to \xc9 is a fixed distance, but \xff to
// \x9f is not.
INSTANTIATE_TEST_SUITE_P(
    Table, StringFunctions,
    ::testing::Values(StringCase{"CLIP drops trailing blanks only", CLIP("  ab  "), "  ab"},
                      StringCase{"LEFT moves leading blanks to the end", LEFT("  ab"), "ab  "},
                      StringCase{"LEFT with a length pads", LEFT(" ab", 5), "ab   "},
                      StringCase{"LEFT with a length cuts", LEFT("abcdef", 3), "abc"},
                      StringCase{"RIGHT moves trailing blanks to the front", RIGHT("ab  "), "  ab"},
                      StringCase{"RIGHT with a length keeps the end", RIGHT("abcdef", 3), "def"},
                      StringCase{"RIGHT with a length pads", RIGHT("ab", 4), "  ab"},
                      StringCase{"CENTER", CENTER("ab", 6), "  ab  "},
                      StringCase{"CENTER of an odd gap puts the extra blank after", CENTER("ab", 5), " ab  "},
                      StringCase{"SUB in the middle", SUB("abcdef", 2, 3), "bcd"},
                      StringCase{"SUB past the end gives what is there", SUB("abc", 2, 10), "bc"},
                      StringCase{"SUB starting past the end is empty", SUB("abc", 5, 2), ""},
                      StringCase{"SUB below position 1 counts from 1", SUB("abcdef", 0, 3), "ab"},
                      StringCase{"SUB with a negative start counts from the end", SUB("abcdef", -2, 2), "ef"},
                      StringCase{"UPPER of code page 1252 letters", UPPER("caf\xe9 \xff"), "CAF\xc9 \x9f"},
                      StringCase{"LOWER of code page 1252 letters", LOWER("CAF\xc9 \x8a"), "caf\xe9 \x9a"},
                      StringCase{"UPPER leaves the multiplication sign", UPPER("\xf7"), "\xf7"},
                      StringCase{"ALL repeats to the length", ALL("ab", 5), "ababa"},
                      StringCase{"TRIM both ends", TRIM("  a b  "), "a b"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(StringFunctions, InstringFindsFromTheStartWithTheStep) {
  EXPECT_EQ(INSTRING("cd", "abcdef"), 3u);
  EXPECT_EQ(INSTRING("xy", "abcdef"), 0u);
  // The third argument is the step and the fourth the start: from position 2 the match at 1 is
  // passed over.
  EXPECT_EQ(INSTRING("ab", "abab", 1, 2), 3u);
  // A step of the text's length only looks at positions 1, 3, 5 ...
  EXPECT_EQ(INSTRING("bc", "abcd", 2, 1), 0u);
  EXPECT_EQ(INSTRING("", "abc"), 0u);
}

// Blanks around a number are accepted, but a sign or a point needs a digit with it.
TEST(StringFunctions, NumericAcceptsOnlyPlainNumbers) {
  for (const char* good : {"12", "-1.5", " 3 ", "+7", ".5"}) EXPECT_TRUE(NUMERIC(good)) << good;
  for (const char* bad : {"", "   ", "1,000", "12a", "1.2.3", "-", "."}) EXPECT_FALSE(NUMERIC(bad)) << bad;
}

}  // namespace
}  // namespace kv
