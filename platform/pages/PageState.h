// What playing a page's records up to a point has set: the window mapping,
// the object table with the selected font, pen and brush, the colours, the
// modes and the current position. The renderer and the text dump both walk
// a page through it, so they agree on where and in which font text stands.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "platform/pages/PageReader.h"

namespace kv::pages {

class PageState {
public:
  explicit PageState(const Page& page);

  // Takes in a record that changes state; false for a drawing record, which
  // the caller draws. Object numbers that name no object change nothing, as
  // players ignore them.
  bool apply(const PageRecord& record);

  // A logical position in the page's own units from the top-left corner of
  // its bounding box.
  double pageX(double x) const;
  double pageY(double y) const;
  // Page units per logical unit (negative when the window is flipped).
  double scaleX() const;
  double scaleY() const;

  const Font& font() const { return font_; }
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  Color textColor() const { return textColor_; }
  Color bkColor() const { return bkColor_; }
  std::uint16_t bkMode() const { return bkMode_; }
  std::uint16_t textAlign() const { return textAlign_; }
  Point currentPosition() const { return current_; }
  void setCurrentPosition(Point p) { current_ = p; }

private:
  using Object = std::variant<std::monostate, Font, Pen, Brush>;  // monostate: a kind not drawn
  void create(Object object);
  void select(std::uint16_t index);

  const Page& page_;
  Point windowOrigin_;
  Point windowExtent_;
  std::vector<std::optional<Object>> objects_;
  Font font_;
  Pen pen_;
  Brush brush_;
  Color textColor_;
  Color bkColor_{255, 255, 255};
  std::uint16_t bkMode_ = BkMode::Opaque;
  std::uint16_t textAlign_ = TextAlign::Left | TextAlign::Top;
  Point current_;
};

}  // namespace kv::pages
