/*
 * Reads RTF in one forward pass into paragraphs of runs, and gives plain text the same structure.
 * A group pushes a copy of the formats in force and its end drops that copy, so formatting set
 * inside it ends with it; a numbering group alone hands its result outward. The font, colour and
 * list tables lie outside that stack and last for the whole document, so they must be read before
 * the words that look them up. Shown characters gather in the open paragraph's runs, and the
 * paragraph takes its own format only when it ends.
 */
#include "platform/reportengine/RtfDocument.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/runtime/Cp1252.h"

namespace kv {

namespace {

constexpr double DefaultPoints = 12;  // RTF's own default size, \fs24

enum class Destination { Text, FontTable, ColorTable, Numbering, ListTable, ListOverrideTable, Skip };

struct FontEntry {
  std::string name;
  int charset = 0;
  int family = 0;
};

// Copied whole at each opening brace, so a field added here becomes local to its group, while
// reader members such as spacingValue_ and the tables outlive groups.
struct State {
  RtfCharFormat chr;
  RtfParagraphFormat para;
  Destination destination = Destination::Text;
  int unicodeSkip = 1;  // \uc: characters that stand in for each \u character
  int listOverride = 0;  // \ls: the paragraph's list, through the list override table; 0 none
  int listLevel = 0;     // \ilvl
};

// A list level's number format (\levelnfc) as the paragraph's numbering.
RtfNumbering numberingOfLevelFormat(long format) {
  switch (format) {
    case 0: return RtfNumbering::Arabic;
    case 1: return RtfNumbering::UpperRoman;
    case 2: return RtfNumbering::LowerRoman;
    case 3: return RtfNumbering::UpperLetter;
    case 4: return RtfNumbering::LowerLetter;
    case 23: return RtfNumbering::Bullet;
    default: return RtfNumbering::None;
  }
}

// Encodes in one to three bytes: 0x20AC becomes E2 82 AC. Values from 0x10000 up give "?", and so
// would a negative one after the cast, which is why unicode() folds those first.
std::string utf8Of(long codePoint) {
  std::string out;
  auto cp = static_cast<unsigned long>(codePoint);
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += '?';
  }
  return out;
}

// The -1 lets symbol() check both digits before it takes \'hh as a byte.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class RtfReader {
public:
  explicit RtfReader(std::string_view text) : text_(text) {}

  // Call once, since the document is moved out at the end. The base state pushed here lies beneath
  // the document's own group, so state() stays valid even after surplus closing braces.
  RtfDocument read() {
    states_.push_back(State{});
    states_.back().chr.points = DefaultPoints;
    doc_.paragraphs.emplace_back();
    while (pos_ < text_.size()) step();
    // \par opens a new paragraph at once, so a text ending in it leaves an empty one to drop:
    // "{\rtf1 a\par}" gives one ended paragraph.
    RtfParagraph& last = doc_.paragraphs.back();
    if (last.runs.empty() && doc_.paragraphs.size() > 1) {
      doc_.paragraphs.pop_back();
    } else {
      // An unended last paragraph has the formats in force where the
      // document's own group closed.
      const State& atEnd = closing_ ? *closing_ : state();
      last.format = atEnd.para;
      last.endFormat = atEnd.chr;
    }
    return std::move(doc_);
  }

private:
  State& state() { return states_.back(); }

  void step() {
    char c = text_[pos_++];
    switch (c) {
      case '{': openGroup(); return;
      case '}': closeGroup(); return;
      case '\\': controlWord(); return;
      // Raw line ends only wrap the RTF source; breaks in the text come from \par, \line or an
      // escaped line end.
      case '\r':
      case '\n': return;
      default: character(c); return;
    }
  }

  void openGroup() {
    State copy = state();
    states_.push_back(copy);
    // Lets controlWord() take the next word as a destination; that word clears the flag, so later
    // words in the group are ordinary.
    groupStart_ = true;
  }

