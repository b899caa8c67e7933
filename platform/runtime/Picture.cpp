/*
 * Converts values to display text, and typed text back to values, as directed by a picture: a
 * short code such as "n8.2" or "d2". FORMAT, DEFORMAT and ParseEntry first run parsePicture, which
 * yields one alternative of a variant, then branch on it to the number, text, date, time or
 * pattern helpers. A picture that cannot be read becomes the empty alternative, and the value or
 * text then passes through largely as it is. FORMAT marks numbers that do not fit with '#', while
 * ParseEntry answers nullopt for typing the picture does not accept. Pictures are parsed anew on
 * each call; the one piece of state kept between calls is the century window, an atomic that
 * decides what a two-digit year means.
 */
#include "platform/runtime/Picture.h"

#include <array>
#include <atomic>
#include <charconv>
#include <variant>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// ---------------------------------------------------------------------------
// Pictures as read from their text

struct NumberPicture {
  std::string currencyBefore;
  std::string currencyAfter;
  char leadingSign = 0;   // '-' or '('
  char trailingSign = 0;  // '-' or ')'
  char fill = 0;          // 0 or '_': leading blanks; '0': leading zeros
  // Counts everything shown, not just digits: currency texts, sign marks, separators and point all
  // have to fit. "$1,234.50" needs 9.
  int width = 0;
  char grouping = ',';    // 0: no thousands separator
  char point = '.';
  int places = 0;
  bool blankWhenZero = false;

  // Decides whether a negative entry is accepted in parseNumberEntry. Formatting does not ask it:
  // a negative value shows a "-" even when the picture names no sign.
  bool hasSign() const { return leadingSign != 0 || trailingSign != 0; }
};

struct TextPicture {
  int width = 0;
};

// Dates and times share the form: a layout number, the leading-zero mark, a
// separator and the blank mark.
struct CalendarPicture {
  int layout = 0;
  bool leadingZero = false;
  char separator = 0;  // 0: the layout's own
  bool blankWhenZero = false;
};

// Two distinct types with the same content, so that the variant can tell a date picture from a
// time picture.
struct DatePicture : CalendarPicture {};
struct TimePicture : CalendarPicture {};

struct PatternPicture {
  std::string layout;
};

using ParsedPicture =
    std::variant<std::monostate, NumberPicture, TextPicture, DatePicture, TimePicture, PatternPicture>;

// Widths beyond this are typing errors, not pictures; the limit also keeps a
// picture from asking for a huge string.
constexpr int kMaxWidth = 4096;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }


bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// Walks a picture's text; letters compare without regard to case.
class PictureReader {
public:
  explicit PictureReader(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // Past the end this gives '\0' rather than reading out of bounds, so callers may look ahead
  // without checking the length first.
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? lowerAscii(text_[pos_ + ahead]) : '\0';
  }
  bool take(char c) {
    if (atEnd() || peek() != c) return false;
    ++pos_;
    return true;
  }
  // A run of digits, when one stands here.
  std::optional<int> number() {
    std::size_t end = pos_;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    int value = 0;
    // Only digits lie between pos_ and end, so a failure here means an empty run or a number too
    // large for int. In both cases pos_ stays put, and the unread digits later make the atEnd
    // checks reject the picture.
    auto [ptr, ec] = std::from_chars(text_.data() + pos_, text_.data() + end, value);
    if (end == pos_ || ec != std::errc()) return std::nullopt;
    pos_ = end;
    return value;
  }
  // "$" or "~text~" (the text as written), when one stands here.
  std::optional<std::string> currency() {
    if (take('$')) return std::string("$");
    if (peek() != '~') return std::nullopt;
    std::size_t close = text_.find('~', pos_ + 1);
    // An opening "~" without its partner is not consumed. The reader stays on it, no width or end
    // of text is found there, and the whole picture is refused.
    if (close == std::string_view::npos) return std::nullopt;
    // Cut from text_ and not through peek, which would turn "~EUR~" into lower case.
    std::string text(text_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    return text;
  }

private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool validWidth(int width) { return width >= 1 && width <= kMaxWidth; }

// Fill, width, separator and places of a number picture.
bool readNumberCore(PictureReader& r, NumberPicture& p) {
  if (r.take('_')) p.fill = '_';
  // A zero counts as the fill mark only when another digit follows; a lone "0" is left to be read
  // as the width and is then refused by validWidth.
  if (r.peek() == '0' && IsDigit(r.peek(1))) {
    r.take('0');
    p.fill = '0';
  }
  std::optional<int> width = r.number();
  if (!width || !validWidth(*width)) return false;
  p.width = *width;
  // Either fill mark turns thousands separators off. This has to come before the separator is
  // read, so that an explicit one can turn them on again: "n08_" fills with zeros and groups with
  // blanks.
  if (p.fill != 0) p.grouping = 0;
  if (r.take('_')) {
    p.grouping = ' ';
  } else if (r.peek() == '.' && (r.peek(1) == '.' || r.peek(1) == '`')) {
    // A '.' groups thousands only if a decimal mark follows directly, which is why two characters
    // are examined before one is taken. "n10.`2" groups with '.' and uses ',' as the point, while
    // in "n10.2" the '.' is the point itself.
    r.take('.');
    p.grouping = '.';
  }
  if (r.take('.')) {
    p.point = '.';
  } else if (r.take('`')) {
    p.point = ',';
  } else {
    return true;
  }
  // A decimal mark with no digits after it is allowed and means no places.
  p.places = r.number().value_or(0);
  return p.places <= Decimal::MaxScale;
}

// The parts are read in one fixed order: currency, sign, core, sign, currency, blank mark. Each
// optional part leaves the reader where it was when absent, so a part in the wrong place is still
// unread at the end and fails the atEnd check.
std::optional<NumberPicture> readNumberPicture(PictureReader& r) {
  NumberPicture p;
  if (auto cur = r.currency()) p.currencyBefore = *cur;
  if (r.take('-')) {
    p.leadingSign = '-';
  } else if (r.take('(')) {
    p.leadingSign = '(';
  }
  if (!readNumberCore(r, p)) return std::nullopt;
  if (r.take('-')) {
    p.trailingSign = '-';
  } else if (r.take(')')) {
    p.trailingSign = ')';
  }
  if (auto cur = r.currency()) p.currencyAfter = *cur;
  p.blankWhenZero = r.take('b');
  // A "(" must be closed by ")", and neither may be paired with "-" or stand alone. A minus may be
  // asked for at one end only, as the sign functions show one mark.
  const bool parenthesesMatch = (p.leadingSign == '(') == (p.trailingSign == ')');
  const bool oneMinus = !(p.leadingSign == '-' && p.trailingSign == '-');
  if (!r.atEnd() || !parenthesesMatch || !oneMinus) return std::nullopt;
  return p;
}

// Shared by dates and times; lastLayout is the highest layout number of the kind in question. The
// range check matters beyond syntax, since the number is later used unchecked as an index into the
// layout tables. "d02-" gives layout 2, leading zero kept, separator '-'.
std::optional<CalendarPicture> readCalendarPicture(PictureReader& r, int lastLayout) {
  CalendarPicture p;
  if (r.peek() == '0' && IsDigit(r.peek(1))) {
    r.take('0');
    p.leadingZero = true;
  }
  std::optional<int> layout = r.number();
  if (!layout || *layout < 1 || *layout > lastLayout) return std::nullopt;
  p.layout = *layout;
  if (r.take('.')) {
    p.separator = '.';
  } else if (r.take('-')) {
    p.separator = '-';
  } else if (r.take('_')) {
    p.separator = ' ';
  } else if (r.take('`')) {
    p.separator = ',';
  }
  p.blankWhenZero = r.take('b');
  if (!r.atEnd()) return std::nullopt;
  return p;
}

std::optional<TextPicture> readTextPicture(PictureReader& r) {
  std::optional<int> width = r.number();
  if (!width || !validWidth(*width) || !r.atEnd()) return std::nullopt;
  return TextPicture{*width};
}

bool isPlace(char c) { return c == '#' || c == '<' || c == '@'; }

std::optional<PatternPicture> readPatternPicture(std::string_view text) {
  // text is the picture after its opening p; it must close with a p.
  if (text.empty() || lowerAscii(text.back()) != 'p') return std::nullopt;
  std::string layout(text.substr(0, text.size() - 1));
  // At least one place is required; a layout of fixed characters alone could not show anything of
  // a value.
  bool hasPlace = false;
  for (char c : layout) hasPlace = hasPlace || isPlace(c);
  if (!hasPlace || static_cast<int>(layout.size()) > kMaxWidth) return std::nullopt;
  return PatternPicture{layout};
}

// These bounds are both the highest accepted layout numbers and the sizes of the text tables, less
// the unused slot 0. Raising one without adding its text still compiles and leaves an empty layout
// behind.
constexpr int kDateLayouts = 18;
constexpr int kTimeLayouts = 8;

// Pictures often come from fixed-length text fields, blank-padded.
ParsedPicture parsePicture(std::string_view text) {
  text = TrimmedView(text);
  // The "@" in front is optional, so "@n8.2" and "n8.2" give the same picture. It is removed
  // before the test for empty text, because front() must not be called on an empty view.
  if (!text.empty() && text.front() == '@') text.remove_prefix(1);
  if (text.empty()) return {};
  PictureReader r(text.substr(1));
  switch (lowerAscii(text.front())) {
    case 'n':
      if (auto p = readNumberPicture(r)) return *p;
      break;
    case 's':
      if (auto p = readTextPicture(r)) return *p;
      break;
    case 'd':
      if (auto p = readCalendarPicture(r, kDateLayouts)) return DatePicture{*p};
      break;
    case 't':
      if (auto p = readCalendarPicture(r, kTimeLayouts)) return TimePicture{*p};
      break;
    case 'p':
      if (auto p = readPatternPicture(text.substr(1))) return *p;
      break;
    default:
      break;
  }
  // Reached when the letter is unknown or the rest did not parse; the variant then holds
  // std::monostate, which the public functions treat as no usable picture.
  return {};
}

// ---------------------------------------------------------------------------
// Numbers

std::string groupedWhole(std::string_view digits, char separator) {
  if (separator == 0) return std::string(digits);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever the digits still to come number a multiple of three, except at
    // the very start. For "1234567" that is before the 2 (6 left) and before the 5 (3 left),
    // giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// Digits, separators and point of a magnitude already rounded to the places.
std::string numberBody(const Decimal& magnitude, const NumberPicture& p) {
  std::string plain = magnitude.toString(p.places);
  std::size_t dot = plain.find('.');
  // When there is no '.', dot is npos and substr takes the whole text, so pictures without places
  // need no branch of their own.
  std::string body = groupedWhole(std::string_view(plain).substr(0, dot), p.grouping);
  if (dot != std::string::npos) body += p.point + plain.substr(dot + 1);
  return body;
}

std::string leadingSignText(const NumberPicture& p, bool negative) {
  if (!negative) return {};
  // A negative value must never look positive: "(" if the picture asks for it, nothing if a
  // trailing "-" will carry the sign, and otherwise a "-" even in a picture without any sign mark.
  return p.leadingSign == '(' ? "(" : (p.trailingSign == '-' ? "" : "-");
}

// Positives keep a blank where the trailing sign goes so that the digits of
// a column line up.
std::string trailingSignText(const NumberPicture& p, bool negative) {
  if (p.trailingSign == 0) return {};
  return negative ? std::string(1, p.trailingSign) : " ";
}

// The number in the picture, or nullopt when it needs more than the width.
std::optional<std::string> formatNumber(const Decimal& value, const NumberPicture& p) {
  // Rounding comes first so that the zero test and the sign apply to what is shown. With two
  // places, -0.004 becomes zero and appears without a minus, or as blanks when the picture ends in
  // "b".
  const Decimal rounded = value.rounded(p.places);
  const auto width = static_cast<std::size_t>(p.width);
  if (rounded.isZero() && p.blankWhenZero) return std::string(width, ' ');
  const bool negative = rounded.sign() < 0;
  const std::string body = numberBody(negative ? -rounded : rounded, p);
  const std::string before = p.currencyBefore + leadingSignText(p, negative);
  const std::string after = trailingSignText(p, negative) + p.currencyAfter;
  const std::size_t used = before.size() + body.size() + after.size();
  if (used > width) return std::nullopt;
  // Zeros go between the sign and the digits, blanks go before everything. For -5 in "n-08.2",
  // used is 5 and three zeros fill the gap: "-0005.00". With blank fill and the same width the
  // result is "   -5.00".
  if (p.fill == '0') return before + std::string(width - used, '0') + body + after;
  return std::string(width - used, ' ') + before + body + after;
}

// Both ways of not fitting, a text wider than the picture and a DecimalOverflow from conversion or
// rounding, end in a full width of '#', so a cut-off number is never shown as if it were complete.
std::string formatNumberOrMarks(const Value& value, const NumberPicture& p) {
  try {
    if (auto text = formatNumber(value.toDecimal(), p)) return *text;
  } catch (const DecimalOverflow&) {
    // A value beyond 31 digits does not fit any picture either.
  }
  return std::string(static_cast<std::size_t>(p.width), '#');
}

// A number as typed: the sign and the digits before and after the point.
struct TypedNumber {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

// Currency texts match without their blanks: "~EUR ~" takes "EUR1.00" too.
bool stripPrefix(std::string_view& s, std::string_view prefix) {
  prefix = TrimmedView(prefix);
  // An empty prefix must answer false. Callers loop until nothing more is stripped, so a true
  // result has to mean that s became shorter, or the loop would never end.
  if (prefix.empty() || s.size() < prefix.size() || !equalsIgnoringCase(s.substr(0, prefix.size()), prefix)) return false;
  s.remove_prefix(prefix.size());
  s = TrimmedView(s);
  return true;
}

bool stripSuffix(std::string_view& s, std::string_view suffix) {
  suffix = TrimmedView(suffix);
  if (suffix.empty() || s.size() < suffix.size() || !equalsIgnoringCase(s.substr(s.size() - suffix.size()), suffix))
    return false;
  s.remove_suffix(suffix.size());
  s = TrimmedView(s);
  return true;
}

// Takes one sign mark off either end; false when there was none. A second
// minus makes the typing invalid.
bool stripSignMark(std::string_view& s, bool& negative, bool& valid) {
  // A plus is dropped without touching negative or valid, so "+5" is accepted as 5 under a picture
  // that has no sign.
  if (!s.empty() && s.front() == '+') {
    s = TrimmedView(s.substr(1));
    return true;
  }
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    s = TrimmedView(s.substr(1, s.size() - 2));
  } else if (!s.empty() && s.front() == '-') {
    s = TrimmedView(s.substr(1));
  } else if (!s.empty() && s.back() == '-') {
    s = TrimmedView(s.substr(0, s.size() - 1));
  } else {
    return false;
  }
  // The flag is already set when an earlier pass took a minus, so "--5" and "(-5)" are both
  // invalid.
  if (negative) valid = false;
  negative = true;
  return true;
}

// Digits with thousands separators: groups of three after a first group of
// one to three, or no separators at all.
bool readWholeDigits(std::string_view s, std::string_view separators, std::string& whole) {
  std::vector<std::string_view> groups;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    // The loop runs one step past the last character to close the final group. The size test must
    // stay first, as it keeps s[i] from being read there.
    if (i == s.size() || separators.find(s[i]) != std::string_view::npos) {
      groups.push_back(s.substr(start, i - start));
      start = i + 1;
    } else if (!IsDigit(s[i])) {
      return false;
    }
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::size_t n = groups[g].size();
    // A single group may have any length, since that is a number typed without separators.
    const bool fits = groups.size() == 1 || (g == 0 ? n >= 1 && n <= 3 : n == 3);
    if (!fits) return false;
    whole += groups[g];
  }
  return true;
}

std::optional<TypedNumber> readTypedNumber(std::string_view typed, const NumberPicture& p) {
  TypedNumber t;
  std::string_view s = TrimmedView(typed);
  bool valid = true;
  // Currency and sign marks may stand in either order: "-$5", "$-5", "($5)".
  bool stripped = true;
  while (stripped) {
    // Each pass takes one mark off and starts over, which is what allows any order. "($5)" loses
    // its parentheses in the first pass and the "$" in the second, leaving "5" with negative set.
    stripped = stripPrefix(s, p.currencyBefore) || stripSuffix(s, p.currencyAfter) || stripSignMark(s, t.negative, valid);
  }
  if (!valid) return std::nullopt;
  std::string separators;
  if (p.grouping != 0) separators += p.grouping;
  // A typed comma is accepted as a thousands separator even if the picture groups differently or
  // not at all, unless the comma is the decimal point.
  if (p.point != ',') separators += ',';
  const std::size_t point = s.find(p.point);
  std::string_view wholeText = s.substr(0, point);
  if (point != std::string_view::npos) {
    for (char c : s.substr(point + 1)) {
      if (!IsDigit(c)) return std::nullopt;
      t.fraction += c;
    }
  }
  if (!wholeText.empty() && !readWholeDigits(wholeText, separators, t.whole)) return std::nullopt;
  // Either side of the point may be missing, as in ".5" or "5.", but not both: a lone point or a
  // bare sign is no number.
  if (t.whole.empty() && t.fraction.empty()) return std::nullopt;
  return t;
}

// Yields the value rounded to the picture's places, or nullopt if the typing is malformed, has a
// sign the picture lacks, has too many places or would not fit when shown again. A blank entry
// counts as zero.
std::optional<Value> parseNumberEntry(std::string_view typed, const NumberPicture& p) {
  if (TrimmedView(typed).empty()) return Value(Decimal(0).rounded(p.places));
  std::optional<TypedNumber> t = readTypedNumber(typed, p);
  if (!t || (t->negative && !p.hasSign())) return std::nullopt;
  while (static_cast<int>(t->fraction.size()) > p.places && t->fraction.back() == '0') t->fraction.pop_back();
  // Surplus zeros were dropped above, but other surplus digits are refused rather than rounded
  // away. With two places "1.500" is accepted as 1.50 and "1.505" is not.
  if (static_cast<int>(t->fraction.size()) > p.places) return std::nullopt;
  std::string plain = (t->negative ? "-" : "") + (t->whole.empty() ? "0" : t->whole);
  if (!t->fraction.empty()) plain += "." + t->fraction;
  std::optional<Decimal> number = Decimal::parse(plain);
  if (!number) return std::nullopt;
  try {
    Decimal value = number->rounded(p.places);
    // Formats the value just to see whether it fits, so that an accepted entry never shows as '#'
    // marks. "12345.67" is refused for "n8.2" because "12,345.67" takes 9 characters.
    if (!formatNumber(value, p)) return std::nullopt;
    return Value(value);
  } catch (const DecimalOverflow&) {
    return std::nullopt;
  }
}

// The plain number in any text: its digits, the first decimal point, and a
// minus when a "-" or "(" stands before the first digit with nothing but
// blanks and currency marks, or a "-" or ")" after the last digit likewise.
// A minus between digits ("555-1234", "INV-00042") is no sign.
std::string deformatNumber(std::string_view text, char point, std::string_view currencyBefore,
                           std::string_view currencyAfter) {
  std::string_view s = TrimmedView(text);
  while (stripPrefix(s, currencyBefore) || stripSuffix(s, currencyAfter)) {
  }
  const std::size_t first = s.find_first_of("0123456789");
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_of("0123456789");
  const std::string_view head = s.substr(0, first);
  const std::string_view tail = s.substr(last + 1);
  // The '.' is allowed here so that "-.5" keeps its minus even though the first digit comes after
  // the point.
  const bool headIsMarks = head.find_first_not_of(" $+-(.") == std::string_view::npos;
  const bool tailIsMarks = tail.find_first_not_of(" $-)") == std::string_view::npos;
  // A minus at either end is judged on its own, while parentheses count only as a pair with
  // nothing but marks around the digits. "(5)" gives "-5" and "(5" gives "5".
  const bool minus = (headIsMarks && head.find('-') != std::string_view::npos) ||
                     (tailIsMarks && tail.find('-') != std::string_view::npos) ||
                     (headIsMarks && tailIsMarks && head.find('(') != std::string_view::npos &&
                      tail.find(')') != std::string_view::npos);
  std::string out = minus ? "-" : "";
  bool pointSeen = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      out += s[i];
    } else if (s[i] == point && !pointSeen && i < last) {
      pointSeen = true;
      out += '.';
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Dates and times

// Layouts: a run of one letter is a field (m month, d day, y year, N month
// name: NNN three capitals, NNNN in full; W weekday; for times h hour, m
// minutes, s seconds, X AM/PM); one letter alone shows without a leading
// zero. Other characters stand as they are; "/" and ":" give way to the
// picture's separator.
constexpr std::array<std::string_view, kDateLayouts + 1> kDateLayoutText = {
    "",           "mm/dd/yy",   "mm/dd/yyyy", "NNN dd,yyyy", "NNNN d, yyyy", "dd/mm/yy", "dd/mm/yyyy",
    "dd NNN yy",  "dd NNN yyyy", "yy/mm/dd",  "yyyy/mm/dd", "yymmdd",       "yyyymmdd", "mm/yy",
    "mm/yyyy",    "yy/mm",      "yyyy/mm",    "m/d/yyyy",   "WWWW, NNNN d, yyyy"};

// As with the dates, slot 0 is unused so that the layout number is the index. An X in a layout
// also switches its hours to the twelve-hour clock.
constexpr std::array<std::string_view, kTimeLayouts + 1> kTimeLayoutText = {
    "", "hh:mm", "hhmm", "hh:mmX", "hh:mm:ss", "hhmmss", "hh:mm:ssX", "h:mm X", "h:mm:ss X"};

constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};

constexpr std::array<std::string_view, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};

struct LayoutToken {
  char letter;       // 0 for a character that stands as it is
  std::size_t count;  // letters in the run
  char literal;
};

// Cuts a layout into fields and single literal characters. "mm/dd/yy" gives m with count 2, '/', d
// with count 2, '/', y with count 2. Runs are compared by exact case, so the layout letters are
// case-sensitive.
std::vector<LayoutToken> tokensOf(std::string_view layout) {
  std::vector<LayoutToken> tokens;
  for (std::size_t i = 0; i < layout.size();) {
    const char c = layout[i];
    if (!isLetter(c)) {
      tokens.push_back({0, 1, c});
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < layout.size() && layout[end] == c) ++end;
    tokens.push_back({c, end - i, 0});
    i = end;
  }
  return tokens;
}

// Pads but never cuts: 7 in two digits gives "07", and 12 in one digit stays "12".
std::string zeroPadded(int value, std::size_t digits) {
  std::string text = std::to_string(value);
  return text.size() >= digits ? text : std::string(digits - text.size(), '0') + text;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return out;
}

// Layout characters that the picture's separator replaces.
char separatorOf(char literal, const CalendarPicture& p) {
  return (literal == '/' || literal == ':') && p.separator != 0 ? p.separator : literal;
}

// Without the leading-zero mark, a first field of two digits followed by a
// separator shows its leading zero as a blank.
std::string withLeadingBlank(std::string text, const std::vector<LayoutToken>& tokens, const CalendarPicture& p) {
  // A literal must follow the first field, so "hhmm" and other unseparated layouts keep the zero:
  // half past nine is "0930" there but " 9:30" in "hh:mm". Text that begins with such a field has
  // at least two characters, which makes front() valid.
  const bool firstIsPaddedNumber = tokens.size() > 1 && tokens[0].count == 2 && tokens[1].letter == 0 &&
                                   (tokens[0].letter == 'm' || tokens[0].letter == 'd' || tokens[0].letter == 'h');
  if (!p.leadingZero && firstIsPaddedNumber && text.front() == '0') text.front() = ' ';
  return text;
}

std::string dateField(const LayoutToken& t, LONG serial) {
  const int year = YEAR(serial);
  // The month number is used as an index directly, so it has to be 1 to 12. formatDate turns away
  // serials whose year is 0 before any field is built.
  const std::string_view month = kMonthNames[static_cast<std::size_t>(MONTH(serial) - 1)];
  switch (t.letter) {
    case 'm': return zeroPadded(MONTH(serial), t.count);
    case 'd': return zeroPadded(DAY(serial), t.count);
    case 'y': return t.count == 2 ? zeroPadded(year % 100, 2) : std::to_string(year);
    case 'N': return t.count == 3 ? upperAscii(month.substr(0, 3)) : std::string(month);
    case 'W': return std::string(kWeekdayNames[static_cast<std::size_t>(DayOfWeek(serial))]);
    default: return {};
  }
}

std::string formatDate(LONG serial, const DatePicture& p) {
  if (YEAR(serial) == 0) return {};  // no date, or a serial outside the calendar
  const auto tokens = tokensOf(kDateLayoutText[static_cast<std::size_t>(p.layout)]);
  std::string out;
  for (const LayoutToken& t : tokens) out += t.letter == 0 ? std::string(1, separatorOf(t.literal, p)) : dateField(t, serial);
  return withLeadingBlank(out, tokens, p);
}

std::string timeField(const LayoutToken& t, LONG time, bool twelveHour) {
  const int hours = HOURS(time);
  switch (t.letter) {
    // Hours 0 and 12 both show as 12 on the twelve-hour clock; the X field tells them apart. 13
    // shows as 1.
    case 'h': return zeroPadded(twelveHour ? (hours % 12 == 0 ? 12 : hours % 12) : hours, t.count);
    case 'm': return zeroPadded(MINUTES(time), t.count);
    case 's': return zeroPadded(SECONDS(time), t.count);
    case 'X': return hours < 12 ? "AM" : "PM";
    default: return {};
  }
}

std::string formatTime(LONG time, const TimePicture& p) {
  // Zero stands for no time, as year 0 does for dates, and gives an empty text rather than blanks.
  if (time <= 0) return {};
  const std::string_view layout = kTimeLayoutText[static_cast<std::size_t>(p.layout)];
  const bool twelveHour = layout.find('X') != std::string_view::npos;
  const auto tokens = tokensOf(layout);
  std::string out;
  for (const LayoutToken& t : tokens) {
    out += t.letter == 0 ? std::string(1, separatorOf(t.literal, p)) : timeField(t, time, twelveHour);
  }
  return withLeadingBlank(out, tokens, p);
}

// Number of years after the current one that the window still covers. It is shared by the whole
// process and atomic, so setting it while another thread parses a date is no data race.
std::atomic<int> yearsAheadOfWindow{20};

// The year of the century window whose last two digits are these.
int windowYear(int twoDigits) {
  const int end = YEAR(TODAY()) + yearsAheadOfWindow.load();
  const int start = end - 99;
  // Adds to start the distance from its last two digits to the typed ones, wrapped into 0 to 99.
  // The extra 100 is needed as % can be negative in C++. If the current year is 2026 and the
  // setting 20, the window is 1947 to 2046: 46 gives -1, then 99, so 2046, while 47 gives 0, so
  // 1947.
  return start + ((twoDigits - start % 100) % 100 + 100) % 100;
}

// What a user typed, cut into runs of digits and runs of letters; every
// other character only separates them.
struct TypedRun {
  std::string text;
  bool digits;
};

std::vector<TypedRun> runsOf(std::string_view typed) {
  std::vector<TypedRun> runs;
  for (char c : typed) {
    const bool digit = IsDigit(c);
    if (!digit && !isLetter(c)) {
      // An empty run serves as a marker that the previous one is closed. Without it "12/31" would
      // join up as "1231". Repeated separators add no second marker, and the next digit or letter
      // fills the one that is there.
      if (!runs.empty() && !runs.back().text.empty()) runs.push_back({"", false});
      continue;
    }
    // A change between digits and letters also starts a new run, so "9PM" is cut into "9" and "PM"
    // without a separator.
    if (runs.empty() || (!runs.back().text.empty() && runs.back().digits != digit)) runs.push_back({"", digit});
    runs.back().text += c;
    runs.back().digits = digit;
  }
  // Separators at the end leave their marker unfilled; it is removed so that callers can rely on
  // every run having text, which std::stoi needs.
  if (!runs.empty() && runs.back().text.empty()) runs.pop_back();
  return runs;
}

// The index of the month or weekday whose name starts with at least three
// letters of the word; nullopt when none does.
template <std::size_t N>
std::optional<int> nameIndex(std::string_view word, const std::array<std::string_view, N>& names) {
  // Three letters are enough to tell all the names apart; with two, "Ju" would silently mean June.
  // Longer beginnings such as "Sept" match too, but a word longer than the name does not.
  if (word.size() < 3) return std::nullopt;
  for (std::size_t i = 0; i < N; ++i) {
    if (word.size() <= names[i].size() && equalsIgnoringCase(word, names[i].substr(0, word.size())))
      return static_cast<int>(i);
  }
  return std::nullopt;
}

struct TypedDate {
  // 0 means not given yet; readTypedDate uses that to see whether a month name has been found.
  int month = 0;
  int day = 1;  // month-and-year layouts mean the first
  // Kept as text because its length matters: one or two digits go through the century window and
  // four are taken literally.
  std::string year;
};

// The order of month ('m'), day ('d') and year ('y') in a date layout.
std::string dateFieldOrder(std::string_view layout) {
  std::string order;
  for (const LayoutToken& t : tokensOf(layout)) {
    const char field = t.letter == 'N' ? 'm' : t.letter;
    if ((field == 'm' || field == 'd' || field == 'y') && order.find(field) == std::string::npos) order += field;
  }
  return order;
}

bool assignDateField(TypedDate& date, char field, std::string_view digits) {
  // This limit also keeps std::stoi from overflowing on a long run of digits.
  if (digits.size() > (field == 'y' ? 4u : 2u)) return false;
  if (field == 'y') {
    date.year = std::string(digits);
    return true;
  }
  (field == 'm' ? date.month : date.day) = std::stoi(std::string(digits));
  return true;
}

// One run of digits typed without separators ("123126", "20261231"): the
// month and day take two digits each and the year what is left (2 or 4).
bool splitUnseparated(TypedDate& date, std::string_view order, std::string_view digits) {
  const std::size_t otherDigits = 2 * (order.size() - 1);
  if (digits.size() < otherDigits) return false;
  const std::size_t yearDigits = digits.size() - otherDigits;
  if (yearDigits != 2 && yearDigits != 4) return false;
  std::size_t at = 0;
  for (char field : order) {
    const std::size_t n = field == 'y' ? yearDigits : 2;
    assignDateField(date, field, digits.substr(at, n));
    at += n;
  }
  return true;
}

// Numbers are assigned in the picture's field order, while a month name may stand anywhere and
// takes 'm' out of that order. "Dec 31, 2026" under "mdy" sets month 12 and leaves "dy" for 31 and
// 2026. Weekday names are accepted but not compared with the date; other words, or a second month
// name, make the entry invalid.
std::optional<TypedDate> readTypedDate(std::string_view typed, std::string_view order) {
  TypedDate date;
  std::vector<std::string> numbers;
  for (const TypedRun& run : runsOf(typed)) {
    if (run.digits) {
      numbers.push_back(run.text);
    } else if (auto month = nameIndex(run.text, kMonthNames); month && date.month == 0) {
      date.month = *month + 1;
    } else if (!nameIndex(run.text, kWeekdayNames)) {
      return std::nullopt;
    }
  }
  std::string fields(order);
  // Every date layout contains a month, so find succeeds here; a layout without one would make
  // erase throw.
  if (date.month != 0) fields.erase(fields.find('m'), 1);
  // Only tried when several fields are still open. In "Dec 2026" under a month-and-year layout the
  // year alone remains, and its four digits must not be split.
  if (numbers.size() == 1 && numbers[0].size() > 2 && fields.size() > 1) {
    if (date.month != 0 || !splitUnseparated(date, fields, numbers[0])) return std::nullopt;
    return date;
  }
  if (numbers.size() != fields.size()) return std::nullopt;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!assignDateField(date, fields[i], numbers[i])) return std::nullopt;
  }
  return date;
}

