// The bar code an item entry may hold: a typed item code made of digits
// only is read as an item's UPC number first.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/Decimal.h"

namespace kv {

// The number of an entry of digits (blanks around them allowed, at most
// the 31 digits a UPC number holds); nullopt for anything else, so that an
// item ID with a letter, a sign or a point is never taken for a bar code.
std::optional<Decimal> BarCodeOfEntry(std::string_view entry);

}  // namespace kv
