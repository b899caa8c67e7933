/*
 * Turns form text into a FormDefinition and back, and loads and saves it on disk. ParseForm walks
 * the text line by line: outside a band a line is a setting whose value is the rest of the line,
 * while a band line and the item lines up to its "end" are cut by splitWords and read by parseBand
 * and parseItem. FormText writes with the same keyword tables and quotes text that splitWords
 * would otherwise cut apart. Faults leave as FormFileError, with the line number where one
 * applies, and LoadFormFile puts the file name before them.
 */
#include "platform/reportbuilder/FormFile.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/PathMap.h"

namespace kv {

namespace FormFileInternal {

// Holds the enum value as an int so that one struct serves both keyword tables. The text must be
// lower case, since the parser lowers a word before comparing.
struct Keyword {
  const char* text;
  int value;
};

// Read in both directions: parseBand looks up the kind by text, FormBandKeyword the text by kind.
// A new band kind needs an entry here to be read or written.
constexpr Keyword bandKeywords[] = {
    {"pageheader", int(FormBandKind::PageHeader)},   {"pagefooter", int(FormBandKind::PageFooter)},
    {"detail", int(FormBandKind::Detail)},           {"breakheader", int(FormBandKind::BreakHeader)},
    {"breakfooter", int(FormBandKind::BreakFooter)}, {"summary", int(FormBandKind::Summary)},
};

constexpr Keyword itemKeywords[] = {
    {"text", int(FormItemKind::Text)},   {"field", int(FormItemKind::Field)}, {"expr", int(FormItemKind::Expression)},
    {"image", int(FormItemKind::Image)}, {"line", int(FormItemKind::Line)},   {"box", int(FormItemKind::Box)},
};

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast matters because tolower is undefined for negative values, which a plain char above
  // 127 can have.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// A word of an item or band line: a bare word, a "quoted text" with "" for a
// quote, or name=value where the value may be quoted.
struct Word {
  std::string key;    // empty for a plain word
  std::string value;
  bool quoted = false;
};

// For example, on="a ""b""" becomes one word with key "on", value a "b" and quoted set. The quoted
// flag lets callers tell a literal "right" from the bare keyword right.
std::vector<Word> splitWords(std::string_view line, int lineNo) {
  std::vector<Word> words;
  std::size_t i = 0;
  auto readQuoted = [&](std::string& out) {
    ++i;  // the opening quote
    for (;;) {
      if (i >= line.size()) throw FormFileError(lineNo, "a quoted text has no closing quote");
      if (line[i] == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          out += '"';
          i += 2;
          continue;
        }
        // Leaves i just past the closing quote, so characters that follow without a blank start a
        // word of their own.
        ++i;
        return;
      }
      out += line[i++];
    }
  };
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    Word word;
    if (line[i] == '"') {
      readQuoted(word.value);
      word.quoted = true;
    } else {
      // A bare word ends at a blank or at the first "=", which makes it a key. A bare value then
      // runs to the next blank, so it may itself contain "=".
      std::size_t start = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '=') ++i;
      std::string first(line.substr(start, i - start));
      if (i < line.size() && line[i] == '=') {
        ++i;
        // Keys match in any letter case because they are lowered here; the value keeps its case.
        word.key = lower(first);
        if (i < line.size() && line[i] == '"') {
          readQuoted(word.value);
          word.quoted = true;
        } else {
          std::size_t valueStart = i;
          while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
          word.value = std::string(line.substr(valueStart, i - valueStart));
        }
      } else {
        word.value = first;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Accepts a sign and surrounding blanks. stoi stops quietly at the first character it can't use,
// so the count it consumed is compared with the whole length: "12a" uses 2 of 3 characters and is
// refused.
int number(std::string_view text, int lineNo, const char* what) {
  std::string digits(trim(text));
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(digits, &used);
  } catch (const std::exception&) {
    // No string has this length, so text that is no number or overflows an int ends in the same
    // error below.
    used = std::string::npos;
  }
  if (digits.empty() || used != digits.size())
    throw FormFileError(lineNo, std::string(what) + " must be a whole number, not \"" + digits + "\"");
  return value;
}

// "x,y,w,h": four whole numbers.
std::array<int, 4> rectangle(std::string_view text, int lineNo) {
  std::array<int, 4> values{};
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t comma = text.find(',', start);
    // A comma must follow each of the first three numbers and none the fourth: "1,2,3" fails at i
    // = 2, "1,2,3,4,5" at i = 3.
    if ((comma == std::string_view::npos) != (i == 3))
      throw FormFileError(lineNo, "a place is four numbers x,y,width,height, not \"" + std::string(text) + "\"");
    values[i] = number(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start), lineNo,
                       "a place");
    start = comma + 1;
  }
  return values;
}

