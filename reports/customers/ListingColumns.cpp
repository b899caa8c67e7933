#include "reports/customers/ListingColumns.h"

namespace kv {

namespace ListingColumnsInternal {

// One block of `count` entries from `first` on `columns` columns: its rows
// are the count divided by the columns, rounded up; the first columns hold
// that many entries and the rest one fewer.
std::vector<ListingCell> block(std::size_t first, std::size_t count, int columns) {
  std::size_t across = static_cast<std::size_t>(columns);
  std::size_t rows = (count + across - 1) / across;
  std::size_t longColumns = count - across * (rows - 1);
  std::vector<std::size_t> start(across + 1, 0);
  for (std::size_t c = 0; c < across; ++c) start[c + 1] = start[c] + (c < longColumns ? rows : rows - 1);
  std::vector<ListingCell> cells;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < across; ++c) {
      if (start[c] + r < start[c + 1]) {
        cells.push_back({first + start[c] + r, static_cast<int>(c), static_cast<int>(r)});
      }
    }
  }
  return cells;
}

}  // namespace ListingColumnsInternal

std::vector<std::vector<ListingCell>> ListingPages(std::size_t entries, int columns, int rowsPerPage) {
  using namespace ListingColumnsInternal;
  std::vector<std::vector<ListingCell>> pages;
  std::size_t perPage = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rowsPerPage);
  std::size_t first = 0;
  while (entries - first > perPage) {
    pages.push_back(block(first, perPage, columns));
    first += perPage;
  }
  if (entries > first) pages.push_back(block(first, entries - first, columns));
  return pages;
}

}  // namespace kv
