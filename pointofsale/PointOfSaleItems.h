// PointOfSaleItems: what the point of sale's item look-ups hand each other,
// held once for the whole library (not per thread): the item whose
// locations the location list shows and whose line the sale line form
// starts (MOD:NewItemID). One search window uses it at a time, from its
// opening until the sale screen has read what it chose.
#pragma once

#include "platform/runtime/Types.h"

namespace kv::PointOfSaleItems {

// MOD:NewItemID.
STRING<25>& NewItemID();

}  // namespace kv::PointOfSaleItems
