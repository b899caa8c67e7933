#include "reports/aging/AgingViewAmount.h"

#include <deque>
#include <limits>
#include <mutex>

namespace kv {

namespace AgingViewAmountInternal {

std::mutex& guard() {
  static std::mutex m;
  return m;
}
// The amounts kept whole; a deque's elements stay where they are as it grows.
std::deque<Decimal>& keptWhole() {
  static std::deque<Decimal> amounts;
  return amounts;
}

// A mantissa that fits 64 bits with twelve places at most (so that its
// digits fit a Decimal's 31 with nothing rounded) packs.
bool packs(const Decimal& d) {
  return d.scale() >= 0 && d.scale() <= 12 && d.mantissa() <= std::numeric_limits<std::int64_t>::max() &&
         d.mantissa() >= std::numeric_limits<std::int64_t>::min();
}

}  // namespace AgingViewAmountInternal

AgingViewAmount::AgingViewAmount(const Decimal& amount) {
  using namespace AgingViewAmountInternal;
  if (packs(amount)) {
    mantissa_ = static_cast<std::int64_t>(amount.mantissa());
    scale_ = static_cast<std::int8_t>(amount.scale());
    return;
  }
  std::lock_guard lock(guard());
  keptWhole().push_back(amount);
  mantissa_ = static_cast<std::int64_t>(keptWhole().size() - 1);
  wide_ = true;
}

Decimal AgingViewAmount::value() const {
  using namespace AgingViewAmountInternal;
  if (!wide_) return Decimal::fromScaled(mantissa_, scale_);
  std::lock_guard lock(guard());
  return keptWhole()[static_cast<std::size_t>(mantissa_)];
}

}  // namespace kv
