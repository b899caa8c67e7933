/*
 * Measures text with Pango and uses the widths to break text into lines or cut it to fit. WrapText
 * and the two fitting functions take their widths from TextWidth, which lays a text out only when
 * this thread has no kept result for it. Widths and extents share the unit of emHeight, as the
 * font size is multiplied by PANGO_SCALE going in and the results are divided by it coming out.
 */
#include "platform/reportengine/TextMetrics.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "platform/pages/FontMapping.h"
#include "platform/reportengine/PangoMeasure.h"
#include "platform/pages/PageFormat.h"
#include "platform/runtime/Cp1252.h"

namespace kv {

namespace {

constexpr double DefaultTextPoints = 10.0;

// The character height the page file will hold for a size, in thousandths.
double emHeight(double points) {
  // A size of zero or less measures as 10 points. Only the magnitude of the height counts, not its
  // sign.
  return std::abs(static_cast<double>(pages::heightForPoints(points > 0 ? points : DefaultTextPoints)));
}

// The caller frees the result. The size is set as absolute so that Pango does not scale it by the
// context's resolution.
PangoFontDescription* describe(std::string_view face, double points, int style) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, pages::freeFontFamily(face, 0).c_str());
  pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(FontWeightOf(style), 100, 1000)));
  // A negative style would have high bits set and could pass for italic, so it counts as no style,
  // as in FontWeightOf.
  bool italic = style > 0 && (style & FontStyle::Italic) != 0;
  pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(d, emHeight(points) * PANGO_SCALE);
  return d;
}

PangoLayoutPtr layoutOf(std::string_view face, double points, int style, std::string_view text) {
  PangoLayoutPtr layout(pango_layout_new(MeasuringContext()));
  PangoFontDescription* d = describe(face, points, style);
  pango_layout_set_font_description(layout.get(), d);
  // The layout keeps its own copy of the description, so this one can go at once.
  pango_font_description_free(d);
  // Line ends in the text then do not start new lines, and the extents are those of one line.
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  std::string utf8 = toUtf8(text);
  pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
  return layout;
}

// Reports measure the same few fonts, and mostly the same texts (captions,
// amounts, names), over and over: a measurement made once is kept. The
// measuring context is the thread's, so are the kept measurements; the
// widths kept are capped so that a long run over distinct texts stays small.
constexpr std::size_t KeptWidthsLimit = 1 << 16;

// The face ends at the NUL and the two numbers have a fixed length, so different fonts and texts
// cannot run together into one key. The copying relies on size and style both being int.
std::string widthKey(const LayoutFont& font, std::string_view text) {
  std::string key;
  key.reserve(font.face.size() + text.size() + 1 + 2 * sizeof(int));
  key.append(font.face);
  key.push_back('\0');
  char number[2 * sizeof(int)];
  std::memcpy(number, &font.size, sizeof(int));
  std::memcpy(number + sizeof(int), &font.style, sizeof(int));
  key.append(number, sizeof number);
  key.append(text);
  return key;
}

double measuredWidth(const LayoutFont& font, std::string_view text) {
  PangoLayoutPtr layout = layoutOf(font.face, font.size, font.style, text);
  PangoRectangle logical;
  // The logical rectangle, unlike the ink one, counts the advance of spaces at the ends, which
  // line breaking depends on.
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

FontExtent measuredExtent(std::string_view face, double points, int style) {
  PangoLayoutPtr layout = layoutOf(face, points, style, "Xg");
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
  double height = static_cast<double>(logical.height) / PANGO_SCALE;
  // The line height is split at the baseline: a baseline of 760 in a height of 1000 gives 760
  // above and 240 below.
  return {baseline, height - baseline};
}

std::string clipped(std::string_view s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

// There is always at least one paragraph: an empty text gives one empty paragraph, and "a\n" gives
// "a" and an empty one. CR LF counts as one end.
std::vector<std::string> paragraphsOf(std::string_view text) {
  std::vector<std::string> paragraphs(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      paragraphs.emplace_back();
    } else {
      paragraphs.back() += c;
    }
  }
  return paragraphs;
}

// Greedy breaking of one paragraph: as many words as fit, a word wider than
// the line cut where it must.
void wrapParagraph(const LayoutFont& font, const std::string& paragraph, double width, std::vector<std::string>& lines) {
  // The line keeps its trailing spaces while it grows, so the next candidate is measured with the
  // gap included; clipped drops them on output. If "aa bb" fits and "aa bb cc" does not, "aa bb"
  // is pushed and i stays at "cc", which is tried again on an empty line.
  std::string line;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    std::size_t wordEnd = paragraph.find(' ', i);
    if (wordEnd == std::string::npos) wordEnd = paragraph.size();
    std::size_t next = paragraph.find_first_not_of(' ', wordEnd);
    if (next == std::string::npos) next = paragraph.size();
    std::string candidate = line + paragraph.substr(i, wordEnd - i);
    if (line.empty() || TextWidth(font, candidate) <= width) {
      if (line.empty() && TextWidth(font, candidate) > width) {
        // A word alone too wide: take the characters that fit, at least one.
        std::size_t take = 1;
        while (take < candidate.size() && TextWidth(font, candidate.substr(0, take + 1)) <= width) ++take;
        lines.push_back(candidate.substr(0, take));
        // At least one character is taken, so the loop moves on even when the width is too small
        // for any. The rest of the word is handled as a new word on the next pass.
        i += take;
        continue;
      }
      line = candidate + paragraph.substr(wordEnd, next - wordEnd);
      i = next;
      continue;
    }
    lines.push_back(clipped(line));
    line.clear();
  }
  // An empty paragraph skips the loop and still gives one empty line.
  lines.push_back(clipped(line));
}

}  // namespace