// Distinguishes 0, a blank entry meaning no date, from nullopt, an entry that is no valid date.
std::optional<LONG> parseDateEntry(std::string_view typed, const DatePicture& p) {
  if (TrimmedView(typed).empty()) return 0;
  const std::optional<TypedDate> date = readTypedDate(typed, dateFieldOrder(kDateLayoutText[p.layout]));
  if (!date || date->year.empty() || date->year.size() == 3) return std::nullopt;
  const int year = date->year.size() <= 2 ? windowYear(std::stoi(date->year)) : std::stoi(date->year);
  // The month is checked before DaysInMonth is called with it. The year has to be resolved first,
  // because the length of February depends on it.
  if (date->month < 1 || date->month > 12 || date->day < 1 || date->day > DaysInMonth(date->month, year))
    return std::nullopt;
  const LONG serial = DATE(date->month, date->day, year);
  // A 0 from DATE is refused, as it would otherwise be taken for a blank entry.
  if (serial == 0) return std::nullopt;
  return serial;
}

// Takes "AM", "PM", "A" or "P" off the end of a typed time: 0 none, 'a' or 'p'.
char stripMeridiem(std::vector<TypedRun>& runs, bool& valid) {
  if (runs.empty() || runs.back().digits) return 0;
  const std::string word = upperAscii(runs.back().text);
  runs.pop_back();
  if (word == "AM" || word == "A") return 'a';
  if (word == "PM" || word == "P") return 'p';
  valid = false;
  return 0;
}

