// Sorting a list that a form fills itself by a click on a column's heading.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Field.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Value.h"

namespace kv {

class Control;

// The column a list the form fills itself is sorted by (0: the order it
// was filled in) and which way.
struct HeadingSort {
  int column = 0;
  bool descending = false;
};
// A click on a column's heading sorts by it ascending, a second click
// descending, a third goes back to the order the list was filled in.
void ClickHeading(HeadingSort& sort, int column);
// The list's headings as designed, the sorted column's marked "[+]" or
// "[-]".
std::vector<std::string> SortedHeadings(const Control& list, const HeadingSort& sort);
// The rows in the sort's order (by the row's field shown in that column);
// rows that compare equal keep their order. The order they were filled in
// stands while no column is sorted.
template <class Row>
void SortRows(Queue<Row>& rows, const HeadingSort& sort) {
  if (sort.column < 1) return;
  std::size_t column = static_cast<std::size_t>(sort.column - 1);
  std::vector<std::pair<Value, Row>> held;
  for (std::size_t r = 1; r <= rows.records(); ++r) {
    Row row = rows.row(r);
    std::vector<FieldRef> fields = row.kvFields();
    if (column >= fields.size()) return;
    held.emplace_back(fields[column].get(), row);
  }
  std::stable_sort(held.begin(), held.end(), [&](const auto& a, const auto& b) {
    int c = Value::compare(a.first, b.first);
    return sort.descending ? c > 0 : c < 0;
  });
  rows.Free();
  for (auto& [key, row] : held) {
    static_cast<Row&>(rows) = row;
    rows.Add();
  }
}

}  // namespace kv