  void closeGroup() {
    // A font name with no semicolon before its closing brace is still stored.
    if (state().destination == Destination::FontTable && !fontName_.empty()) finishFont();
    // Depth 2 is the base state plus the document's group. Its formats are saved before the pop
    // because read() needs them for an unended last paragraph; if the text stops before this
    // brace, read() uses the innermost open state instead.
    if (states_.size() == 2 && state().destination == Destination::Text) closing_ = state();
    if (states_.size() > 1) {
      // The numbering group describes the paragraph it stands in.
      RtfNumbering numbering = state().para.numbering;
      // Both values are read before pop_back() discards them; after it, state() is the enclosing
      // group.
      bool wasNumbering = state().destination == Destination::Numbering;
      states_.pop_back();
      if (wasNumbering) state().para.numbering = numbering;
    }
    groupStart_ = false;
  }

  // The rest of a group that is not shown: its braces are counted, its
  // escapes stepped over.
  void skipGroup() {
    // Starts at 1 because the group's opening brace is already read. The loop takes the closing
    // brace itself, so closeGroup() does not see it and the group's state must be popped here. In
    // "a\}b}" the escaped brace is stepped over and the last one ends the group.
    int depth = 1;
    while (pos_ < text_.size() && depth > 0) {
      char c = text_[pos_++];
      if (c == '\\' && pos_ < text_.size()) ++pos_;
      else if (c == '{') ++depth;
      else if (c == '}') --depth;
    }
    if (states_.size() > 1) states_.pop_back();
  }