std::optional<std::array<int, 3>> readTimeFields(const std::vector<TypedRun>& runs) {
  std::array<int, 3> hms = {0, 0, 0};
  for (const TypedRun& run : runs) {
    if (!run.digits) return std::nullopt;
  }
  if (runs.size() == 1 && runs[0].text.size() > 2) {
    const std::string& d = runs[0].text;  // "930", "1730", "173005"
    if (d.size() > 6) return std::nullopt;
    // An odd count means the hour was typed with one digit: "930" is 9 and 30, "93005" is 9, 30
    // and 05, "1730" is 17 and 30. Ranges are left for parseTimeEntry to check.
    const std::size_t hourDigits = d.size() % 2 == 0 ? 2 : 1;
    hms[0] = std::stoi(d.substr(0, hourDigits));
    hms[1] = std::stoi(d.substr(hourDigits, 2));
    if (d.size() > hourDigits + 2) hms[2] = std::stoi(d.substr(hourDigits + 2));
    return hms;
  }
  if (runs.empty() || runs.size() > 3) return std::nullopt;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].text.size() > 2) return std::nullopt;
    // Fields that were not typed stay 0, so "9" alone means nine o'clock.
    hms[i] = std::stoi(runs[i].text);
  }
  return hms;
}

// Needs no picture, as hours, minutes and seconds come in the same order in every time layout. As
// with dates, 0 is a blank entry and nullopt an invalid one.
std::optional<LONG> parseTimeEntry(std::string_view typed) {
  if (TrimmedView(typed).empty()) return 0;
  std::vector<TypedRun> runs = runsOf(typed);
  bool valid = true;
  const char meridiem = stripMeridiem(runs, valid);
  const std::optional<std::array<int, 3>> hms = valid ? readTimeFields(runs) : std::nullopt;
  if (!hms) return std::nullopt;
  int hours = (*hms)[0];
  if (meridiem != 0) {
    if (hours < 1 || hours > 12) return std::nullopt;
    // The remainder maps 12 to 0 before the afternoon offset is added: "12:30 AM" becomes 0:30,
    // "12:30 PM" stays 12:30 and "1 PM" becomes 13.
    hours = hours % 12 + (meridiem == 'p' ? 12 : 0);
  }
  if (hours > 23 || (*hms)[1] > 59 || (*hms)[2] > 59) return std::nullopt;
  return TIME(hours, (*hms)[1], (*hms)[2]);
}

