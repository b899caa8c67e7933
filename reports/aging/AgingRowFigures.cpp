#include "reports/aging/AgingRowFigures.h"

#include <limits>

namespace kv {

namespace AgingRowFiguresInternal {

// A figure whose mantissa fits 64 bits, with twelve places at most (so that
// its digits fit a Decimal's 31 with nothing rounded), packs.
bool packs(const Decimal& d) {
  return d.scale() >= 0 && d.scale() <= 12 && d.mantissa() <= std::numeric_limits<std::int64_t>::max() &&
         d.mantissa() >= std::numeric_limits<std::int64_t>::min();
}

}  // namespace AgingRowFiguresInternal

PackedAgingFigures AgingFiguresStore::pack(const AgingRowFigures& f) {
  using AgingRowFiguresInternal::packs;
  PackedAgingFigures packed;
  if (!packs(f.open) || !packs(f.discount) || !packs(f.retention)) {
    wide_.push_back(f);
    packed.wide = static_cast<std::uint32_t>(wide_.size());
    return packed;
  }
  const Decimal* figures[] = {&f.open, &f.discount, &f.retention};
  for (std::size_t i = 0; i < 3; ++i) {
    packed.mantissas[i] = static_cast<std::int64_t>(figures[i]->mantissa());
    packed.scales[i] = static_cast<std::int8_t>(figures[i]->scale());
  }
  return packed;
}

AgingRowFigures AgingFiguresStore::unpack(const PackedAgingFigures& p) const {
  if (p.wide != 0) return wide_[p.wide - 1];
  return {Decimal::fromScaled(p.mantissas[0], p.scales[0]), Decimal::fromScaled(p.mantissas[1], p.scales[1]),
          Decimal::fromScaled(p.mantissas[2], p.scales[2])};
}

}  // namespace kv
