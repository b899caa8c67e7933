// Rich text as the reports print it: paragraphs of runs, each run with its
// character format, each paragraph with its format. ParseRtf reads the RTF
// that rich-text editors write (font and colour tables, bold, italic,
// underline, strike-out, super- and subscript, raised and lowered text,
// sizes, colours and background colours, paragraphs and line breaks, alignment, indents, spacing,
// bullets and numbering, tabs, \'hh and \u characters); groups it does not
// know are skipped whole, so their contents never show as text.
//
// Texts are code page 1252, one byte a character; a character that page
// lacks becomes "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct RtfCharFormat {
  std::string face = "Arial";
  double points = 10;
  long color = 0;           // 00BBGGRR
  long background = -1;     // 00BBGGRR behind the text (\highlight, \cb); -1 none
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool superscript = false;
  bool subscript = false;
  double offsetPoints = 0;  // raised (+) or lowered (-) by \up and \dn
  int charset = 0;
  int pitchAndFamily = 0;
  friend bool operator==(const RtfCharFormat&, const RtfCharFormat&) = default;
};

enum class RtfAlign { Left, Right, Center, Justify };
enum class RtfNumbering { None, Bullet, Arabic, LowerLetter, UpperLetter, LowerRoman, UpperRoman };

// Line spacing rules: 0 single, 1 one and a half, 2 double, 3 at least,
// 4 exactly, 5 a multiple of single (spacing ÷ 20 lines).
struct RtfParagraphFormat {
  RtfAlign align = RtfAlign::Left;
  int leftIndent = 0;    // twips
  int rightIndent = 0;
  int firstIndent = 0;   // the first line's indent from the left indent
  int spaceBefore = 0;
  int spaceAfter = 0;
  int lineSpacingRule = 0;
  int lineSpacing = 0;   // twips, or twentieths of a line for rule 5
  RtfNumbering numbering = RtfNumbering::None;
  std::vector<int> tabs;  // twips from the left margin
  friend bool operator==(const RtfParagraphFormat&, const RtfParagraphFormat&) = default;
};

struct RtfRun {
  std::string text;  // may hold "\t" (a tab) and "\v" (a line break inside the paragraph)
  RtfCharFormat format;
};

struct RtfParagraph {
  RtfParagraphFormat format;
  std::vector<RtfRun> runs;
  bool ended = false;  // closed by \par (the last paragraph of a text may not be)
  RtfCharFormat endFormat;  // the format of its paragraph mark
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;
};

// Reads RTF; nothing when the text is not RTF ("{\rtf" first).
std::optional<RtfDocument> ParseRtf(std::string_view rtf);
// Plain text in one format: line ends (CR LF, LF or CR) end paragraphs.
RtfDocument PlainTextDocument(std::string_view text, const RtfCharFormat& format);

}  // namespace kv
