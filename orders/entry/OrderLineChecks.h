// What the line forms of orders and quotes look up beside the line itself:
// the company's own cost of an item from its purchase layers, and whether
// a line's job cost code names a code of the company's list.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ItemLayerCost {
  Decimal unitCost;
  LONG date = 0;
};

// The unit cost of the item's first layer with stock left: the oldest
// first under costing method "F", the newest first under any other.
// Nothing when no layer has stock left (or the file cannot be read).
std::optional<ItemLayerCost> OurItemCost(std::string_view itemID, std::string_view costingMethod);

// A blank cost code passes. Any other must start with a code of the
// company's list (its first `codeLength` characters), followed by a cost
// type letter: L labor, M material, S subcontract, E equipment, G
// general, B burden.
bool ValidLineCostCode(std::string_view costCode, std::size_t codeLength);

}  // namespace kv
