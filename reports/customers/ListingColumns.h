// Where each entry of a multi-column listing stands: pages of full columns
// while more than a page remains, then a last page whose columns are
// balanced (the first columns one entry longer than the others), entries
// running down each column before the next column starts.
#pragma once

#include <cstddef>
#include <vector>

namespace kv {

struct ListingCell {
  std::size_t entry = 0;  // 0-based, in the listing's order
  int column = 0;         // 0-based, left to right
  int row = 0;            // 0-based, top to bottom
};

// The cells of each page, in printing order: row by row, each row from
// left to right.
std::vector<std::vector<ListingCell>> ListingPages(std::size_t entries, int columns, int rowsPerPage);

}  // namespace kv