// The inverse of readQuoted: each inner quote is doubled, so say "hi" is written as "say ""hi""".
std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// Empty text would vanish from the line, a blank would split it, and "=" would turn it into a key
// and a value.
bool needsQuotes(std::string_view text) {
  if (text.empty()) return true;
  for (char c : text)
    if (std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '=') return true;
  return false;
}

// Expects at least one word, which ParseForm ensures by skipping blank lines. The kind and the
// place come first in that order; font, alignment and texts may follow in any order.
FormItem parseItem(const std::vector<Word>& words, int lineNo) {
  FormItem item;
  bool known = false;
  for (const Keyword& k : itemKeywords)
    if (lower(words[0].value) == k.text) {
      item.kind = FormItemKind(k.value);
      known = true;
    }
  // A quoted word or a key=value pair is refused even when its text matches an item keyword.
  if (!known || !words[0].key.empty() || words[0].quoted)
    throw FormFileError(lineNo, "\"" + words[0].value + "\" is no item: text, field, expr, image, line or box");
  if (words.size() < 2 || !words[1].key.empty())
    throw FormFileError(lineNo, "the item has no place x,y,width,height");
  auto place = rectangle(words[1].value, lineNo);
  item.x = place[0];
  item.y = place[1];
  item.width = place[2];
  item.height = place[3];
  std::vector<std::string> plain;
  // Unquoted right and center set the alignment, while the same words in quotes count as text.
  // Whatever is no setting collects in plain, where order matters: first the text, then the
  // picture.
  for (std::size_t i = 2; i < words.size(); ++i) {
    const Word& w = words[i];
    if (w.key == "font") item.font = w.value;
    else if (!w.key.empty()) throw FormFileError(lineNo, "unknown setting \"" + w.key + "\"");
    else if (!w.quoted && (w.value == "right" || w.value == "center")) item.align = w.value;
    else plain.push_back(w.value);
  }
  std::size_t wanted = 0;
  switch (item.kind) {
    case FormItemKind::Text:
    case FormItemKind::Image: wanted = 1; break;
    case FormItemKind::Field:
    case FormItemKind::Expression: wanted = 2; break;
    case FormItemKind::Line:
    case FormItemKind::Box: wanted = 0; break;
  }
  // Where two texts are wanted the picture may be left out, so "field 0,0,1000,200 ARDP:Quantity"
  // passes with one text and an empty picture.
  if (plain.size() != wanted && !(wanted == 2 && plain.size() == 1))
    throw FormFileError(lineNo, "the " + std::string(FormItemKeyword(item.kind)) + " item takes " +
                                    (wanted == 2 ? "its text and a picture" : wanted == 1 ? "one text" : "no text"));
  if (!plain.empty()) item.text = plain[0];
  if (plain.size() > 1) item.picture = plain[1];
  // A quoted empty text still counts as a word, so it passes the count above and has to be caught
  // here.
  if (item.kind == FormItemKind::Field && item.text.empty()) throw FormFileError(lineNo, "the field names no field");
  if (item.kind == FormItemKind::Expression && trim(item.text).empty())
    throw FormFileError(lineNo, "the expression is empty");
  return item;
}

