#include <algorithm>

#include "platform/ui/ListHelpers.h"

namespace kv {

void ScaleColumnWidths(std::vector<int>& widths, int oldWidth, int newWidth, size_t count) {
  if (oldWidth <= 0 || newWidth < 0) return;
  size_t scaled = std::min(count, widths.size());
  for (size_t i = 0; i < scaled; ++i) {
    // Rounded half up in whole numbers: no floating point in a layout.
    long long product = static_cast<long long>(widths[i]) * newWidth;
    widths[i] = static_cast<int>((2 * product + oldWidth) / (2LL * oldWidth));
  }
}

}  // namespace kv
