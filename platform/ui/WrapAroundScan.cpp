/*
 * Finds the next matching row below the highlighted one, wrapping past the last row and trying the
 * highlighted row itself last.
 */
#include <algorithm>

#include "platform/ui/ListHelpers.h"

namespace kv {

int WrapAroundScan(int rows, int highlighted, const std::function<bool(int row)>& matches) {
  if (rows <= 0) return 0;
  int start = std::clamp(highlighted, 0, rows);
  for (int step = 1; step <= rows; ++step) {
    // With 5 rows and row 3 highlighted the order is 4, 5, 1, 2, 3.
    int row = (start + step - 1) % rows + 1;
    if (matches(row)) return row;
  }
  return 0;
}

}  // namespace kv
