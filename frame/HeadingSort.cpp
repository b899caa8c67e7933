/*
 * Steps a list's sort state at each heading click and marks the sorted heading for display;
 * ordering the rows is left to SortRows.
 */
#include "frame/HeadingSort.h"

#include "platform/ui/Control.h"

namespace kv {

void ClickHeading(HeadingSort& sort, int column) {
  if (sort.column != column) {
    sort = {column, false};
  } else if (!sort.descending) {
    sort.descending = true;
  } else {
    sort = {};
  }
}

std::vector<std::string> SortedHeadings(const Control& list, const HeadingSort& sort) {
  std::vector<std::string> headings;
  const auto& columns = list.layout().columns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string heading = columns[i].heading;
    // Sort columns count from 1: column 2 marks columns[1], and 0 marks none.
    if (sort.column == static_cast<int>(i + 1)) heading += sort.descending ? "[-]" : "[+]";
    headings.push_back(heading);
  }
  return headings;
}

}  // namespace kv
