/*
 * Turns a document into one RTF string in two passes. Building Tables walks the paragraphs first
 * and numbers each distinct font and colour; WriteRtf then walks them again, and characterWords
 * asks Tables for those numbers. The tables must come from the same document, because a format
 * never noted would quietly get entry 0. Paragraph words open with \pard and character words with
 * \plain, so a format is stated in full each time and nothing leaks from the text before it.
 */
#include "platform/reportengine/RtfWriter.h"

#include <cmath>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/reportengine/RtfText.h"

namespace kv {

namespace {

// A face used with two charsets makes two entries, because RTF keeps the charset in the font table
// and not with the text.
struct FontKey {
  std::string face;
  int charset = 0;
  int family = 0;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

const char* familyWord(int family) {
  switch (family) {
    case 0x10: return "\\froman";
    case 0x20: return "\\fswiss";
    case 0x30: return "\\fmodern";
    case 0x40: return "\\fscript";
    case 0x50: return "\\fdecor";
    default: return "\\fnil";
  }
}

// Rounds to the nearest half point, so 10.3 points gives 21. The sign survives, which
// characterWords needs to tell raised text from lowered text.
int halfPoints(double points) { return static_cast<int>(std::lround(points * 2)); }

// The fonts and colours the document uses, numbered in the order met.
class Tables {
public:
  explicit Tables(const RtfDocument& document) {
    colors_.push_back(0);  // entry 0: the automatic colour
    for (const RtfParagraph& paragraph : document.paragraphs) {
      for (const RtfRun& run : paragraph.runs) note(run.format);
      // The paragraph mark is written with its own font and colours, so they need entries even
      // when no run uses them.
      note(paragraph.endFormat);
    }
  }

  int font(const RtfCharFormat& format) const {
    FontKey key{format.face, format.charset, format.pitchAndFamily};
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      if (fonts_[i] == key) return static_cast<int>(i);
    }
    // Entry 0 is also what \deff0 names. A format noted by the constructor is found before this
    // line.
    return 0;
  }

  int color(long value) const {
    for (std::size_t i = 0; i < colors_.size(); ++i) {
      if (colors_[i] == value) return static_cast<int>(i);
    }
    return 0;
  }

  // A background colour's entry; black, which entry 0 stands for in the
  // text's colour, has an entry of its own here, as 0 means none.
  int background(long value) const {
    // With black text on a black background colors_ is {0, 0}: color(0) gives 0, the automatic
    // colour, and background(0) gives 1, a real black.
    for (std::size_t i = 1; i < colors_.size(); ++i) {
      if (colors_[i] == value) return static_cast<int>(i);
    }
    return 0;
  }

  std::string text() const {
    std::string rtf = "{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      rtf += "{\\f" + std::to_string(i) + familyWord(fonts_[i].family) + "\\fcharset" +
             std::to_string(fonts_[i].charset) + " " + EscapeRtfText(fonts_[i].face) + ";}";
    }
    // The lone semicolon is the empty entry 0, the automatic colour. The loop therefore starts at
    // 1, and the written order matches the numbers color() and background() return.
    rtf += "}{\\colortbl;";
    for (std::size_t i = 1; i < colors_.size(); ++i) {
      // Red sits in the low byte: 0x804020 is written as red 32, green 64, blue 128.
      long c = colors_[i];
      rtf += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
             std::to_string((c >> 16) & 0xFF) + ";";
    }
    return rtf + "}";
  }

private:
  // Entries are only appended, so a number, once given, stays the index of its font or colour.
  void note(const RtfCharFormat& format) {
    FontKey key{format.face, format.charset, format.pitchAndFamily};
    bool known = false;
    for (const FontKey& font : fonts_) known = known || font == key;
    if (!known) fonts_.push_back(key);
    noteColor(format.color, 0);
    if (format.background >= 0) noteColor(format.background, 1);
  }

  // A colour's entry from `first` on: a background is never entry 0.
  void noteColor(long value, std::size_t first) {
    for (std::size_t i = first; i < colors_.size(); ++i) {
      if (colors_[i] == value) return;
    }
    colors_.push_back(value);
  }

