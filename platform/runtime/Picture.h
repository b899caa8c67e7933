// Display pictures: how a value shows in a list, an entry or a report, and
// how what a user types in an entry is read back.
//
// A picture may start with "@" ("@n-15.2" and "n-15.2" are the same); its
// letters are read without regard to case. The grammar:
//
//  kind      form                                   example            value      shows (numbers right-aligned
//                                                                                   in the width)
//  --------  -------------------------------------  -----------------  ---------  ------------------
//  number    n [cur] [sign] [fill] width [grp]      n-15.2             -1234.567  "-1,234.57"
//              [.places] [tsign] [cur] [b]          n$-19.2            1234.5     "$1,234.50"
//                                                   n(15.2)            -5         "(5.00)"
//                                                   n(15.2)            5          "5.00 "
//                                                   n_8 / n_6b         1234 / 0   "1234" / blanks
//                                                   n06 / n_010        42         "000042" / "0000000042"
//                                                   n-15_.2            1234.5     "1 234.50"
//                                                   n7.2~%~            12.5       " 12.50%"
//                                                   n3                 1234       "###"
//  text      s width                                s6                 "Smith"    "Smith "
//  date      d [0] 1..18 [sep] [b]                  d01 / d1           5 Jan 2026 "01/05/26" / " 1/05/26"
//  time      t [0] 1..8 [sep] [b]                   t03 / t3           17:30      "05:30PM" / " 5:30PM"
//  pattern   p chars p                              p(###) ###-####p   5551234567 "(555) 123-4567"
//
// Number pictures:
//  - width is the whole width of the result: currency, sign, separators and
//    point included. A value that does not fit shows as width '#'. The
//    number is rounded half away from zero to `places`.
//  - cur: "$" or a text between tildes ("~%~", "~ EUR~"), before the number
//    or after it.
//  - sign: "-" a leading minus for negatives; "(" with a closing ")" after
//    the places puts negatives in parentheses (positives get a blank where
//    the ")" goes, so that the digits line up); tsign "-" after the places is
//    a trailing minus. A picture without a sign still shows a negative
//    number's minus: an amount never shows as its opposite.
//  - fill: "_" leading blanks and no thousands separator; "0" leading zeros
//    and no separator ("_0" is the same as "0"). Without a fill the leading
//    positions are blank and thousands are separated by commas.
//  - grp: "_" separates thousands with a blank; "." with a period, when the
//    places mark follows it ("n12.`2" shows 1234.5 as "1.234,50").
//  - .places: "." and the number of decimals ("." alone: none); "`" instead
//    of "." makes the decimal point a comma.
//  - b: blank (width blanks) when the value rounds to zero.
//
// Date pictures (the serial of DateTime.h; no date shows blank):
//   d1 mm/dd/yy      d2 mm/dd/yyyy      d3 MMM dd,yyyy     d4 Month d, yyyy
//   d5 dd/mm/yy      d6 dd/mm/yyyy      d7 dd MMM yy       d8 dd MMM yyyy
//   d9 yy/mm/dd      d10 yyyy/mm/dd     d11 yymmdd         d12 yyyymmdd
//   d13 mm/yy        d14 mm/yyyy        d15 yy/mm          d16 yyyy/mm
//   d17 m/d/yyyy (short date)           d18 Weekday, Month d, yyyy (long date)
//  "0" after the d keeps the leading zero of a leading month or day; without
//  it that zero shows as a blank. sep replaces "/": "." "-" "_" (blank) or
//  "`" (comma). MMM is the month's first three letters in capitals.
//
// Time pictures (the time value of DateTime.h; no time shows blank):
//   t1 hh:mm    t2 hhmm    t3 hh:mmAM    t4 hh:mm:ss    t5 hhmmss
//   t6 hh:mm:ssAM          t7 h:mm AM (short time)      t8 h:mm:ss AM (long time)
//  "0" and sep as for dates (sep replaces ":").
//
// Pattern pictures: between the two p's, "#" is a digit, "<" a digit that
// shows as a blank while only zeros stand before it, "@" a letter; anything
// else stands as it is. A value fills the places from the right.
//
// Two-digit years typed into a date entry fall in the sliding century
// window: the 100 years that end `yearsAhead` (default 20) years after the
// current year of the clock (TODAY()).
//
// A picture that does not follow this grammar leaves values as they are:
// FORMAT gives the value's text, DEFORMAT the text unchanged and ParseEntry
// what was typed. So does the empty picture, except that DEFORMAT reads the
// text as a number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Value.h"

namespace kv {

std::string FORMAT(const Value& value, std::string_view picture);
inline std::string FORMAT(const Decimal& value, std::string_view picture) { return FORMAT(Value(value), picture); }
inline std::string FORMAT(int value, std::string_view picture) { return FORMAT(Value(value), picture); }
inline std::string FORMAT(long value, std::string_view picture) { return FORMAT(Value(value), picture); }
inline std::string FORMAT(long long value, std::string_view picture) { return FORMAT(Value(value), picture); }
inline std::string FORMAT(unsigned value, std::string_view picture) { return FORMAT(Value(value), picture); }
inline std::string FORMAT(double value, std::string_view picture) { return FORMAT(Value(value), picture); }
inline std::string FORMAT(std::string_view value, std::string_view picture) { return FORMAT(Value(value), picture); }
inline std::string FORMAT(const char* value, std::string_view picture) { return FORMAT(Value(value), picture); }
inline std::string FORMAT(const std::string& value, std::string_view picture) { return FORMAT(Value(value), picture); }

// The text with its formatting taken off: for a number picture (or none) the
// plain number ("$1,234.50-" -> "-1234.50"; "" when it holds no digit), for a
// date or time picture the serial or time value as text ("" when the text is
// no valid date or time), for a pattern picture the characters standing in
// its places ("(555) 123-4567" -> "5551234567"); text pictures leave the text
// as it is.
std::string DEFORMAT(std::string_view text, std::string_view picture = "");

// What an entry with this picture makes of what the user typed: a number
// (Decimal with the picture's places), a date serial, a time value or a
// text; nullopt when the typing is not valid for the picture (not a number,
// no such date, more decimals than the picture has, a minus where the picture
// has no sign, too wide to show). A blank entry is 0: no date, no time.
std::optional<Value> ParseEntry(std::string_view typed, std::string_view picture);

// True when the picture follows the grammar above.
bool IsValidPicture(std::string_view picture);

namespace picture {
// Sets the century window of two-digit years (see above). Process-wide.
void setCenturyWindow(int yearsAhead);
int centuryWindow();
}  // namespace picture

}  // namespace kv
