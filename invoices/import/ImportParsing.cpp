/*
 * Turns the characters of an import line into field values, numbers and date serials, and keeps
 * nothing between calls. SplitImportLine walks a line once with a moving position, one layout
 * entry at a time, and leaves quotes to two helpers: one scans a comma field whose end is still
 * unknown, the other strips a field already cut out. The values can then go to ReadImportNumber or
 * ReadImportDate, which answer nullopt for unreadable text so that the caller can report it. The
 * two line break functions undo each other, one for reading and one for writing.
 */
#include "invoices/import/ImportParsing.h"

#include <cctype>

#include "platform/runtime/DateTime.h"

namespace kv {

namespace ImportParsingInternal {

constexpr char Quote = '"';
constexpr std::string_view WrittenBreak = "\xB3\xB3";
// The digits of a number that a whole number of 64 bits always holds.
constexpr int MaxGatheredDigits = 18;

// A quoted comma field from `at` (its opening quote): its value and the
// place just after its closing quote. The text between quotes is taken in
// runs, not character by character.
std::size_t quotedCommaField(std::string_view line, std::size_t at, std::string& value) {
  // A run ends at a quote or a backslash, as only these two need a decision. The line "a\"b""c",x
  // gives the value a"b"c and returns the place of the comma.
  std::size_t i = at + 1;
  while (i < line.size()) {
    std::size_t stop = i;
    while (stop < line.size() && line[stop] != Quote && line[stop] != '\\') ++stop;
    value.append(line.substr(i, stop - i));
    i = stop;
    if (i >= line.size()) break;
    bool escaped = i + 1 < line.size() && line[i + 1] == Quote;
    if (line[i] == '\\' && !escaped) {
      // A backslash before anything but a quote is plain text: C:\jobs keeps its own.
      value += '\\';
      ++i;
    } else if (escaped) {
      value += Quote;
      i += 2;
    } else {
      return i + 1;
    }
  }
  // No closing quote was found: the rest of the line is the value, and the caller, finding no
  // comma from here, has no further fields.
  return i;
}

std::string unquoted(std::string_view text) {
  // Text with a quote at one end only stays as it is. The length test is for a lone quote, which
  // is front and back at once and would make size() - 2 wrap around.
  if (text.size() < 2 || text.front() != Quote || text.back() != Quote) return std::string(text);
  std::string value;
  text = text.substr(1, text.size() - 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    value += text[i];
    // Skips the second of a doubled quote, so "2"" pipe" becomes 2" pipe. A backslash has no
    // meaning here, unlike in quotedCommaField.
    if (text[i] == Quote && i + 1 < text.size() && text[i + 1] == Quote) ++i;
  }
  return value;
}

// A part of a date; the export writes a blank before a one-digit month or day.
std::optional<int> wholeNumber(std::string_view digits) {
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  // A blank part is no number rather than 0, and the limit of four digits keeps the sum below far
  // inside an int.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Views into the text given to partsOf, valid only as long as that text is.
struct DateParts {
  std::string_view month, day, year;
};

std::optional<DateParts> separated(std::string_view text, char separator, bool dayFirst) {
  std::size_t first = text.find(separator);
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t second = text.find(separator, first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  std::string_view a = text.substr(0, first), b = text.substr(first + 1, second - first - 1),
                   c = text.substr(second + 1);
  // A third separator stays in the last part, where wholeNumber then refuses it: 3/4/24/1 is no
  // date.
  return dayFirst ? DateParts{b, a, c} : DateParts{a, b, c};
}

// The exact match matters to partsOf, which afterwards looks only at the prefix, the separators
// and the length of the format; a name shorter than four characters would make its year width wrap
// around.
bool knownFormat(std::string_view format) {
  for (std::string_view known : ImportDateFormats) {
    if (known == format) return true;
  }
  return false;
}

std::optional<DateParts> partsOf(std::string_view text, std::string_view format) {
  if (!knownFormat(format)) return std::nullopt;
  if (format == "YYYY-MM-DD") {
    std::size_t first = text.find('-');
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t second = text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return DateParts{text.substr(first + 1, second - first - 1), text.substr(second + 1), text.substr(0, first)};
  }
  if (format == "YYYYMMDD") {
    if (text.size() != 8) return std::nullopt;
    return DateParts{text.substr(4, 2), text.substr(6, 2), text.substr(0, 4)};
  }
  const bool dayFirst = format.starts_with("DD");
  if (format.find('/') != std::string_view::npos) return separated(text, '/', dayFirst);
  if (format.find('-') != std::string_view::npos) return separated(text, '-', dayFirst);
  // Packed: two places each for month and day, then the year.
  const std::size_t yearDigits = format.size() - 4;
  // Without separators the places alone tell the parts, so the length must match: 030524 is read
  // as MMDDYY, 30524 is not.
  if (text.size() != 4 + yearDigits) return std::nullopt;
  std::string_view a = text.substr(0, 2), b = text.substr(2, 2);
  return DateParts{dayFirst ? b : a, dayFirst ? a : b, text.substr(4)};
}

}  // namespace ImportParsingInternal

ImportFileFormat ImportFileFormatOf(char printOrder) {
  if (printOrder == 'T' || printOrder == 't') return ImportFileFormat::Tab;
  if (printOrder == 'F' || printOrder == 'f') return ImportFileFormat::Fixed;
  return ImportFileFormat::Comma;
}

void SplitImportLine(std::string_view line, ImportFileFormat format, const std::vector<LayoutEntry>& entries,
                     std::vector<ImportField>& fields) {
  using namespace ImportParsingInternal;
  // Clearing a value below keeps its storage, which is what makes passing the same list again
  // worthwhile.
  fields.resize(entries.size());
  std::size_t at = 0;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    ImportField& field = fields[e];
    field.value.clear();
    field.quoted = false;
    // A delimiter at the line's end stands before one more, empty field.
    field.present = format == ImportFileFormat::Fixed ? at < line.size() : at <= line.size();
    // After the last delimited field the position is one past the line's end, where substr would
    // throw. For "a," it equals the size, giving a present empty second field; a third is not
    // present.
    if (at >= line.size()) continue;
    if (format == ImportFileFormat::Fixed) {
      std::string_view raw = line.substr(at, static_cast<std::size_t>(entries[e].length));
      field.quoted = !raw.empty() && raw.front() == Quote;
      if (field.quoted) field.value = unquoted(raw);
      else field.value.assign(raw);
      // Advances by the layout's length even if the line ended inside the field, so the following
      // fields count as not reached.
      at += static_cast<std::size_t>(entries[e].length);
    } else if (format == ImportFileFormat::Comma && line[at] == Quote) {
      field.quoted = true;
      std::size_t end = quotedCommaField(line, at, field.value);
      // Whatever stands between the closing quote and the comma is kept.
      std::size_t comma = line.find(',', end);
      if (comma == std::string_view::npos) comma = line.size();
      // The field "ab"x has the value abx.
      field.value += line.substr(end, comma - end);
      at = comma + 1;
    } else {
      char delimiter = format == ImportFileFormat::Tab ? '\t' : ',';
      std::size_t end = line.find(delimiter, at);
      if (end == std::string_view::npos) end = line.size();
      std::string_view raw = line.substr(at, end - at);
      // Only a tab field can begin with a quote here, as the branch above takes such comma fields.
      field.quoted = !raw.empty() && raw.front() == Quote;
      if (field.quoted) field.value = unquoted(raw);
      else field.value.assign(raw);
      at = end + 1;
    }
  }
}

std::vector<ImportField> SplitImportLine(std::string_view line, ImportFileFormat format,
                                         const std::vector<LayoutEntry>& entries) {
  std::vector<ImportField> fields;
  SplitImportLine(line, format, entries, fields);
  return fields;
}

std::optional<Decimal> ReadImportNumber(std::string_view text) {
  using namespace ImportParsingInternal;
  bool negative = false, parentheses = false, sawDigit = false, sawPoint = false;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skipBlanks();
  if (i < text.size() && text[i] == '(') {
    parentheses = true;
    ++i;
    skipBlanks();
  }
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i < text.size() && text[i] == '$') ++i;
  // The minus may stand on either side of the dollar sign, -$5 or $-5, but not on both.
  if (!negative && i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // The digits are gathered into a whole number as they are read, with the
  // places after the point; a number of more digits than it holds is read
  // from its text.
  const std::size_t start = i;
  long long whole = 0;
  int digits = 0, places = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // Digits past the limit are counted but not added, so the sum cannot overflow and the count
      // still sends the number to the text path.
      if (digits < MaxGatheredDigits) whole = whole * 10 + (c - '0');
      ++digits;
      places += sawPoint;
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else if (c == ',' && sawDigit && !sawPoint) {
      // Commas are skipped wherever they follow a digit, without a check of the groups; after the
      // point they end the number and so refuse the text.
      continue;
    } else {
      break;
    }
  }
  const std::string_view number = text.substr(start, i - start);
  skipBlanks();
  if (parentheses) {
    if (i >= text.size() || text[i] != ')') return std::nullopt;
    ++i;
    skipBlanks();
  }
  if (i != text.size()) return std::nullopt;
  if (!sawDigit) {
    // Blanks or a lone "$" count as empty and give 0; a sign, parentheses or a point without a
    // digit is an error.
    if (negative || parentheses || sawPoint) return std::nullopt;
    return Decimal();
  }
  std::optional<Decimal> value;
  if (digits <= MaxGatheredDigits) {
    // For 1,234.50 the whole number is 123450 with 2 places.
    value = Decimal::fromScaled(whole, places);
  } else {
    std::string plain;
    for (char c : number) {
      if (c != ',') plain += c;
    }
    value = Decimal::parse(plain);
  }
  if (!value) return std::nullopt;
  // Parentheses and a minus cancel each other.
  return negative != parentheses ? -*value : *value;
}

std::optional<LONG> ReadImportDate(std::string_view text, std::string_view format) {
  using namespace ImportParsingInternal;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0;
  std::optional<DateParts> parts = partsOf(text, format);
  if (!parts) return std::nullopt;
  std::optional<int> month = wholeNumber(parts->month), day = wholeNumber(parts->day),
                     year = wholeNumber(parts->year);
  if (!month || !day || !year || *month > 99 || *day > 99) return std::nullopt;
  // Goes by the value, not the format: 3/4/49 is 2049, 3/4/50 is 1950, and 3/4/2024 stays 2024
  // even under MM/DD/YY.
  if (*year < 100) *year += *year < 50 ? 2000 : 1900;
  // The month is tested first, so DaysInMonth is asked only about months 1 to 12.
  if (*year < 1801 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*month, *year))
    return std::nullopt;
  return DATE(*month, *day, *year).serial();
}

std::string LineBreaksFromImport(std::string_view text) {
  using namespace ImportParsingInternal;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // At the last byte substr gives one character, which cannot match, so an unpaired 0xB3 stays
    // in the text.
    if (text.substr(i, 2) == WrittenBreak) {
      out += "\r\n";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string LineBreaksForExport(std::string_view text) {
  using namespace ImportParsingInternal;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR or LF standing alone is copied unchanged.
    if (text.substr(i, 2) == "\r\n") {
      out += WrittenBreak;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace kv
