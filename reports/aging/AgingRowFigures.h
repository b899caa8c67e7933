// The three figures of an aging report's row (open amount, discount,
// retention), kept small for runs of a million rows: each as its 64-bit
// mantissa and its scale, which give back the very same Decimal; the
// figures of a row that has one too large for that are kept whole in a list
// beside the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace kv {

struct AgingRowFigures {
  Decimal open, discount, retention;
};

// What a row holds of its figures: 32 bytes rather than three Decimals' 96.
struct PackedAgingFigures {
  std::int64_t mantissas[3] = {};
  std::int8_t scales[3] = {};
  std::uint32_t wide = 0;  // 1 + the figures' place in the list beside; 0 none
};

class AgingFiguresStore {
public:
  PackedAgingFigures pack(const AgingRowFigures& figures);
  AgingRowFigures unpack(const PackedAgingFigures& packed) const;
  // How many rows keep their figures beside.
  std::size_t wideRows() const { return wide_.size(); }

private:
  std::vector<AgingRowFigures> wide_;
};

}  // namespace kv
