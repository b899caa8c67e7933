/*
 * Checks conversion between UTF-8 and code page 1252 in both directions, the report of characters
 * the code page cannot hold, and the handling of file names in either encoding. Conversion results
 * are compared as hex text, so a failure shows the differing bytes. Each table is a struct of
 * inputs and expected outputs fed to a parameterized test. Cases without loss run both ways; cases
 * that end in '?' run only from UTF-8, because a '?' does not tell what it replaced.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/Cp1252.h"

namespace kv {
namespace {

// Each byte becomes two digits and a space, so "\x80A" gives "80 41 ". The loop variable must be
// unsigned: where char is signed, 0x80 would be negative and its shifted value would index before
// the start of digits.
std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 0xF];
    out += ' ';
  }
  return out;
}

// Holds for byte 0 and for the bytes code page 1252 leaves undefined too. If two bytes shared one
// character, or a conversion stopped at a zero byte, the dumps would differ.
TEST(Cp1252, EveryByteSurvivesATripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = toUtf8(all);
  EXPECT_EQ(hex(fromUtf8(utf8)), hex(all));
}

struct ByteCase {
  const char* name;
  std::string cp1252;
  std::string utf8;
};

// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// struct.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

class Cp1252Table : public ::testing::TestWithParam<ByteCase> {};

TEST_P(Cp1252Table, ConvertsBothWays) {
  const ByteCase& c = GetParam();
  EXPECT_EQ(hex(toUtf8(c.cp1252)), hex(c.utf8));
  EXPECT_EQ(hex(fromUtf8(c.utf8)), hex(c.cp1252));
}

// Literals are split before "Brien" because a hex escape takes in every hex digit that follows,
// and B is one. The "nul" case passes a length, since a string built from the bare literal would
// end at the zero byte. Undefined bytes map to the control character of the same number: 0x81 is
// U+0081, written C2 81.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1252Table,
    ::testing::Values(ByteCase{"ascii", "Invoice #42", "Invoice #42"},
                      ByteCase{"euro", "\x80", "\xE2\x82\xAC"},
                      ByteCase{"lowQuote", "\x82", "\xE2\x80\x9A"},
                      ByteCase{"rightSingleQuote", "O\x92" "Brien", "O\xE2\x80\x99" "Brien"},
                      ByteCase{"enDashAndEmDash", "\x96\x97", "\xE2\x80\x93\xE2\x80\x94"},
                      ByteCase{"trademark", "\x99", "\xE2\x84\xA2"},
                      ByteCase{"capitalYDiaeresis", "\x9F", "\xC5\xB8"},
                      ByteCase{"undefinedByte", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
                      ByteCase{"noBreakSpace", "\xA0", "\xC2\xA0"},
                      ByteCase{"latin1Letters", "Caf\xE9 \xFF", "Caf\xC3\xA9 \xC3\xBF"},
                      ByteCase{"nul", std::string("a\0b", 3), std::string("a\0b", 3)}));

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::string cp1252;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class FromUtf8Replaces : public ::testing::TestWithParam<Utf8Case> {};

// A broken sequence counts once, however many bytes it has: E2 82 at the end gives one '?'.
// Decoding resumes at the byte that broke it, so E2 82 41 gives "?A" and the letter is not lost.
// FE and FF cannot start a sequence, so each gives its own.
TEST_P(FromUtf8Replaces, UnmappableOrMalformedWithOneQuestionMarkEach) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(hex(fromUtf8(c.utf8)), hex(c.cp1252));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromUtf8Replaces,
    ::testing::Values(Utf8Case{"cjk", "a\xE6\x97\xA5z", "a?z"},
                      Utf8Case{"emoji", "\xF0\x9F\x98\x80!", "?!"},
                      Utf8Case{"c1ControlWithoutAByte", "\xC2\x80", "?"},  // U+0080: 0x80 is the euro sign
                      Utf8Case{"strayContinuation", "a\x80z", "a?z"},
                      Utf8Case{"truncatedAtEnd", "ab\xE2\x82", "ab?"},
                      Utf8Case{"truncatedBeforeAscii", "\xE2\x82" "A", "?A"},
                      Utf8Case{"overlongSlash", "\xC0\xAF", "?"},
                      Utf8Case{"overlongThreeBytes", "\xE0\x80\xAF", "?"},
                      Utf8Case{"surrogate", "\xED\xA0\x80", "?"},
                      Utf8Case{"beyondUnicode", "\xF4\x90\x80\x80", "?"},
                      Utf8Case{"invalidLeadBytes", "\xFE\xFF", "??"},
                      Utf8Case{"empty", "", ""}));

struct OutsideCase {
  const char* name;
  std::string utf8;
  std::vector<std::string> named;
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class CharactersOutside : public ::testing::TestWithParam<OutsideCase> {};

// What typing must refuse: exactly the characters fromUtf8 would turn into
// '?', each named once.
TEST_P(CharactersOutside, AreNamedOnce) {
  const OutsideCase& c = GetParam();
  EXPECT_EQ(CharactersOutsideCodePage(c.utf8), c.named);
}

// Names come in order of first appearance. In "polishCity" C5 81 is U+0141 and C5 BA is U+017A,
// while C3 B3 is left out because the code page has it. Bytes that form no character have no code
// point and are named by value. A real '?' in the input is not reported, so searching converted
// text for '?' would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharactersOutside,
    ::testing::Values(OutsideCase{"polishCity", "\xC5\x81\xC3\xB3" "d\xC5\xBA", {"U+0141", "U+017A"}},
                      OutsideCase{"japanese", "\xE6\x97\xA5\xE6\x9C\xAC", {"U+65E5", "U+672C"}},
                      OutsideCase{"emoji", "ok \xF0\x9F\x98\x80", {"U+1F600"}},
                      OutsideCase{"repeated", "\xE6\x97\xA5-\xE6\x97\xA5", {"U+65E5"}},
                      OutsideCase{"invalidUtf8", "a\xFF" "b\x80", {"byte 0xFF", "byte 0x80"}},
                      OutsideCase{"c1ControlWithoutAByte", "\xC2\x80", {"U+0080"}},
                      OutsideCase{"codePageLetters", "Caf\xC3\xA9 \xE2\x82\xAC \xC5\xA0 \xE2\x84\xA2", {}},
                      OutsideCase{"questionMark", "why?", {}},
                      OutsideCase{"empty", "", {}}));

// File names reach the disk as given when they are UTF-8; a name built from
// code page 1252 text is converted.
TEST(Cp1252, FileSystemNamesKeepUtf8AndConvertTheCodePage) {
  EXPECT_EQ(FileSystemName("/tmp/\xE6\x97\xA5\xE6\x9C\xAC.pdf"), "/tmp/\xE6\x97\xA5\xE6\x9C\xAC.pdf");
  // Already valid UTF-8, so it must not be encoded again; a second pass would turn C3 BC into C3
  // 83 C2 BC. In the next check a lone FC is not valid UTF-8, which marks the name as code page
  // text.
  EXPECT_EQ(FileSystemName("Z\xC3\xBCrich.pdf"), "Z\xC3\xBCrich.pdf");
  EXPECT_EQ(FileSystemName("Z\xFCrich.pdf"), "Z\xC3\xBCrich.pdf");
  EXPECT_EQ(FileSystemName("C:\\Reports\\Statement.pdf"), "C:\\Reports\\Statement.pdf");
}

}  // namespace
}  // namespace kv