// The words include "band" itself at index 0, so the kind is word 1 and the settings start at word
// 2.
FormBand parseBand(const std::vector<Word>& words, int lineNo) {
  FormBand band;
  bool known = false;
  if (words.size() >= 2)
    for (const Keyword& k : bandKeywords)
      if (lower(words[1].value) == k.text) {
        band.kind = FormBandKind(k.value);
        known = true;
      }
  if (!known)
    throw FormFileError(lineNo,
                        "a band is pageheader, pagefooter, detail, breakheader, breakfooter or summary");
  // These record that a setting was given at all; the numbers can't show it, since 0 is also their
  // default.
  bool placed = false, high = false;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const Word& w = words[i];
    if (w.key == "at") {
      auto place = rectangle(w.value, lineNo);
      band.x = place[0];
      band.y = place[1];
      band.width = place[2];
      band.height = place[3];
      placed = true;
    } else if (w.key == "height") {
      band.height = number(w.value, lineNo, "a height");
      high = true;
    } else if (w.key == "on") {
      band.on = w.value;
    } else if (w.key.empty() && !w.quoted && w.value == "newpage") {
      band.newPage = true;
    } else {
      throw FormFileError(lineNo, "unknown band setting \"" + (w.key.empty() ? w.value : w.key) + "\"");
    }
  }
  // Checked after the loop because the settings may come in any order and the rules depend on
  // which were seen.
  bool pageBand = band.kind == FormBandKind::PageHeader || band.kind == FormBandKind::PageFooter;
  if (pageBand && !placed) throw FormFileError(lineNo, "a page band needs at=x,y,width,height");
  if (!pageBand && !high) throw FormFileError(lineNo, "a flowing band needs height=");
  bool breakBand = band.kind == FormBandKind::BreakHeader || band.kind == FormBandKind::BreakFooter;
  if (breakBand && trim(band.on).empty()) throw FormFileError(lineNo, "a break band needs on=\"expression\"");
  if (!breakBand && !band.on.empty()) throw FormFileError(lineNo, "only break bands break on an expression");
  if (pageBand && band.newPage) throw FormFileError(lineNo, "a page band cannot end its page");
  return band;
}

// The settings at the top of the file: keyword, then the rest of the line.
bool parseSetting(FormDefinition& form, std::string_view keyword, std::string_view rest, int lineNo) {
  std::string key = lower(keyword);
  // The value is the rest of the line without outer blanks; quotes and "=" inside it are kept as
  // they stand. "filter =ARIP:UserID = UserID" gives "=ARIP:UserID = UserID".
  std::string value(trim(rest));
  if (key == "type") form.reportType = value;
  else if (key == "name") form.name = value;
  else if (key == "filter") form.filter = value;
  else if (key == "order") form.order = value;
  else if (key == "paper") form.paper = lower(value);
  else if (key == "units") {
    form.units = lower(value);
    if (form.units != "thous" && form.units != "mm" && form.units != "points")
      throw FormFileError(lineNo, "units are thous, mm or points");
  } else if (key == "landscape") form.landscape = true;
  else if (key == "printdialog") form.printDialog = true;
  else if (key == "copies") {
    form.copies = number(value, lineNo, "copies");
    if (form.copies < 1) throw FormFileError(lineNo, "copies must be 1 or more");
  } else if (key == "area") {
    auto place = rectangle(value, lineNo);
    // The four area values are set together, which is why FormText tests areaX alone.
    form.areaX = place[0];
    form.areaY = place[1];
    form.areaWidth = place[2];
    form.areaHeight = place[3];
  } else
    return false;
  return true;
}

std::string rect(int x, int y, int w, int h) {
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
}

}  // namespace FormFileInternal

// The text comes from the constant table, so the view stays valid; a value that isn't in the table
// gives an empty view.
std::string_view FormBandKeyword(FormBandKind kind) {
  for (const auto& k : FormFileInternal::bandKeywords)
    if (k.value == int(kind)) return k.text;
  return "";
}

std::string_view FormItemKeyword(FormItemKind kind) {
  for (const auto& k : FormFileInternal::itemKeywords)
    if (k.value == int(kind)) return k.text;
  return "";
}

