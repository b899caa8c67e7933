// The rows of the on-screen aging and history view as its list shows them:
// one page of the view's detail rows at a time, each row's column texts made
// when the list reads it. A view of a million rows then neither builds nor
// keeps a million rows of text, and the window shows a page, not the whole
// list. The page moves over the rows with the list's keys (Up, Down, PgUp,
// PgDn, Home, End), as a list that pages by key does.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"

namespace kv {

constexpr std::size_t ShownRowColumns = 16;

class ShownRowsPage : public QueueBase {
public:
  using ColumnTexts = std::array<std::string, ShownRowColumns>;
  // How many rows there are, and the column texts of the row at a 0-based
  // place among them.
  using Count = std::function<std::size_t()>;
  using TextsAt = std::function<ColumnTexts(std::size_t)>;

  explicit ShownRowsPage(std::size_t pageRows) : pageRows_(pageRows < 1 ? 1 : pageRows) {}

  // The rows the page shows from now on, the page back at the top.
  void show(Count count, TextsAt textsAt);

  // The page that holds the row at 0-based `place` (the top page when
  // there is no such row); the list's highlight, 1-based on the page.
  int pageAround(std::size_t place);
  // Moves the highlight `rows` rows on (back when negative) from the
  // page's row `highlight`, taking the page along; the new highlight.
  int move(int highlight, long rows);
  int first() { return pageAround(0); }
  int last();

  // The 0-based place among all rows of the page's 1-based row `row`;
  // false when the page has no such row.
  bool placeOf(int row, std::size_t& place) const;

  std::size_t pageRows() const { return pageRows_; }
  std::size_t total() const { return count_ ? count_() : 0; }

  // ---- what the list reads ----
  std::size_t records() const override;
  std::size_t pointer() const override { return 0; }
  std::vector<FieldRef> rowFields(std::size_t index) override;

private:
  std::size_t pageRows_;
  std::size_t top_ = 0;  // the place of the page's first row
  Count count_;
  TextsAt textsAt_;
  std::array<STRING<60>, ShownRowColumns> shown_;  // the row last read, good until the next read
};

}  // namespace kv
