// How much room text takes on a report page, measured the way the page
// renderer draws it (the same free fonts, unhinted), so that what a report
// plans (automatic widths, wrapped lines, right edges) is what prints.
//
// Sizes are thousandths of an inch. Fonts are the runtime's: a face, a size
// in points and a style word (weight, plus 4,096 italic, 8,192 underline,
// 16,384 strike-out).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Layout.h"

namespace kv {

namespace FontStyle {
constexpr int Normal = 400;
constexpr int Bold = 700;
constexpr int Italic = 4096;
constexpr int Underline = 8192;
constexpr int StrikeOut = 16384;
constexpr int WeightMask = 0x0FFF;
}  // namespace FontStyle

// The weight part of a style word (400 when the style is -1 or says none).
int FontWeightOf(int style);

struct FontExtent {
  double ascent = 0;   // top of the line to the base line
  double descent = 0;  // base line to the bottom of the line
  double height() const { return ascent + descent; }
};

// The width of a text (code page 1252) in a font.
double TextWidth(const LayoutFont& font, std::string_view text);
// The line extent of a font.
FontExtent FontExtentOf(const LayoutFont& font);
// The same at a size between whole points.
FontExtent FontExtentOf(std::string_view face, double points, int style);
// A text broken into lines that fit `width`: at blanks where it can, inside
// a word only when the word alone is wider; a line break in the text (CR LF,
// LF or CR) always breaks. Lines lose their trailing blanks.
std::vector<std::string> WrapText(const LayoutFont& font, std::string_view text, double width);
// The longest start of a text that is at most `width` wide: the whole text
// when it fits.
std::string LeadingTextThatFits(const LayoutFont& font, std::string_view text, double width);
// The longest end of a text that is at most `width` wide.
std::string TrailingTextThatFits(const LayoutFont& font, std::string_view text, double width);

}  // namespace kv