int FontWeightOf(int style) {
  if (style <= 0) return FontStyle::Normal;
  int weight = style & FontStyle::WeightMask;
  // A style with other bits but no weight, such as italic alone, has normal weight.
  return weight == 0 ? FontStyle::Normal : weight;
}

double TextWidth(const LayoutFont& font, std::string_view text) {
  if (text.empty()) return 0;
  thread_local std::unordered_map<std::string, double> kept;
  std::string key = widthKey(font, text);
  if (auto it = kept.find(key); it != kept.end()) return it->second;
  // At the limit everything kept is dropped at once; the texts still in use are simply measured
  // again.
  if (kept.size() >= KeptWidthsLimit) kept.clear();
  double width = measuredWidth(font, text);
  kept.emplace(std::move(key), width);
  return width;
}

FontExtent FontExtentOf(const LayoutFont& font) { return FontExtentOf(font.face, font.size, font.style); }

FontExtent FontExtentOf(std::string_view face, double points, int style) {
  // No cap here: the entries grow with the distinct faces, sizes and styles, not with the texts.
  thread_local std::map<std::tuple<std::string, double, int>, FontExtent, std::less<>> kept;
  auto key = std::make_tuple(std::string(face), points, style);
  if (auto it = kept.find(key); it != kept.end()) return it->second;
  FontExtent extent = measuredExtent(face, points, style);
  kept.emplace(std::move(key), extent);
  return extent;
}

std::vector<std::string> WrapText(const LayoutFont& font, std::string_view text, double width) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphsOf(text)) wrapParagraph(font, paragraph, width, lines);
  return lines;
}

// Most texts fit whole; of one that does not, the longest part that fits is
// found by halving, as widths grow with the characters taken.
std::string LeadingTextThatFits(const LayoutFont& font, std::string_view text, double width) {
  if (text.empty() || TextWidth(font, text) <= width) return std::string(text);
  // The whole text is known not to fit, so the answer lies between 0 and size - 1. With six
  // characters of 100 each and a width of 350, the middle 3 fits, 4 does not, and three characters
  // remain. The result is empty when not even the first fits.
  std::size_t low = 0, high = text.size() - 1;
  while (low < high) {
    // Rounding up matters: with high one above low, rounding down would give low again and the
    // loop would never end.
    std::size_t middle = (low + high + 1) / 2;
    if (TextWidth(font, text.substr(0, middle)) <= width) low = middle;
    else high = middle - 1;
  }
  return std::string(text.substr(0, low));
}

std::string TrailingTextThatFits(const LayoutFont& font, std::string_view text, double width) {
  if (text.empty() || TextWidth(font, text) <= width) return std::string(text);
  std::size_t low = 0, high = text.size() - 1;
  while (low < high) {
    std::size_t middle = (low + high + 1) / 2;
    // Here the middle counts characters from the end, so the start of the text is what gets cut
    // off.
    if (TextWidth(font, text.substr(text.size() - middle)) <= width) low = middle;
    else high = middle - 1;
  }
  return std::string(text.substr(text.size() - low));
}

}  // namespace kv
