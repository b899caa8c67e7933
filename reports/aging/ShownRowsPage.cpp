/*
 * Keeps a window of rows over a list known only through two callbacks, one for the count and one
 * for a row's texts. Every method works from top_, the 0-based place of the first row shown, and
 * turns it into 1-based rows for the list. The count is asked for afresh on each call.
 */
#include "reports/aging/ShownRowsPage.h"

#include <algorithm>
#include <utility>

namespace kv {

void ShownRowsPage::show(Count count, TextsAt textsAt) {
  count_ = std::move(count);
  textsAt_ = std::move(textsAt);
  top_ = 0;
}

int ShownRowsPage::pageAround(std::size_t place) {
  std::size_t rows = total();
  if (rows == 0) {
    top_ = 0;
    return 0;
  }
  if (place >= rows) place = 0;
  // With 10 rows a page, place 34 of 35 sets the top to 30; the next step pulls it back to 25, so
  // the highlight is 10.
  if (place < top_ || place >= top_ + pageRows_) top_ = place / pageRows_ * pageRows_;
  // A page near the end shows as many rows as a page holds.
  if (top_ + pageRows_ > rows) top_ = rows > pageRows_ ? rows - pageRows_ : 0;
  return static_cast<int>(place - top_) + 1;
}

int ShownRowsPage::move(int highlight, long rows) {
  std::size_t all = total();
  if (all == 0) return 0;
  long from = static_cast<long>(top_) + std::max(highlight, 1) - 1;
  long to = std::clamp(from + rows, 0L, static_cast<long>(all) - 1);
  std::size_t place = static_cast<std::size_t>(to);
  // The page scrolls just far enough to show the new highlight.
  if (place < top_) top_ = place;
  else if (place >= top_ + pageRows_) top_ = place + 1 - pageRows_;
  return static_cast<int>(place - top_) + 1;
}

int ShownRowsPage::last() {
  std::size_t rows = total();
  return rows == 0 ? 0 : pageAround(rows - 1);
}

bool ShownRowsPage::placeOf(int row, std::size_t& place) const {
  if (row < 1 || static_cast<std::size_t>(row) > records()) return false;
  place = top_ + static_cast<std::size_t>(row) - 1;
  return true;
}

std::size_t ShownRowsPage::records() const {
  std::size_t rows = total();
  return top_ >= rows ? 0 : std::min(pageRows_, rows - top_);
}

std::vector<FieldRef> ShownRowsPage::rowFields(std::size_t index) {
  if (index < 1 || index > records()) return {};
  ColumnTexts texts = textsAt_(top_ + index - 1);
  std::vector<FieldRef> fields;
  fields.reserve(ShownRowColumns);
  for (std::size_t i = 0; i < ShownRowColumns; ++i) {
    // The references are made on shown_ because the local texts end with this call.
    shown_[i] = texts[i];
    fields.push_back(fieldRef(shown_[i]));
  }
  return fields;
}

}  // namespace kv
