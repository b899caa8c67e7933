/*
 * Turns drawing calls into calls on a page writer, making each font, pen and brush on first use
 * and selecting it only when it is not already current. The maps hold the writer's 16-bit handles
 * by attribute, and the selected members mirror what the writer has selected. Selection has to go
 * through the select methods, or the mirror goes stale and a later shape is drawn with the wrong
 * object.
 */
#include "platform/reportengine/PageCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/pages/PageImage.h"
#include "platform/reportengine/TextMetrics.h"

namespace kv {

namespace {

constexpr int DefaultPoints = 10;

// A negative value means that no colour was given and becomes 0, black.
pages::Color colorOf(long value) {
  return pages::Color::fromColorRef(value < 0 ? 0u : static_cast<std::uint32_t>(value));
}

}  // namespace

PageCanvas::PageCanvas(int width, int height) : writer_(width, height) {
  // Report text never paints a background: bands and boxes below it show.
  writer_.setBkMode(pages::BkMode::Transparent);
}

// Values beyond the range stick at its edge instead of wrapping: 35000 becomes 32767, where a
// plain cast would give -30536.
std::int16_t PageCanvas::clamp16(long value) {
  return static_cast<std::int16_t>(std::clamp<long>(value, -32768, 32767));
}

void PageCanvas::selectFont(const LayoutFont& font) {
  int size = font.size > 0 ? font.size : DefaultPoints;
  // The key takes the size after the default is applied, so sizes 0 and 10 share one font. Colour
  // is left out, since it is set apart from the font.
  auto key = std::make_tuple(font.face, size, font.style, font.charset);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    pages::Font f;
    f.height = pages::heightForPoints(size);
    f.weight = static_cast<std::int16_t>(FontWeightOf(font.style));
    // A negative style such as -1 has every bit set, so without the sign test it would turn on
    // italic, underline and strike-out together.
    f.italic = font.style > 0 && (font.style & FontStyle::Italic) != 0;
    f.underline = font.style > 0 && (font.style & FontStyle::Underline) != 0;
    f.strikeOut = font.style > 0 && (font.style & FontStyle::StrikeOut) != 0;
    f.charset = static_cast<std::uint8_t>(font.charset);
    f.face = font.face.empty() ? "Arial" : font.face;
    found = fonts_.emplace(key, writer_.createFont(f)).first;
  }
  // The mirror starts at -1, which no unsigned 16-bit handle equals, so the first font is always
  // selected.
  if (selectedFont_ != found->second) {
    writer_.selectObject(found->second);
    selectedFont_ = found->second;
  }
}

void PageCanvas::selectPen(long color, int width, bool none) {
  // Colour and width mean nothing to a pen that draws nothing, so all such pens share one key.
  auto key = std::make_tuple(none ? -1L : color, none ? 0 : width, none);
  auto found = pens_.find(key);
  if (found == pens_.end()) {
    pages::Pen pen;
    pen.style = none ? pages::PenStyle::Null : pages::PenStyle::Solid;
    pen.width = clamp16(width);
    pen.color = colorOf(color);
    found = pens_.emplace(key, writer_.createPen(pen)).first;
  }
  if (selectedPen_ != found->second) {
    writer_.selectObject(found->second);
    selectedPen_ = found->second;
  }
}

void PageCanvas::selectBrush(long fill) {
  long key = fill < 0 ? -1 : fill;
  auto found = brushes_.find(key);
  if (found == brushes_.end()) {
    pages::Brush brush;
    brush.style = key < 0 ? pages::BrushStyle::Null : pages::BrushStyle::Solid;
    brush.color = colorOf(key);
    found = brushes_.emplace(key, writer_.createBrush(brush)).first;
  }
  if (selectedBrush_ != found->second) {
    writer_.selectObject(found->second);
    selectedBrush_ = found->second;
  }
}

void PageCanvas::setTextColor(long color) {
  // Compared after conversion, so -1 and 0 count as the same black.
  std::uint32_t value = colorOf(color).colorRef();
  if (value == textColor_) return;
  writer_.setTextColor(colorOf(color));
  textColor_ = value;
}

void PageCanvas::setTextAlign(std::uint16_t align) {
  if (textAlign_ == align) return;
  writer_.setTextAlign(align);
  textAlign_ = align;
}

void PageCanvas::text(int x, int y, std::string_view text, const LayoutFont& font, TextAnchor anchor) {
  // Returning first keeps an empty text from creating a font or changing the page's state.
  if (text.empty()) return;
  selectFont(font);
  setTextColor(font.color);
  switch (anchor) {
    case TextAnchor::TopLeft: setTextAlign(pages::TextAlign::Left | pages::TextAlign::Top); break;
    case TextAnchor::TopRight: setTextAlign(pages::TextAlign::Right | pages::TextAlign::Top); break;
    case TextAnchor::TopCenter: setTextAlign(pages::TextAlign::Center | pages::TextAlign::Top); break;
  }
  writer_.textOut({clamp16(x), clamp16(y)}, text);
}

void PageCanvas::line(int x1, int y1, int x2, int y2, long color, int width) {
  selectPen(color, width, false);
  writer_.moveTo({clamp16(x1), clamp16(y1)});
  writer_.lineTo({clamp16(x2), clamp16(y2)});
}

void PageCanvas::box(int x, int y, int width, int height, long lineColor, int lineWidth, long fill, bool frame,
                     bool round) {
  selectPen(lineColor, lineWidth, !frame);
  selectBrush(fill);
  pages::Rect r{clamp16(x), clamp16(y), clamp16(static_cast<long>(x) + width), clamp16(static_cast<long>(y) + height)};
  if (round) {
    // Corners rounded by a fifth of the shorter side, as the runtime's boxes are.
    auto corner = clamp16(std::min(width, height) / 5);
    // A box of 200 by 50 gets corners of 50 / 5 = 10.
    writer_.roundRect(r, corner, corner);
  } else {
    writer_.rectangle(r);
  }
}

void PageCanvas::ellipse(int x, int y, int width, int height, long lineColor, int lineWidth, long fill) {
  selectPen(lineColor, lineWidth, false);
  selectBrush(fill);
  writer_.ellipse({clamp16(x), clamp16(y), clamp16(static_cast<long>(x) + width), clamp16(static_cast<long>(y) + height)});
}

bool PageCanvas::image(int x, int y, int width, int height, const std::filesystem::path& file, std::string& error) {
  auto picture = pages::loadImageAsDib(file, error);
  // Nothing is added to the page when the picture cannot be loaded.
  if (!picture) return false;
  writer_.image({clamp16(x), clamp16(y), clamp16(static_cast<long>(x) + width), clamp16(static_cast<long>(y) + height)},
                *picture);
  return true;
}

}  // namespace kv