  std::vector<FontKey> fonts_;
  std::vector<long> colors_;
};

// The control words that set a character format from RTF's plain one.
std::string characterWords(const RtfCharFormat& format, const Tables& tables) {
  // Font and size are written even when they are the usual ones, since \plain goes back to the
  // reader's defaults. The other words appear only where the format differs from plain.
  std::string rtf = "\\plain\\f" + std::to_string(tables.font(format)) + "\\fs" + std::to_string(halfPoints(format.points));
  if (format.color != 0) rtf += "\\cf" + std::to_string(tables.color(format.color));
  // Only a negative value means no background, so 0 is written as a black highlight.
  if (format.background >= 0) rtf += "\\highlight" + std::to_string(tables.background(format.background));
  if (format.bold) rtf += "\\b";
  if (format.italic) rtf += "\\i";
  if (format.underline) rtf += "\\ul";
  if (format.strikeOut) rtf += "\\strike";
  if (format.superscript) rtf += "\\super";
  if (format.subscript) rtf += "\\sub";
  // Rounding comes before the sign test, so an offset of 0.2 points writes nothing. \dn takes a
  // positive count: -3 points becomes \dn6.
  int offset = halfPoints(format.offsetPoints);
  if (offset > 0) rtf += "\\up" + std::to_string(offset);
  if (offset < 0) rtf += "\\dn" + std::to_string(-offset);
  return rtf;
}

// In RTF a positive \sl is a least height and a negative one an exact height, both in twips; this
// is all that separates rules 3 and 4. In the default case 30 twentieths give \sl360 with
// \slmult1, one and a half lines. Zero writes nothing and leaves the spacing \pard has set.
std::string spacingWords(const RtfParagraphFormat& format) {
  switch (format.lineSpacingRule) {
    case 3: return format.lineSpacing > 0 ? "\\sl" + std::to_string(format.lineSpacing) : "";
    case 4: return format.lineSpacing > 0 ? "\\sl-" + std::to_string(format.lineSpacing) : "";
    default:
      // Single, one and a half, double and multiples: twentieths of a line
      // of 240 twips.
      return format.lineSpacing > 0 ? "\\sl" + std::to_string(format.lineSpacing * 12) + "\\slmult1" : "";
  }
}

// The \pn group names only the kind of numbering; no numeral or bullet character is put into the
// text.
std::string numberingWords(RtfNumbering numbering) {
  switch (numbering) {
    case RtfNumbering::None: return "";
    case RtfNumbering::Bullet: return "{\\pn\\pnlvlblt}";
    case RtfNumbering::Arabic: return "{\\pn\\pndec}";
    case RtfNumbering::LowerLetter: return "{\\pn\\pnlcltr}";
    case RtfNumbering::UpperLetter: return "{\\pn\\pnucltr}";
    case RtfNumbering::LowerRoman: return "{\\pn\\pnlcrm}";
    case RtfNumbering::UpperRoman: return "{\\pn\\pnucrm}";
  }
  return "";
}

std::string paragraphWords(const RtfParagraphFormat& format) {
  std::string rtf = "\\pard";
  switch (format.align) {
    case RtfAlign::Left: break;
    case RtfAlign::Right: rtf += "\\qr"; break;
    case RtfAlign::Center: rtf += "\\qc"; break;
    case RtfAlign::Justify: rtf += "\\qj"; break;
  }
  // Zero is what \pard already sets, so it is left out. Negative values are written: a hanging
  // first line of -360 becomes \fi-360.
  auto number = [&](const char* word, int value) {
    if (value != 0) rtf += std::string(word) + std::to_string(value);
  };
  number("\\li", format.leftIndent);
  number("\\ri", format.rightIndent);
  number("\\fi", format.firstIndent);
  number("\\sb", format.spaceBefore);
  number("\\sa", format.spaceAfter);
  rtf += spacingWords(format);
  for (int tab : format.tabs) rtf += "\\tx" + std::to_string(tab);
  return rtf + numberingWords(format.numbering);
}

// A run's text: line breaks inside the paragraph as \line, the rest
// escaped so that it reads back as written.
std::string runText(std::string_view text) {
  // The text is cut at each \v before escaping, so the \line words themselves are not escaped. The
  // space after \line ends the control word and is not text: "a\vb" becomes "a\line b".
  std::string rtf;
  std::size_t from = 0;
  for (std::size_t at = text.find('\v'); at != std::string_view::npos; at = text.find('\v', from)) {
    rtf += EscapeRtfText(text.substr(from, at - from)) + "\\line ";
    from = at + 1;
  }
  return rtf + EscapeRtfText(text.substr(from));
}

}  // namespace

std::string WriteRtf(const RtfDocument& document) {
  Tables tables(document);
  std::string rtf = "{\\rtf1\\ansi\\deff0" + tables.text() + "\r\n";
  for (const RtfParagraph& paragraph : document.paragraphs) {
    rtf += paragraphWords(paragraph.format);
    for (const RtfRun& run : paragraph.runs) {
      // The braces end the run's format with the run. The space closes the last control word, so
      // text beginning with a letter or digit is not read as part of it.
      if (!run.text.empty()) rtf += "{" + characterWords(run.format, tables) + " " + runText(run.text) + "}";
    }
    // The paragraph mark takes the format in force where it stands.
    rtf += characterWords(paragraph.endFormat, tables);
    // A paragraph without an end gets no \par, which would read back as one more paragraph. Its
    // space only closes the last control word.
    rtf += paragraph.ended ? "\\par\r\n" : " ";
  }
  return rtf + "}";
}

}  // namespace kv
