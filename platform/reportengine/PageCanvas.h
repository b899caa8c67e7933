// One report page being drawn: the page file writer with the fonts, pens
// and brushes it needs made once per page, and the current text colour kept,
// so that a page holds each object once however often it is used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/pages/PageWriter.h"
#include "platform/ui/Layout.h"

namespace kv {

enum class TextAnchor { TopLeft, TopRight, TopCenter };

class PageCanvas {
public:
  PageCanvas(int width, int height);

  int width() const { return writer_.width(); }
  int height() const { return writer_.height(); }

  // Text in code page 1252 with its reference point at (x, y).
  void text(int x, int y, std::string_view text, const LayoutFont& font, TextAnchor anchor = TextAnchor::TopLeft);
  void line(int x1, int y1, int x2, int y2, long color, int width);
  // A rectangle framed in `lineColor` (-1 black; no frame when `frame` is
  // false) and filled with `fill` (-1 not filled).
  void box(int x, int y, int width, int height, long lineColor, int lineWidth, long fill, bool frame, bool round);
  void ellipse(int x, int y, int width, int height, long lineColor, int lineWidth, long fill);
  // A picture file stretched into the rectangle; false with a message when
  // the file cannot be read.
  bool image(int x, int y, int width, int height, const std::filesystem::path& file, std::string& error);

  bool save(const std::filesystem::path& file, std::string& error) const { return writer_.save(file, error); }

private:
  void selectFont(const LayoutFont& font);
  void selectPen(long color, int width, bool none);
  void selectBrush(long fill);
  void setTextColor(long color);
  void setTextAlign(std::uint16_t align);
  static std::int16_t clamp16(long value);

  pages::PageWriter writer_;
  std::map<std::tuple<std::string, int, int, int>, std::uint16_t> fonts_;
  std::map<std::tuple<long, int, bool>, std::uint16_t> pens_;
  std::map<long, std::uint16_t> brushes_;
  std::uint32_t textColor_ = 0xFFFFFFFF;  // none set yet
  int selectedFont_ = -1;
  int selectedPen_ = -1;
  int selectedBrush_ = -1;
  int textAlign_ = -1;
};

}  // namespace kv