  // Reads what follows a backslash: an optional \* mark, then a symbol, or letters with an
  // optional signed number. One space after a word ends it and is not text: "\fs24 x" gives the
  // word fs, the parameter 24 and the text "x".
  void controlWord() {
    bool starred = false;
    if (pos_ >= text_.size()) return;
    char c = text_[pos_];
    if (c == '*') {
      ++pos_;
      starred = true;
      while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
      if (pos_ >= text_.size() || text_[pos_] != '\\') return;
      ++pos_;
      if (pos_ >= text_.size()) return;
      c = text_[pos_];
    }
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      symbol(c);
      return;
    }
    std::string word;
    while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) word += text_[pos_++];
    bool hasParameter = false;
    long parameter = 0;
    bool negative = false;
    if (pos_ < text_.size() && text_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      hasParameter = true;
      parameter = parameter * 10 + (text_[pos_++] - '0');
    }
    if (negative) parameter = -parameter;
    if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    bool atGroupStart = groupStart_;
    groupStart_ = false;
    // Listed destinations are tried first, so "{\*\pn" is still read; other starred groups are
    // then skipped whole.
    if (atGroupStart && isDestination(word)) return destination(word);
    if (starred && atGroupStart) return skipGroup();
    apply(word, hasParameter, parameter);
  }

  // A listed word that destination() has no branch for is skipped with its group. An unlisted,
  // unstarred word leaves its group in the enclosing destination, so in body text its contents
  // would show.
  static bool isDestination(const std::string& word) {
    static const char* const words[] = {"fonttbl", "colortbl", "pn", "stylesheet", "info", "pict", "header",
                                        "footer", "headerl", "headerr", "footerl", "footerr", "pntext",
                                        "pntxta", "pntxtb", "listtext", "listtable", "listoverridetable", "object",
                                        "themedata", "colorschememapping", "latentstyles", "datastore",
                                        "xmlnstbl", "rsidtbl", "generator", "fldinst", "footnote", "filetbl",
                                        "revtbl", "bkmkstart", "bkmkend", "nonshppict", "shp"};
    for (const char* w : words) {
      if (word == w) return true;
    }
    return false;
  }

  void destination(const std::string& word) {
    if (word == "fonttbl") state().destination = Destination::FontTable;
    else if (word == "colortbl") state().destination = Destination::ColorTable;
    else if (word == "listtable") state().destination = Destination::ListTable;
    else if (word == "listoverridetable") state().destination = Destination::ListOverrideTable;
    else if (word == "pn") {
      state().destination = Destination::Numbering;
      // Arabic stands until a word inside the group names another style; closeGroup() passes the
      // result to the paragraph.
      state().para.numbering = RtfNumbering::Arabic;
    } else skipGroup();
  }

  void symbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}': character(c); return;
      case '~': character('\xA0'); return;
      case '_': character('-'); return;
      case '-': return;  // an optional hyphen shows only where a line breaks
      case '\r':
      case '\n': paragraphEnd(); return;
      case '\'': {
        if (pos_ + 1 < text_.size() && hexValue(text_[pos_]) >= 0 && hexValue(text_[pos_ + 1]) >= 0) {
          char byte = static_cast<char>(hexValue(text_[pos_]) * 16 + hexValue(text_[pos_ + 1]));
          pos_ += 2;
          if (skipping_ > 0) {
            --skipping_;
            return;
          }
          character(byte);
        }
        return;
      }
      default: return;
    }
  }

  // Carries out one control word according to the destination. The tables return before the text
  // words are reached, so \f in the font table selects the entry being described, while in text it
  // changes the font. Words without a branch are ignored.
  void apply(const std::string& w, bool has, long p) {
    RtfCharFormat& chr = state().chr;
    RtfParagraphFormat& para = state().para;
    // A switch without a number is on: \b and \b1 set bold, \b0 clears it.
    auto on = [&] { return !has || p != 0; };
    if (state().destination == Destination::FontTable) {
      if (w == "f") currentFont_ = static_cast<int>(p);
      else if (w == "fcharset") fonts_[currentFont_].charset = static_cast<int>(p);
      else if (w == "froman") fonts_[currentFont_].family = 0x10;
      else if (w == "fswiss") fonts_[currentFont_].family = 0x20;
      else if (w == "fmodern") fonts_[currentFont_].family = 0x30;
      else if (w == "fscript") fonts_[currentFont_].family = 0x40;
      else if (w == "fdecor") fonts_[currentFont_].family = 0x50;
      return;
    }
    if (state().destination == Destination::ColorTable) {
      if (w == "red") red_ = static_cast<int>(p);
      else if (w == "green") green_ = static_cast<int>(p);
      else if (w == "blue") blue_ = static_cast<int>(p);
      return;
    }
    if (state().destination == Destination::ListTable) return listTableWord(w, p);
    if (state().destination == Destination::ListOverrideTable) return listOverrideWord(w, p);
    if (state().destination == Destination::Numbering) {
      if (w == "pnlvlblt") para.numbering = RtfNumbering::Bullet;
      else if (w == "pndec") para.numbering = RtfNumbering::Arabic;
      else if (w == "pnlcltr") para.numbering = RtfNumbering::LowerLetter;
      else if (w == "pnucltr") para.numbering = RtfNumbering::UpperLetter;
      else if (w == "pnlcrm") para.numbering = RtfNumbering::LowerRoman;
      else if (w == "pnucrm") para.numbering = RtfNumbering::UpperRoman;
      return;
    }
    if (w == "par") paragraphEnd();
    else if (w == "line") character('\v');
    else if (w == "tab") character('\t');
    else if (w == "emdash") character('\x97');
    else if (w == "endash") character('\x96');
    else if (w == "bullet") character('\x95');
    else if (w == "lquote") character('\x91');
    else if (w == "rquote") character('\x92');
    else if (w == "ldblquote") character('\x93');
    else if (w == "rdblquote") character('\x94');
    else if (w == "u") unicode(p);
    else if (w == "uc") state().unicodeSkip = static_cast<int>(std::max(0L, p));
    else if (w == "deff") defaultFont_ = static_cast<int>(p);
    else if (w == "pard") {
      para = RtfParagraphFormat{};
      // Without this, a later \ilvl would look up the list of an earlier paragraph.
      state().listOverride = state().listLevel = 0;
    } else if (w == "ls") listParagraph(static_cast<int>(p), state().listLevel);
    else if (w == "ilvl") listParagraph(state().listOverride, static_cast<int>(p));
    else if (w == "plain") {
      // The size becomes 12 points, not the struct's own 10, and the face stays Arial if the font
      // table lacks the \deff number.
      chr = RtfCharFormat{};
      chr.points = DefaultPoints;
      setFont(chr, defaultFont_);
    } else if (w == "f") setFont(chr, static_cast<int>(p));
    else if (w == "fs") chr.points = has ? p / 2.0 : DefaultPoints;
    else if (w == "cf") chr.color = colorOf(static_cast<int>(p));
    else if (w == "highlight" || w == "cb") chr.background = p > 0 ? colorOf(static_cast<int>(p)) : -1;
    else if (w == "b") chr.bold = on();
    else if (w == "i") chr.italic = on();
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulth" || w == "ulw" || w == "uldashd")
      chr.underline = on();
    else if (w == "ulnone") chr.underline = false;
    else if (w == "strike" || w == "striked") chr.strikeOut = on();
    else if (w == "super") {
      chr.superscript = true;
      chr.subscript = false;
    } else if (w == "sub") {
      chr.subscript = true;
      chr.superscript = false;
    } else if (w == "nosupersub") {
      chr.superscript = chr.subscript = false;
      chr.offsetPoints = 0;
    } else if (w == "up") chr.offsetPoints = (has ? p : 6) / 2.0;
    else if (w == "dn") chr.offsetPoints = -(has ? p : 6) / 2.0;
    else if (w == "ql") para.align = RtfAlign::Left;
    else if (w == "qr") para.align = RtfAlign::Right;
    else if (w == "qc") para.align = RtfAlign::Center;
    else if (w == "qj") para.align = RtfAlign::Justify;
    else if (w == "li") para.leftIndent = static_cast<int>(p);
    else if (w == "ri") para.rightIndent = static_cast<int>(p);
    else if (w == "fi") para.firstIndent = static_cast<int>(p);
    else if (w == "sb") para.spaceBefore = static_cast<int>(p);
    else if (w == "sa") para.spaceAfter = static_cast<int>(p);
    else if (w == "sl") spacingTwips(para, static_cast<int>(p));
    else if (w == "slmult") spacingMultiple(para, p != 0);
    else if (w == "tx") para.tabs.push_back(static_cast<int>(p));
  }

  // The list table: each \list holds its levels in order, each with its
  // number format; the list's \listid comes after its levels.
  void listTableWord(const std::string& w, long p) {
    // Levels gather in listLevels_ and are copied out when \listid arrives, so clearing at the
    // next \list loses nothing. A level counts as Arabic until its format word comes.
    if (w == "list") listLevels_.clear();
    else if (w == "listlevel") listLevels_.push_back(RtfNumbering::Arabic);
    else if ((w == "levelnfc" || w == "levelnfcn") && !listLevels_.empty()) listLevels_.back() = numberingOfLevelFormat(p);
    else if (w == "listid") lists_[p] = listLevels_;
  }

  // The list override table maps the paragraphs' \ls numbers to the lists.
  void listOverrideWord(const std::string& w, long p) {
    // \listid must come before \ls, which stores the last list id read.
    if (w == "listid") overrideList_ = p;
    else if (w == "ls") overrides_[p] = overrideList_;
  }

  // A paragraph in a list is numbered as the list's level says (a level the
  // list lacks: not numbered); a list the tables do not describe leaves
  // what a \pn group said.
  void listParagraph(int override, int level) {
    // Both numbers are stored before the lookups because \ls and \ilvl may come in either order,
    // each passing on the other's stored value. For \ilvl1\ls2, with no override 0, the first call
    // only keeps level 1 and the second resolves override 2 at that level.
    state().listOverride = override;
    state().listLevel = level;
    auto o = overrides_.find(override);
    if (o == overrides_.end()) return;
    auto l = lists_.find(o->second);
    if (l == lists_.end()) return;
    bool known = level >= 0 && static_cast<std::size_t>(level) < l->second.size();
    state().para.numbering = known ? l->second[static_cast<std::size_t>(level)] : RtfNumbering::None;
  }

  // \sl alone is a height in twips (negative: exactly, positive: at least,
  // 0: single); \slmult 1 after it makes it a multiple of single spacing
  // (240 a line): the paragraph format's rule 5 with the spacing in
  // twentieths of a line, or the named rules for one and a half and double.
  void spacingTwips(RtfParagraphFormat& para, int value) {
    spacingValue_ = value;
    para.lineSpacing = std::abs(value);
    para.lineSpacingRule = value == 0 ? 0 : value < 0 ? 4 : 3;
  }
  void spacingMultiple(RtfParagraphFormat& para, bool multiple) {
    if (!multiple || spacingValue_ == 0) return;
    // \sl360 gives 360 * 20 / 240 = 30, rule 1; \sl276 gives 23, which has no named rule and
    // becomes rule 5.
    int twentieths = std::abs(spacingValue_) * 20 / 240;
    para.lineSpacing = twentieths;
    para.lineSpacingRule = twentieths == 20 ? 0 : twentieths == 30 ? 1 : twentieths == 40 ? 2 : 5;
  }

  long colorOf(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= colors_.size()) return 0;
    return colors_[static_cast<std::size_t>(index)];
  }

  // A number absent from the font table leaves the format as it was; an entry without a name sets
  // charset and family but keeps the face.
  void setFont(RtfCharFormat& chr, int number) {
    auto found = fonts_.find(number);
    if (found == fonts_.end()) return;
    if (!found->second.name.empty()) chr.face = found->second.name;
    chr.charset = found->second.charset;
    chr.pitchAndFamily = found->second.family;
  }

  void finishFont() {
    std::string name = fontName_;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    fonts_[currentFont_].name = name;
    fontName_.clear();
  }

  void unicode(long value) {
    if (value < 0) value += 65536;
    std::string converted = fromUtf8(utf8Of(value));
    skipping_ = state().unicodeSkip;
    for (char c : converted) append(c);
  }

  void character(char c) {
    if (skipping_ > 0) {
      --skipping_;
      return;
    }
    switch (state().destination) {
      case Destination::FontTable:
        if (c == ';') finishFont();
        else fontName_ += c;
        return;
      case Destination::ColorTable:
        if (c == ';') {
          // Red 255, green 128, blue 0 packs to 0x0080FF. A leading semicolon without components
          // stores 0, so the first described colour gets index 1.
          colors_.push_back(red_ | (green_ << 8) | (blue_ << 16));
          red_ = green_ = blue_ = 0;
        }
        return;
      case Destination::Text: append(c); return;
      default: return;
    }
  }

  void append(char c) {
    if (state().destination != Destination::Text) return;
    RtfParagraph& paragraph = doc_.paragraphs.back();
    // A run grows while the format compares equal, so braces or repeated words that change nothing
    // do not split it.
    if (paragraph.runs.empty() || !(paragraph.runs.back().format == state().chr)) {
      paragraph.runs.push_back({"", state().chr});
    }
    paragraph.runs.back().text += c;
  }

  void paragraphEnd() {
    if (state().destination != Destination::Text) return;
    RtfParagraph& paragraph = doc_.paragraphs.back();
    // The format is taken at the end, so an alignment or indent word anywhere in the paragraph
    // governs all of it. The next paragraph is opened at once because append() writes to the last
    // one.
    paragraph.format = state().para;
    paragraph.ended = true;
    paragraph.endFormat = state().chr;
    doc_.paragraphs.emplace_back();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<State> states_;
  RtfDocument doc_;
  bool groupStart_ = false;
  int skipping_ = 0;
  std::map<int, FontEntry> fonts_;
  int currentFont_ = 0;
  int defaultFont_ = 0;
  std::string fontName_;
  std::vector<long> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  int spacingValue_ = 0;
  std::vector<RtfNumbering> listLevels_;                // of the list being read
  std::map<long, std::vector<RtfNumbering>> lists_;     // by \listid
  std::map<long, long> overrides_;                      // \ls to \listid
  long overrideList_ = 0;
  std::optional<State> closing_;  // the document group's state as it closed
};

}  // namespace

std::optional<RtfDocument> ParseRtf(std::string_view rtf) {
  // Only the start is checked: text cut off inside a group still gives a document, so a prefix of
  // an RTF text can be parsed too.
  std::size_t start = rtf.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || rtf.substr(start, 5) != "{\\rtf") return std::nullopt;
  return RtfReader(rtf.substr(start)).read();
}

RtfDocument PlainTextDocument(std::string_view text, const RtfCharFormat& format) {
  RtfDocument doc;
  doc.paragraphs.emplace_back();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF is taken as one end, so "a\r\nb" makes two paragraphs, not three.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      doc.paragraphs.back().ended = true;
      doc.paragraphs.back().endFormat = format;
      doc.paragraphs.emplace_back();
      continue;
    }
    RtfParagraph& p = doc.paragraphs.back();
    if (p.runs.empty()) p.runs.push_back({"", format});
    p.runs.back().text += c;
  }
  doc.paragraphs.back().endFormat = format;
  // As in RtfReader::read(), a final line end leaves no empty paragraph behind, while an empty
  // text keeps its single one.
  if (doc.paragraphs.size() > 1 && doc.paragraphs.back().runs.empty()) doc.paragraphs.pop_back();
  return doc;
}

}  // namespace kv
