/*
 * Counts bands from 1 to 6 and round again: band 7 gets 6 % 6 + 1 = 1, filled.
 */
#include "reports/aging/ReadabilityBars.h"

namespace kv {

namespace ReadabilityBarsInternal {
constexpr int Cycle = 6;
constexpr int Filled = 3;
}  // namespace ReadabilityBarsInternal

long ReadabilityBars::nextBand() {
  using namespace ReadabilityBarsInternal;
  if (!on_) return -1;
  count_ = count_ % Cycle + 1;
  return count_ <= Filled ? color_ : -1;
}

}  // namespace kv