// ---------------------------------------------------------------------------
// Patterns

bool fitsPlace(char place, char c) {
  if (place == '@') return isLetter(c);
  return IsDigit(c);
}

// The characters a value puts into the places: a number's whole digits, a
// text's letters and digits.
std::string patternCharacters(const Value& value) {
  std::string chars;
  if (value.isNumeric()) {
    const Decimal whole = value.toDecimal().truncated(0);
    // The sign is dropped, since a pattern has no place for it; the fraction has been cut off, not
    // rounded.
    chars = (whole.sign() < 0 ? -whole : whole).toString();
    return chars == "0" ? "" : chars;
  }
  for (char c : value.toString()) {
    if (IsDigit(c) || isLetter(c)) chars += c;
  }
  return chars;
}

// Fills the places from the right by padding the characters with zeros on the left. 12345 in
// "p###-##-####p" becomes "000012345" and shows as "000-01-2345". More characters than places give
// '#' across the whole layout.
std::string formatPattern(const Value& value, const PatternPicture& p) {
  std::size_t places = 0;
  for (char c : p.layout) places += isPlace(c) ? 1 : 0;
  const std::string overflow(p.layout.size(), '#');
  std::string chars;
  try {
    chars = patternCharacters(value);
  } catch (const DecimalOverflow&) {
    return overflow;  // a REAL beyond 31 digits has more digits than any pattern
  }
  if (chars.size() > places) return overflow;
  chars.insert(0, places - chars.size(), '0');
  std::string out;
  std::size_t next = 0;
  bool onlyZerosSoFar = true;
  for (char c : p.layout) {
    if (!isPlace(c)) {
      out += c;
      continue;
    }
    const char ch = chars[next++];
    onlyZerosSoFar = onlyZerosSoFar && ch == '0';
    // "<" blanks a zero only while nothing but zeros has come before, counting those in "#" places
    // too: 105 in "p<#/##p" shows as " 1/05". "@" shows a blank for anything but a letter, which
    // includes the padding zeros.
    out += (c == '<' && onlyZerosSoFar) ? ' ' : (c == '@' && !isLetter(ch) ? ' ' : ch);
  }
  return out;
}