FormDefinition ParseForm(std::string_view text) {
  using namespace FormFileInternal;
  FormDefinition form;
  // Points to the open band and doubles as the parser's state: null means that lines are settings,
  // otherwise they are items.
  FormBand* band = nullptr;
  int lineNo = 0;
  int bandLine = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == text.npos ? text.npos : end - start);
    // After the last line start moves past the end, which stops the loop. The "<=" above lets text
    // that ends in a line break yield one last empty line, which is skipped.
    start = end == text.npos ? text.size() + 1 : end + 1;
    ++lineNo;
    // Also removes the carriage return of Windows line ends.
    line = trim(line);
    // A "#" starts a comment only as the first character of a line; later in a line it is ordinary
    // text.
    if (line.empty() || line.front() == '#') continue;
    std::size_t gap = line.find_first_of(" \t");
    std::string_view keyword = line.substr(0, gap);
    std::string_view rest = gap == line.npos ? std::string_view() : line.substr(gap);
    if (lower(keyword) == "band") {
      if (band) throw FormFileError(lineNo, "a band starts before the last one ended");
      form.bands.push_back(parseBand(splitWords(line, lineNo), lineNo));
      // The pointer stays good because no other band can be added until "end" clears it; growing
      // the vector could move the bands.
      band = &form.bands.back();
      bandLine = lineNo;
    } else if (lower(keyword) == "end") {
      if (!band) throw FormFileError(lineNo, "\"end\" without a band");
      band = nullptr;
    } else if (band) {
      band->items.push_back(parseItem(splitWords(line, lineNo), lineNo));
    } else if (!parseSetting(form, keyword, rest, lineNo)) {
      throw FormFileError(lineNo, "unknown setting \"" + std::string(keyword) + "\"");
    }
  }
  // Reports the line where the band began, which is easier to find than the end of the text.
  if (band) throw FormFileError(bandLine, "the band has no \"end\"");
  if (trim(form.reportType).empty()) throw FormFileError(0, "the form names no report type (\"type\")");
  return form;
}

// Empty filter and order, unset flags and a copy count of 1 are left out, since a new
// FormDefinition already has these values.
std::string FormText(const FormDefinition& form) {
  using namespace FormFileInternal;
  std::ostringstream out;
  out << "type " << form.reportType << '\n' << "name " << form.name << '\n';
  if (!form.filter.empty()) out << "filter " << form.filter << '\n';
  if (!form.order.empty()) out << "order " << form.order << '\n';
  out << "paper " << form.paper << '\n' << "units " << form.units << '\n';
  if (form.landscape) out << "landscape\n";
  if (form.copies != 1) out << "copies " << form.copies << '\n';
  if (form.printDialog) out << "printdialog\n";
  // Reads all four values once areaX is set, so code that fills a form must set them together.
  if (form.areaX) out << "area " << rect(*form.areaX, *form.areaY, *form.areaWidth, *form.areaHeight) << '\n';
  for (const FormBand& band : form.bands) {
    out << "band " << FormBandKeyword(band.kind);
    if (band.kind == FormBandKind::PageHeader || band.kind == FormBandKind::PageFooter)
      out << " at=" << rect(band.x, band.y, band.width, band.height);
    else
      out << " height=" << band.height;
    if (!band.on.empty()) out << " on=" << quote(band.on);
    if (band.newPage) out << " newpage";
    out << '\n';
    for (const FormItem& item : band.items) {
      out << "  " << FormItemKeyword(item.kind) << ' ' << rect(item.x, item.y, item.width, item.height);
      // A field name is quoted only when needed. Texts, expressions and image names are quoted
      // every time, and lines and boxes have no text to write.
      if (item.kind == FormItemKind::Field) out << ' ' << (needsQuotes(item.text) ? quote(item.text) : item.text);
      else if (item.kind != FormItemKind::Line && item.kind != FormItemKind::Box) out << ' ' << quote(item.text);
      if (!item.picture.empty()) out << ' ' << quote(item.picture);
      if (!item.align.empty()) out << ' ' << item.align;
      if (!item.font.empty()) out << " font=" << quote(item.font);
      out << '\n';
    }
    out << "end\n";
  }
  return out.str();
}

FormDefinition LoadFormFile(const std::string& path) {
  std::ifstream in(MapPath(path), std::ios::binary);
  if (!in) throw FormFileError(0, "Cannot read the form file " + path);
  std::stringstream text;
  text << in.rdbuf();
  try {
    return ParseForm(text.str());
  } catch (const FormFileError& error) {
    // Throws again with the path before the message; the line number stays available through
    // line().
    throw FormFileError(path, error);
  }
}

void SaveFormFile(const std::string& path, const FormDefinition& form) {
  std::filesystem::path target = MapPath(path);
  // The temporary file lies beside the target, so the rename stays within one directory and
  // doesn't have to copy between file systems.
  std::filesystem::path temporary = target;
  temporary += ".new";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << FormText(form);
    // Forces buffered text out now, so that a full disk shows in the stream's state before the old
    // form is replaced.
    out.flush();
    if (!out) throw FormFileError(0, "Cannot write the form file " + path);
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw FormFileError(0, "Cannot write the form file " + path + ": " + error.message());
  }
}

}  // namespace kv
