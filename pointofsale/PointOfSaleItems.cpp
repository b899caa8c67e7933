#include "pointofsale/PointOfSaleItems.h"

namespace kv::PointOfSaleItems {

STRING<25>& NewItemID() {
  static STRING<25> item;
  return item;
}

STRING<100>& PrintMessage() {
  static STRING<100> message;
  return message;
}

Queue<ItemToInsert>& ItemsToInsert() {
  static Queue<ItemToInsert> items;
  return items;
}

}  // namespace kv::PointOfSaleItems