// Typed exactly in the layout: "(555) 123-4567".
std::optional<std::string> readPatternInLayout(std::string_view typed, std::string_view layout) {
  if (typed.size() != layout.size()) return std::nullopt;
  std::string chars;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const char place = layout[i];
    const char c = typed[i];
    if (!isPlace(place)) {
      if (c != place) return std::nullopt;
    } else if (place == '<' && c == ' ' && chars.empty()) {
      continue;  // a leading place left blank
    } else if (!fitsPlace(place, c)) {
      return std::nullopt;
    } else {
      chars += c;
    }
  }
  return chars;
}

// Typed with other punctuation or none: "555.123.4567", "5551234567". The
// letters and digits typed fill the places (and match the layout's own
// letters and digits) in order; leading "<" places may be left out.
std::optional<std::string> readPatternLoosely(std::string_view typed, std::string_view layout) {
  // The layout's own letters and digits become slots as well, so that a fixed "1" in front has to
  // be typed, and is checked, but is not returned as part of the value.
  std::string slots;
  for (char c : layout) {
    if (isPlace(c) || IsDigit(c) || isLetter(c)) slots += c;
  }
  std::string typedChars;
  for (char c : typed) {
    if (IsDigit(c) || isLetter(c)) {
      typedChars += c;
    } else if (c != ' ' && c != '-' && c != '(' && c != ')' && c != '.' && c != '/') {
      return std::nullopt;
    }
  }
  if (typedChars.size() > slots.size()) return std::nullopt;
  // The typed characters are lined up with the last slots, and those left over in front must all
  // be "<". "105" against "<#/##" has three characters for the slots "<###", skips the first and
  // returns "105".
  std::size_t skip = slots.size() - typedChars.size();
  for (std::size_t i = 0; i < skip; ++i) {
    if (slots[i] != '<') return std::nullopt;
  }
  std::string chars;
  for (std::size_t i = 0; i < typedChars.size(); ++i) {
    const char slot = slots[skip + i];
    const char c = typedChars[i];
    if (isPlace(slot) ? !fitsPlace(slot, c) : c != slot) return std::nullopt;
    if (isPlace(slot)) chars += c;
  }
  return chars;
}

