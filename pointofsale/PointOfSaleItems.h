// PointOfSaleItems: what the point of sale's item look-ups hand each other,
// held once for the whole library (not per thread): the item whose
// locations the location list shows and whose line the sale line form
// starts (MOD:NewItemID), and the items the item search collects for the
// sale screen to add (ItemsToInsert). One search window uses it at a time, from its
// opening until the sale screen has read what it chose.
#pragma once

#include <vector>

#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"

namespace kv::PointOfSaleItems {

// MOD:NewItemID.
STRING<25>& NewItemID();

// A row of ItemsToInsert (prefix MSQ): an item to sell, how many, and for a
// stock item the location and area it is sold from.
struct ItemToInsert {
  STRING<25> ItemID;
  STRING<50> Description;
  DECIMAL<15, 4> QUANTITY;
  STRING<20> Location;
  STRING<20> Bin;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(ItemID), fieldRef(Description), fieldRef(QUANTITY), fieldRef(Location), fieldRef(Bin)};
  }
};

// ItemsToInsert, in the order the items were picked.
Queue<ItemToInsert>& ItemsToInsert();

}  // namespace kv::PointOfSaleItems
