/*
 * Sizes the check number by its length without trailing blanks.
 */
#include "reports/aging/HistoryCheckNumberFont.h"

#include <algorithm>

#include "platform/runtime/Strings.h"

namespace kv {

namespace HistoryCheckNumberFontInternal {

constexpr int LayoutSize = 8;
constexpr int SmallestSize = 4;
constexpr int FittingLength = 9;

}  // namespace HistoryCheckNumberFontInternal

int HistoryCheckNumberFontSize(std::string_view checkNumber, bool portrait, int userSize) {
  using namespace HistoryCheckNumberFontInternal;
  int length = static_cast<int>(CLIP(checkNumber).size());
  if (portrait && length > FittingLength) {
    int over = length - FittingLength;
    // The user's size plays no part here. Twelve characters are 3 over, (3 + 1) / 2 = 2, so 6
    // points; from 16 characters on it stays at 4.
    return std::max(SmallestSize, LayoutSize - (over + 1) / 2);
  }
  return userSize == 0 ? LayoutSize : userSize;
}

}  // namespace kv