std::optional<std::string> readPattern(std::string_view typed, const PatternPicture& p) {
  if (TrimmedView(typed).empty()) return std::string();  // a blank entry: nothing typed yet
  // The exact match gets the untrimmed text, since a leading blank may stand for an empty "<"
  // place; trimming first would change the length and make it fail.
  if (auto exact = readPatternInLayout(typed, p.layout)) return exact;
  return readPatternLoosely(TrimmedView(typed), p.layout);
}

// ---------------------------------------------------------------------------
// Texts

std::string formatText(const Value& value, const TextPicture& p) {
  std::string text = value.toString();
  // Pads short texts with blanks and cuts long ones, so the result always has the picture's width.
  text.resize(static_cast<std::size_t>(p.width), ' ');
  return text;
}

std::optional<Value> parseTextEntry(std::string_view typed, const TextPicture& p) {
  // Only trailing blanks go; leading ones are part of the text. For an all-blank entry the search
  // gives npos, and adding 1 wraps to 0, so the result is empty.
  const std::string_view clipped = typed.substr(0, typed.find_last_not_of(' ') + 1);
  if (static_cast<int>(clipped.size()) > p.width) return std::nullopt;
  return Value(std::string(clipped));
}

// Date and time values as FORMAT reads them: the whole part of the number.
LONG wholeValue(const Value& value) {
  try {
    const long long v = value.toInt64();
    // Negative numbers and those too large for the 31 value bits become 0, which the date and time
    // formatters show as an empty text.
    return v >= 0 && v <= 0x7FFFFFFF ? static_cast<LONG>(v) : 0;
  } catch (const DecimalOverflow&) {
    return 0;
  }
}

}  // namespace

