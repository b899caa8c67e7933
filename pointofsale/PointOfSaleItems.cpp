/*
 * Function-local statics build each shared object on first use and return references to it.
 */
#include "pointofsale/PointOfSaleItems.h"

namespace kv::PointOfSaleItems {

STRING<25>& NewItemID() {
  static STRING<25> item;
  return item;
}

Queue<ItemToInsert>& ItemsToInsert() {
  static Queue<ItemToInsert> items;
  return items;
}

}  // namespace kv::PointOfSaleItems
