// The fill status of a sales order (ORH:Status), one rule for the order
// form's OK and for fulfilment's: from the order's lines and the components
// of all its bundles, text lines left out. Completely filled (3) unless a
// line has a status below 2 and a location (a line without a location never
// holds the order open); else partly filled (2) when any line has a status
// above 0 (partly shipped, shipped or billed); else nothing filled (1).
#pragma once

#include <optional>

#include "platform/runtime/Types.h"

namespace kv {

// Reads the order's lines (ORDETAIL) and bundles (ORASHD); nothing when
// they cannot be read (told).
std::optional<BYTE> OrderFillStatus(ULONG orderID);

}  // namespace kv
