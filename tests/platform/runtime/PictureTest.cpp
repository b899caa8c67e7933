/*
 * Table-driven checks of FORMAT, DEFORMAT, ParseEntry and IsValidPicture, which turn values into
 * text and back under a picture string. Each table is a list of small case structs that feeds a
 * parameterised test of a few lines, so covering a new rule usually means adding a row. FORMAT and
 * DEFORMAT results are compared as exact text, blanks included, while ParseEntry results first go
 * through describe, which tells a refusal, a number and a text apart. A round trip then joins
 * FORMAT and ParseEntry under one picture. Tests that may touch dates share a fixture that pins
 * the clock and puts it back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Value.h"

namespace kv {
namespace {

// Dereferences the parse result unchecked, so the literal must be a well-formed decimal. Going
// through text keeps the value exact, which a double literal would not.
Value dec(const char* text) { return Value(*Decimal::parse(text)); }
// A date travels as its plain day number, cast so that Value receives a long long whatever integer
// type DATE returns.
Value serial(int month, int day, int year) { return Value(static_cast<long long>(DATE(month, day, year))); }
// Unwraps TIME with value(), so the parts must form a real time of day.
Value clockTime(int hours, int minutes, int seconds = 0) {
  return Value(static_cast<long long>(TIME(hours, minutes, seconds).value()));
}
std::string blanks(std::size_t n) { return std::string(n, ' '); }
// What FORMAT shows when a value does not fit: the whole width in number signs, not a cut-off
// number. For example 1234 in n3 gives marks(3).
std::string marks(std::size_t n) { return std::string(n, '#'); }

// Entries parse two-digit years against the clock: fix it so that the
// century window is the same on every run (1947 to 2046).
class PictureTest : public ::testing::Test {
protected:
  void SetUp() override { clock::fixToday(DATE(12, 16, 2026)); }
  void TearDown() override {
    // The clock and the century window are shared by the whole process, so both are put back here
    // even when a test changed only one of them.
    clock::reset();
    // With 20 the window ends twenty years after the current year: 2026 + 20 = 2046, and a hundred
    // years ending there start at 1947.
    picture::setCenturyWindow(20);
  }
};

// The expected text is a std::string because many rows build it from blanks() or marks() plus a
// literal, which spells out the padding.
struct FormatCase {
  Value value;
  const char* picture;
  std::string expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the struct. It makes a failure name the value and the picture instead of dumping raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value.toString() << " in " << c.picture; }

// Adds the parameter to PictureTest by way of WithParamInterface, so each row runs between its own
// SetUp and TearDown.
class Format : public PictureTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(Format, ShowsTheValueInThePicture) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FORMAT(c.value, c.picture), c.expected);
}

// The number after the sign is the full width, counting separators, point, sign and any symbol. In
// n-15.2 the value 1234.5 becomes "1,234.50", 8 characters, so 7 blanks go in front; the negative
// takes 9 and leaves 6. One character too many turns the whole field into marks: -100 in n-7.2~%~
// needs "-100.00%", 8 characters in 7. Pictures with a closing parenthesis or a trailing minus
// keep that last column blank for positive values, so that the digits of a list line up.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Format,
    ::testing::Values(
        FormatCase{dec("1234.5"), "n-15.2", blanks(7) + "1,234.50"},
        FormatCase{dec("-1234.5"), "n-15.2", blanks(6) + "-1,234.50"},
        FormatCase{dec("1234.5"), "@N-15.2", blanks(7) + "1,234.50"},
        FormatCase{dec("0"), "n-15.2", blanks(11) + "0.00"},
        FormatCase{dec("0"), "n-15.2b", blanks(15)},
        // A whole number without a fill groups its thousands too; "b" blanks a zero.
        FormatCase{dec("1001"), "n15b", blanks(10) + "1,001"},
        FormatCase{dec("0"), "n15b", blanks(15)},
        FormatCase{dec("1001"), "n_15b", blanks(11) + "1001"},
        FormatCase{dec("0.004"), "n-15.2b", blanks(15)},              // rounds to zero
        FormatCase{dec("-0.004"), "n-15.2", blanks(11) + "0.00"},     // no minus on a zero
        FormatCase{dec("0.005"), "n-15.2", blanks(11) + "0.01"},      // half away from zero
        FormatCase{dec("-0.005"), "n-15.2", blanks(10) + "-0.01"},
        FormatCase{dec("1234567.891"), "n$-19.2", blanks(6) + "$1,234,567.89"},
        FormatCase{dec("-5"), "n$-19.2", blanks(13) + "$-5.00"},
        FormatCase{dec("-1234.5"), "n(15.2)", blanks(5) + "(1,234.50)"},
        FormatCase{dec("1234.5"), "n(15.2)", blanks(6) + "1,234.50 "},
        FormatCase{dec("-12.5"), "n15.2-", blanks(9) + "12.50-"},
        FormatCase{dec("12.5"), "n15.2-", blanks(9) + "12.50 "},
        FormatCase{dec("-3"), "n13", blanks(11) + "-3"},               // a negative never loses its sign
        FormatCase{dec("1234567"), "n13", blanks(4) + "1,234,567"},
        FormatCase{dec("12345678"), "n_8", "12345678"},
        FormatCase{dec("123456789"), "n_8", marks(8)},
        FormatCase{dec("42"), "n_8", blanks(6) + "42"},
        FormatCase{dec("0"), "n_6b", blanks(6)},
        FormatCase{dec("42"), "n06", "000042"},
        FormatCase{dec("-42"), "n-06", "-00042"},
        FormatCase{dec("42"), "n_010", "0000000042"},
        FormatCase{dec("7"), "n03", "007"},
        FormatCase{dec("999"), "n3", "999"},
        FormatCase{dec("1234"), "n3", "###"},
        FormatCase{dec("-99"), "n-3", "-99"},
        FormatCase{dec("-100"), "n-3", "###"},
        FormatCase{dec("1234567.5"), "n-15_.2", blanks(3) + "1 234 567.50"},
        FormatCase{dec("-1234.5"), "n-_14.2b", blanks(6) + "-1234.50"},
        FormatCase{dec("12.5"), "n7.2~%~", " 12.50%"},
        FormatCase{dec("100"), "n7.2~%~", "100.00%"},
        FormatCase{dec("-100"), "n-7.2~%~", marks(7)},
        FormatCase{dec("10"), "n-7.1~%~b", "  10.0%"},
        FormatCase{dec("0"), "n-7.1~%~b", blanks(7)},
        FormatCase{dec("12.5"), "N-7.2", "  12.50"},
        FormatCase{dec("1234.5"), "n~EUR ~12.2", "EUR 1,234.50"},
        FormatCase{dec("-5"), "@n$-10.2      ", "    $-5.00"},  // a picture kept in a padded text field
        FormatCase{dec("1234.5"), "n12.`2", blanks(4) + "1.234,50"},
        FormatCase{dec("1.5"), "n-20.3b", blanks(15) + "1.500"},
        FormatCase{dec("12.7"), "n-20.", blanks(18) + "13"},
        FormatCase{dec("9999999999.99"), "n-19.2", blanks(3) + "9,999,999,999.99"},
        FormatCase{dec("999999999999999.99"), "n-19.2", marks(19)},
        FormatCase{dec("1234567890123456789012345678901"), "n-45.2", marks(45)},  // no room for places in 31 digits
        FormatCase{Value(2.675), "n-10.2", blanks(6) + "2.68"},                   // a REAL rounds as written
        FormatCase{Value("12abc"), "n5", blanks(3) + "12"}));

// Text longer than an s picture is cut, while digits that overflow a pattern give marks. A pattern
// is filled from the right: 1234567 has seven digits for ten places, so the area code shows as
// 000. A "<" place shows a leading zero as a blank where "#" shows it, so 5 in p<<#-##p is two
// blanks and then 0-05. An empty picture, or one starting with a letter such as x, shows the value
// plainly.
INSTANTIATE_TEST_SUITE_P(
    TextsAndOthers, Format,
    ::testing::Values(FormatCase{Value("Smith"), "s10", "Smith     "},
                      FormatCase{Value("A long customer name"), "@s6", "A long"},
                      FormatCase{dec("12.50"), "s6", "12.5  "},
                      FormatCase{Value(""), "s3", "   "},
                      FormatCase{dec("12.50"), "", "12.5"},
                      FormatCase{Value("as is"), "x9", "as is"},
                      FormatCase{Value(5551234567LL), "p(###) ###-####p", "(555) 123-4567"},
                      FormatCase{Value("555-123-4567"), "p(###) ###-####p", "(555) 123-4567"},
                      FormatCase{Value(1234567), "p(###) ###-####p", "(000) 123-4567"},
                      FormatCase{Value(12345678901LL), "p(###) ###-####p", marks(14)},
                      FormatCase{Value(5), "p<<#-##p", "  0-05"},
                      FormatCase{Value(12345), "p<<#-##p", "123-45"}));

// January 5 has a one-digit month and a one-digit day that differ, so a row reveals both the order
// of the parts and their padding. Without the leading 0 in the picture, the first part is padded
// with a blank and the width stays the same: " 1/05/26" against "01/05/26". Zero, negative and too
// large day numbers show as empty text, not as marks. A two-digit picture shows 1905 as 05
// although that year lies outside the entry window.
INSTANTIATE_TEST_SUITE_P(
    Dates, Format,
    ::testing::Values(FormatCase{serial(1, 5, 2026), "d1", " 1/05/26"},
                      FormatCase{serial(1, 5, 2026), "d01", "01/05/26"},
                      FormatCase{serial(12, 31, 2026), "d1", "12/31/26"},
                      FormatCase{serial(1, 5, 1905), "d01", "01/05/05"},
                      FormatCase{serial(1, 5, 2026), "d2", " 1/05/2026"},
                      FormatCase{serial(1, 5, 2026), "d02b", "01/05/2026"},
                      FormatCase{serial(1, 5, 2026), "d3", "JAN 05,2026"},
                      FormatCase{serial(1, 5, 2026), "d4", "January 5, 2026"},
                      FormatCase{serial(1, 5, 2026), "d5", " 5/01/26"},
                      FormatCase{serial(1, 5, 2026), "d06", "05/01/2026"},
                      FormatCase{serial(1, 5, 2026), "d7", " 5 JAN 26"},
                      FormatCase{serial(1, 5, 2026), "d08", "05 JAN 2026"},
                      FormatCase{serial(1, 5, 2026), "d9", "26/01/05"},
                      FormatCase{serial(1, 5, 2026), "d10", "2026/01/05"},
                      FormatCase{serial(1, 5, 2026), "d11", "260105"},
                      FormatCase{serial(1, 5, 2026), "d12", "20260105"},
                      FormatCase{serial(1, 5, 2026), "d13", " 1/26"},
                      FormatCase{serial(1, 5, 2026), "d14", " 1/2026"},
                      FormatCase{serial(1, 5, 2026), "d15", "26/01"},
                      FormatCase{serial(1, 5, 2026), "d16", "2026/01"},
                      FormatCase{serial(1, 5, 2026), "@d17", "1/5/2026"},
                      FormatCase{serial(1, 5, 2026), "d18", "Monday, January 5, 2026"},
                      FormatCase{serial(1, 5, 2026), "d1-", " 1-05-26"},
                      FormatCase{serial(1, 5, 2026), "d01.", "01.05.26"},
                      FormatCase{serial(1, 5, 2026), "d2_", " 1 05 2026"},
                      FormatCase{Value(0), "d01", ""},
                      FormatCase{Value(0), "D01B", ""},
                      FormatCase{Value(-5), "d1", ""},
                      FormatCase{Value(99999999), "d1", ""}));

// In the twelve-hour pictures hour 0 shows as 12 AM and hour 12 as 12 PM, so both edges have a
// row. Pictures t1 to t6 keep a fixed width by padding the hour, whereas t7 and t8 do not pad it
// and put a blank before AM or PM. A value of 0 means no time and shows as empty text.
INSTANTIATE_TEST_SUITE_P(
    Times, Format,
    ::testing::Values(FormatCase{clockTime(17, 30), "t1", "17:30"},
                      FormatCase{clockTime(9, 5, 7), "t1", " 9:05"},
                      FormatCase{clockTime(9, 5, 7), "t01", "09:05"},
                      FormatCase{clockTime(9, 5, 7), "t2", "0905"},
                      FormatCase{clockTime(17, 30), "t3", " 5:30PM"},
                      FormatCase{clockTime(17, 30), "T03", "05:30PM"},
                      FormatCase{clockTime(0, 15), "t3", "12:15AM"},
                      FormatCase{clockTime(12, 0), "t3", "12:00PM"},
                      FormatCase{clockTime(9, 5, 7), "t4", " 9:05:07"},
                      FormatCase{clockTime(9, 5, 7), "T04", "09:05:07"},
                      FormatCase{clockTime(9, 5, 7), "t5", "090507"},
                      FormatCase{clockTime(9, 5, 7), "t6", " 9:05:07AM"},
                      FormatCase{clockTime(9, 5, 7), "t7", "9:05 AM"},
                      FormatCase{clockTime(21, 5, 7), "t8", "9:05:07 PM"},
                      FormatCase{clockTime(9, 5, 7), "t4.", " 9.05.07"},
                      FormatCase{Value(0), "t3", ""}));

// The expected text is a std::string because date and time rows compute it with std::to_string.
struct DeformatCase {
  const char* text;
  const char* picture;
  std::string expected;
};

// The text is quoted so that leading and trailing blanks can be seen in a failure message.
void PrintTo(const DeformatCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.picture; }

class Deformat : public PictureTest, public ::testing::WithParamInterface<DeformatCase> {};

// DEFORMAT gives back text, not a Value, so places and leading zeros count here: "00042" would not
// pass as "42".
TEST_P(Deformat, LeavesThePlainValue) {
  const DeformatCase& c = GetParam();
  EXPECT_EQ(DEFORMAT(c.text, c.picture), c.expected);
}

// With an empty picture the sign has to be worked out from the text alone. Parentheses around a
// whole amount or a minus at its end make it negative, but the parentheses and the dash of a phone
// number do not, nor does the dash after the letters in INV-00042. A date or time picture gives
// the serial number as text, and an impossible date such as 13/45/26 gives empty text. An s
// picture keeps trailing blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, Deformat,
    ::testing::Values(DeformatCase{"$1,234.50-", "", "-1234.50"},
                      DeformatCase{"(1,234.50)", "", "-1234.50"},
                      DeformatCase{"  -12.5 ", "", "-12.5"},
                      DeformatCase{"$-5.00", "n$-19.2", "-5.00"},
                      DeformatCase{"(555) 123-4567", "", "5551234567"},
                      DeformatCase{"INV-00042", "", "00042"},
                      DeformatCase{"abc", "", ""},
                      DeformatCase{"1.234,50", "n12.`2", "1234.50"},
                      DeformatCase{"-12.50%", "n-7.2~%~", "-12.50"},
                      DeformatCase{"12/31/26", "d01", std::to_string(DATE(12, 31, 2026))},
                      DeformatCase{"", "d01", ""},
                      DeformatCase{"13/45/26", "d1", ""},
                      DeformatCase{" 5:30PM", "t3", std::to_string(TIME(17, 30).value())},
                      DeformatCase{"(555) 123-4567", "p(###) ###-####p", "5551234567"},
                      DeformatCase{"Smith  ", "s10", "Smith  "}));

// The result of ParseEntry as text: "none", N:<number with its places> or
// T:<text>, so that a table can say exactly what it expects.
std::string describe(const std::optional<Value>& v) {
  if (!v) return "none";
  // Goes through toDecimal because the places are part of what is checked: 1234.5 typed into
  // n-15.2 must read as N:1234.50.
  if (v->isNumeric()) return "N:" + v->toDecimal().toString();
  // The prefix keeps the text 123 apart from the number 123, and an accepted empty text, "T:",
  // apart from a refused entry.
  return "T:" + v->toString();
}

// This helper and the next ones build expected results in the notation of describe, so a change to
// its prefixes must be made here as well.
std::string number(const char* text) { return std::string("N:") + text; }
// A date entry is an ordinary number to describe: the day number from DATE, without places.
std::string serialText(int month, int day, int year) { return "N:" + std::to_string(DATE(month, day, year)); }
// As with dates, the expected entry is the number that TIME yields, so midnight plus a quarter of
// an hour and 12:15AM meet in one value.
std::string timeText(int hours, int minutes, int seconds = 0) {
  return "N:" + std::to_string(TIME(hours, minutes, seconds).value());
}
std::string text(const char* t) { return std::string("T:") + t; }
// Must stay the same word that describe returns for an empty optional, or each refusal row would
// fail.
const std::string none = "none";

// The typed text is what a user may enter, which is looser than what FORMAT shows: blanks,
// separators and symbols may be absent.
struct EntryCase {
  const char* typed;
  const char* picture;
  std::string expected;
};

// Quotes the typed text, since several rows differ only in their blanks or are empty.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << '"' << c.typed << "\" in " << c.picture; }

class Entry : public PictureTest, public ::testing::WithParamInterface<EntryCase> {};

// Checks the kind of result together with its value, so a number that comes back as text fails
// even if the digits agree.
TEST_P(Entry, ReadsWhatTheUserTyped) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(describe(ParseEntry(c.typed, c.picture)), c.expected);
}

// Separators may be left out, but when present they must group in threes: 1,234 passes and 12,34
// does not. They do not count towards the width, so 1,234,567 fits n_8 although nine characters
// were typed. Extra decimals are refused, never rounded, unless they are zeros: 1.230 passes in a
// two-place picture and 1.234 does not. An entry that the picture could not show again, such as
// 1234 in n3, is refused, and an empty or blank entry counts as zero.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Entry,
    ::testing::Values(EntryCase{"1,234.50", "n-15.2", number("1234.50")},
                      EntryCase{"1234.5", "n-15.2", number("1234.50")},
                      EntryCase{" 1234.5 ", "@N-15.2", number("1234.50")},
                      EntryCase{"-1,234.50", "n-15.2", number("-1234.50")},
                      EntryCase{"1,234.50-", "n-15.2", number("-1234.50")},
                      EntryCase{"(1,234.50)", "n(15.2)", number("-1234.50")},
                      EntryCase{"$1,234.50", "n$-15.2", number("1234.50")},
                      EntryCase{"EUR1,234.50", "n~EUR ~15.2", number("1234.50")},
                      EntryCase{"-$5", "n$-15.2", number("-5.00")},
                      EntryCase{"", "n-15.2", number("0.00")},
                      EntryCase{"   ", "n_8", number("0")},
                      EntryCase{".5", "n-6.2", number("0.50")},
                      EntryCase{"5.", "n-6.2", number("5.00")},
                      EntryCase{"1.230", "n-15.2", number("1.23")},
                      EntryCase{"1.234", "n-15.2", none},  // more decimals than the picture
                      EntryCase{"12,34", "n-15.2", none},  // thousands in threes
                      EntryCase{"1,,234", "n-15.2", none},
                      EntryCase{"abc", "n-15.2", none},
                      EntryCase{"1.2.3", "n-15.2", none},
                      EntryCase{"12a", "n-15.2", none},
                      EntryCase{"-", "n-6.2", none},
                      EntryCase{"--5", "n-15.2", none},
                      EntryCase{"-5", "n_8", none},        // the picture has no sign
                      EntryCase{"1234", "n3", none},       // too wide to show
                      EntryCase{"999", "n3", number("999")},
                      EntryCase{"1,234,567", "n_8", number("1234567")},
                      EntryCase{"1,001", "n15b", number("1001")},  // as a grouped number shows
                      EntryCase{"1001", "n15b", number("1001")},
                      EntryCase{"12.5%", "n7.2~%~", number("12.50")},
                      EntryCase{"1 234 567.50", "n-15_.2", number("1234567.50")},
                      EntryCase{"1.234,5", "n12.`2", number("1234.50")},
                      EntryCase{"99999999999999999999999999999999", "n-40", none}));

// The picture decides the order of the parts, not their separators: 01-05-2026 is fine in d1,
// while 12/31/26 fails in d5 because 31 would be the month. Digits without separators are split in
// that same order, so 261231 in d11 is 26, 12, 31. A year may have two or four digits whatever the
// picture shows, but not three. A picture without a day gives the first of the month, and an empty
// entry gives 0, the value that shows as no date.
INSTANTIATE_TEST_SUITE_P(
    Dates, Entry,
    ::testing::Values(EntryCase{"12/31/26", "d01", serialText(12, 31, 2026)},
                      EntryCase{"1/5/26", "d1", serialText(1, 5, 2026)},
                      EntryCase{" 1/05/26", "d1", serialText(1, 5, 2026)},
                      EntryCase{"01-05-2026", "d1", serialText(1, 5, 2026)},
                      EntryCase{"123126", "d1", serialText(12, 31, 2026)},
                      EntryCase{"12312026", "d2", serialText(12, 31, 2026)},
                      EntryCase{"1/5/46", "d1", serialText(1, 5, 2046)},  // last year of the window
                      EntryCase{"1/5/47", "d1", serialText(1, 5, 1947)},  // first year of the window
                      EntryCase{"2/29/24", "d1", serialText(2, 29, 2024)},
                      EntryCase{"2/29/25", "d1", none},
                      EntryCase{"13/01/26", "d1", none},
                      EntryCase{"0/10/26", "d1", none},
                      EntryCase{"12/31", "d1", none},
                      EntryCase{"12/31/126", "d1", none},
                      EntryCase{"12/31/1800", "d2", none},
                      EntryCase{"12/31/26/1", "d1", none},
                      EntryCase{"31/12/26", "d5", serialText(12, 31, 2026)},
                      EntryCase{"12/31/26", "d5", none},
                      EntryCase{"Dec 31, 2026", "d3", serialText(12, 31, 2026)},
                      EntryCase{"31 DEC 26", "d7", serialText(12, 31, 2026)},
                      EntryCase{"Wednesday, December 16, 2026", "d18", serialText(12, 16, 2026)},
                      EntryCase{"Foo 31 2026", "d3", none},
                      EntryCase{"26/12/31", "d9", serialText(12, 31, 2026)},
                      EntryCase{"261231", "d11", serialText(12, 31, 2026)},
                      EntryCase{"20261231", "d12", serialText(12, 31, 2026)},
                      EntryCase{"12/2026", "d14", serialText(12, 1, 2026)},
                      EntryCase{"", "d01b", number("0")}));

// With AM or PM the hour must be 1 to 12, so 13:00PM and 0:30AM are refused; without it, 24:00 is.
// 12:15AM becomes hour 0, and 5:30PM becomes 5 + 12 = 17. The last two of three bare digits are
// the minutes, so 930 is 9:30. One letter is enough for the half of the day, as in 12:00 P.
INSTANTIATE_TEST_SUITE_P(
    Times, Entry,
    ::testing::Values(EntryCase{"17:30", "t1", timeText(17, 30)},
                      EntryCase{"5:30PM", "t3", timeText(17, 30)},
                      EntryCase{" 5:30 pm", "t3", timeText(17, 30)},
                      EntryCase{"12:15AM", "t3", timeText(0, 15)},
                      EntryCase{"12:00 P", "t3", timeText(12, 0)},
                      EntryCase{"1730", "t2", timeText(17, 30)},
                      EntryCase{"930", "t1", timeText(9, 30)},
                      EntryCase{"9:05:07", "t4", timeText(9, 5, 7)},
                      EntryCase{"09.05.07", "t4.", timeText(9, 5, 7)},
                      EntryCase{"", "t1", number("0")},
                      EntryCase{"24:00", "t1", none},
                      EntryCase{"13:00PM", "t3", none},
                      EntryCase{"0:30AM", "t3", none},
                      EntryCase{"9:60", "t1", none},
                      EntryCase{"9:30XM", "t3", none},
                      EntryCase{"9:30:00:00", "t4", none}));

// A pattern entry comes back as text holding only the typed characters, without the punctuation.
// The count must fit: nine or eleven digits are refused for ten places, though "<" places may stay
// empty, as 1-23 shows. An "@" place takes a letter and refuses a digit. Unlike FORMAT, which cuts
// text to the width, an entry that is too long is refused; trailing blanks are not counted, so
// Smith with three blanks fits s5.
INSTANTIATE_TEST_SUITE_P(
    TextsAndPatterns, Entry,
    ::testing::Values(EntryCase{"(555) 123-4567", "p(###) ###-####p", text("5551234567")},
                      EntryCase{"555-123-4567", "p(###) ###-####p", text("5551234567")},
                      EntryCase{"5551234567", "p(###) ###-####p", text("5551234567")},
                      EntryCase{"", "p(###) ###-####p", text("")},
                      EntryCase{"555123456", "p(###) ###-####p", none},
                      EntryCase{"55512345678", "p(###) ###-####p", none},
                      EntryCase{"(555) 123-456X", "p(###) ###-####p", none},
                      EntryCase{"  1-23", "p<<#-##p", text("123")},
                      EntryCase{"1-23", "p<<#-##p", text("123")},
                      EntryCase{"AB-123", "p@@-###p", text("AB123")},
                      EntryCase{"A1-123", "p@@-###p", none},
                      EntryCase{"Smith", "s10", text("Smith")},
                      EntryCase{"Smith   ", "s5", text("Smith")},
                      EntryCase{"Smithers", "s5", none},
                      EntryCase{"", "s5", text("")},
                      EntryCase{"anything", "", text("anything")},
                      EntryCase{"12", "x9", text("12")}));

// What an entry shows, read back, is the value it showed.
struct RoundTripCase {
  // Must survive being shown: 0.005 in a two-place picture would appear as 0.01 and read back as
  // another number. For the same reason the t3 row has no seconds.
  Value value;
  const char* picture;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.value.toString() << " in " << c.picture; }

class RoundTrip : public PictureTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Ties FORMAT and ParseEntry together: a change in how one writes a sign, a symbol or a separator
// has to be followed by the other.
TEST_P(RoundTrip, ParseEntryReadsBackWhatFormatShows) {
  const RoundTripCase& c = GetParam();
  std::optional<Value> back = ParseEntry(FORMAT(c.value, c.picture), c.picture);
  // An ASSERT, because the next check dereferences the result and an empty optional must end the
  // test here.
  ASSERT_TRUE(back.has_value()) << FORMAT(c.value, c.picture);
  // Compares by value, not by printed form or kind. The phone number goes in as a number and comes
  // back as text, and must still count as equal.
  EXPECT_EQ(Value::compare(*back, c.value), 0) << FORMAT(c.value, c.picture) << " read as " << back->toString();
}

// Zero in a "b" picture shows only blanks, so it relies on a blank entry being read as 0. The
// two-digit date pictures are used with years between 1947 and 2046, because any other century
// would be lost on the way back.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTrip,
    ::testing::Values(RoundTripCase{dec("-1234567.89"), "n$-19.2"}, RoundTripCase{dec("-1234.5"), "n(15.2)"},
                      RoundTripCase{dec("1234567.5"), "n-15_.2"}, RoundTripCase{dec("-12.5"), "n15.2-"},
                      RoundTripCase{dec("42"), "n_010"}, RoundTripCase{dec("12.5"), "n7.2~%~"},
                      RoundTripCase{dec("1234.5"), "n12.`2"}, RoundTripCase{dec("0"), "n-19.2b"},
                      RoundTripCase{serial(2, 29, 2024), "d1"}, RoundTripCase{serial(12, 31, 1999), "d02"},
                      RoundTripCase{serial(7, 4, 2030), "d3"}, RoundTripCase{serial(7, 4, 2030), "d4"},
                      RoundTripCase{serial(7, 4, 2030), "d8"}, RoundTripCase{serial(7, 4, 2030), "d11"},
                      RoundTripCase{serial(12, 16, 2026), "d17"}, RoundTripCase{serial(12, 16, 2026), "d18"},
                      RoundTripCase{clockTime(0, 5), "t3"}, RoundTripCase{clockTime(23, 59, 59), "t6"},
                      RoundTripCase{clockTime(12, 30, 15), "t8"}, RoundTripCase{Value(5551234567LL), "p(###) ###-####p"}));

// Changes both the window and the clock and leaves it to TearDown to restore them.
TEST_F(PictureTest, CenturyWindowSlidesWithTheSetting) {
  picture::setCenturyWindow(0);  // the window ends this year: 1927 to 2026
  EXPECT_EQ(describe(ParseEntry("1/5/26", "d1")), serialText(1, 5, 2026));
  // 2030 lies past the end of this window, so 30 falls back a century; with the usual setting of
  // 20 the same entry would give 2030.
  EXPECT_EQ(describe(ParseEntry("1/5/30", "d1")), serialText(1, 5, 1930));
  clock::fixToday(DATE(6, 1, 2090));  // and moves with the clock: 1991 to 2090
  EXPECT_EQ(describe(ParseEntry("1/5/30", "d1")), serialText(1, 5, 2030));
  // 2091 would be one year past the window, so 91 takes its first year, 1991.
  EXPECT_EQ(describe(ParseEntry("1/5/91", "d1")), serialText(1, 5, 1991));
}

struct ValidityCase {
  const char* picture;
  bool valid;
};

void PrintTo(const ValidityCase& c, std::ostream* os) { *os << '"' << c.picture << '"'; }

// Does without the PictureTest fixture: checking a picture's grammar parses no date, so the clock
// plays no part.
class Validity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(Validity, FollowsTheGrammar) {
  const ValidityCase& c = GetParam();
  EXPECT_EQ(IsValidPicture(c.picture), c.valid);
}

// The refused rows each break one rule: no width or a width of zero, a sign on both sides, an
// unclosed parenthesis, tilde or pattern, more places than the width holds, a length beyond the
// limit, or a number past the last date or time picture (d18 and t8). Blanks after a picture are
// allowed, since pictures may be kept in padded fields. Note that FORMAT still shows a value for
// the empty picture, which is refused here.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validity,
    ::testing::Values(ValidityCase{"n-15.2", true}, ValidityCase{"@N$-19.2", true}, ValidityCase{"n(15.2)", true},
                      ValidityCase{"n_010", true}, ValidityCase{"n-8_.2~%~", true}, ValidityCase{"n-20.3b", true},
                      ValidityCase{"s40", true}, ValidityCase{"D01B", true}, ValidityCase{"T04", true},
                      ValidityCase{"p(###) ###-####p", true}, ValidityCase{"@n$-18.2        ", true},
                      ValidityCase{"", false}, ValidityCase{"@", false},
                      ValidityCase{"n", false}, ValidityCase{"n0", false}, ValidityCase{"n-15.2x", false},
                      ValidityCase{"n(15.2", false}, ValidityCase{"n-15.2-", false}, ValidityCase{"n~%15.2", false},
                      ValidityCase{"n-15.99", false}, ValidityCase{"s", false}, ValidityCase{"s0", false},
                      ValidityCase{"s99999", false}, ValidityCase{"d19", false}, ValidityCase{"d0", false},
                      ValidityCase{"t9", false}, ValidityCase{"pp", false}, ValidityCase{"p###", false},
                      ValidityCase{"e08", false}));

}  // namespace
}  // namespace kv
