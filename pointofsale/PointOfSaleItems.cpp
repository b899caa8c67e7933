#include "pointofsale/PointOfSaleItems.h"

namespace kv::PointOfSaleItems {

STRING<25>& NewItemID() {
  static STRING<25> item;
  return item;
}

}  // namespace kv::PointOfSaleItems