std::string FORMAT(const Value& value, std::string_view picture) {
  const ParsedPicture parsed = parsePicture(picture);
  if (const auto* p = std::get_if<NumberPicture>(&parsed)) return formatNumberOrMarks(value, *p);
  if (const auto* p = std::get_if<TextPicture>(&parsed)) return formatText(value, *p);
  if (const auto* p = std::get_if<DatePicture>(&parsed)) return formatDate(wholeValue(value), *p);
  if (const auto* p = std::get_if<TimePicture>(&parsed)) return formatTime(wholeValue(value), *p);
  if (const auto* p = std::get_if<PatternPicture>(&parsed)) return formatPattern(value, *p);
  // Without a usable picture the value appears in its own text form.
  return value.toString();
}

// Reduces shown or typed text to plain text. It has no way to report failure, so a date or time
// that cannot be read gives an empty text, just as a blank one does.
std::string DEFORMAT(std::string_view text, std::string_view picture) {
  const ParsedPicture parsed = parsePicture(picture);
  if (const auto* p = std::get_if<NumberPicture>(&parsed))
    return deformatNumber(text, p->point, p->currencyBefore, p->currencyAfter);
  if (std::holds_alternative<TextPicture>(parsed)) return std::string(text);
  if (const auto* p = std::get_if<DatePicture>(&parsed)) {
    const std::optional<LONG> serial = parseDateEntry(text, *p);
    return serial && *serial != 0 ? std::to_string(*serial) : std::string();
  }
  if (std::holds_alternative<TimePicture>(parsed)) {
    const std::optional<LONG> time = parseTimeEntry(text);
    return time && *time != 0 ? std::to_string(*time) : std::string();
  }
  if (const auto* p = std::get_if<PatternPicture>(&parsed)) {
    if (auto chars = readPattern(text, *p)) return *chars;
    // Text that does not match the pattern is not refused: its letters and digits are returned
    // whatever their number and kind.
    std::string chars;
    for (char c : text) {
      if (IsDigit(c) || isLetter(c)) chars += c;
    }
    return chars;
  }
  // A blank picture means the text is read as a number with '.' as its point. A picture that is
  // present but unreadable returns the text unchanged.
  if (TrimmedView(picture).empty()) return deformatNumber(text, '.', "", "");
  return std::string(text);
}

// Stricter than DEFORMAT: typing that does not suit the picture gives nullopt. A blank entry is
// valid and becomes 0 for numbers, dates and times, and an empty text for text and pattern
// pictures. Without a usable picture the typing is accepted as it stands.
std::optional<Value> ParseEntry(std::string_view typed, std::string_view picture) {
  const ParsedPicture parsed = parsePicture(picture);
  if (const auto* p = std::get_if<NumberPicture>(&parsed)) return parseNumberEntry(typed, *p);
  if (const auto* p = std::get_if<TextPicture>(&parsed)) return parseTextEntry(typed, *p);
  if (const auto* p = std::get_if<DatePicture>(&parsed)) {
    if (auto serial = parseDateEntry(typed, *p)) return Value(static_cast<long long>(*serial));
    return std::nullopt;
  }
  if (std::holds_alternative<TimePicture>(parsed)) {
    if (auto time = parseTimeEntry(typed)) return Value(static_cast<long long>(*time));
    return std::nullopt;
  }
  if (const auto* p = std::get_if<PatternPicture>(&parsed)) {
    if (auto chars = readPattern(typed, *p)) return Value(*chars);
    return std::nullopt;
  }
  return Value(std::string(typed));
}

// A blank picture is not valid here, although DEFORMAT gives it a meaning of its own.
bool IsValidPicture(std::string_view picture) {
  return !std::holds_alternative<std::monostate>(parsePicture(picture));
}

namespace picture {
// Moves the whole window without changing its length of 100 years, and affects two-digit years
// parsed from then on. With 0, the window ends in the current year.
void setCenturyWindow(int yearsAhead) { yearsAheadOfWindow = yearsAhead; }
int centuryWindow() { return yearsAheadOfWindow.load(); }
}  // namespace picture

}  // namespace kv
