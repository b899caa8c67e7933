// The room a dumped text takes on its page, measured as the page renderer
// draws it: the same free font, unhinted, placed by the text's alignment.
// Tests use it to find texts that run into each other.
#pragma once

#include "platform/pages/TextDump.h"

namespace kv::pages {

// A rectangle in thousandths of an inch from the page's top-left corner:
// across, from the first inked point of the text to its last (the blanks
// that lead or trail a text take no room on paper); down, the text's full
// line height (ascent and descent).
struct TextBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// The box of an unrotated text item.
TextBox textBoxOf(const TextItem& item);

}  // namespace kv::pages
