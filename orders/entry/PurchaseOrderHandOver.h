// What the order list hands to the window that makes purchase orders
// from a sales order (PreviewPurchaseOrders): one purchase order a vendor,
// and one line for each of the order's lines whose item has a vendor.
// Each thread has its own, filled just before the window opens.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct PurchaseOrderEntry {
  LONG sequence = 0;     // 1, 2, 3 ... in the order the vendors were met
  ULONG vendorID = 0;
  std::string vendorName;
  LONG date = 0;
};

struct PurchaseOrderLineEntry {
  LONG sequence = 0;     // the purchase order the line belongs to
  ULONG detailID = 0;    // ORD:DETAILID of the order's line
  std::string itemID;
  std::string description;
  Decimal quantity;
  Decimal unitCost;
};

extern thread_local std::vector<PurchaseOrderEntry> PurchaseOrderList;
extern thread_local std::vector<PurchaseOrderLineEntry> PurchaseOrderLineList;

// Fills both lists from the order's plain lines and its bundles'
// components: each line whose item is on file and has a vendor record is
// bought from the vendor of the lowest preference (the first in key order
// of equal ones) at that vendor's cost. False when no line can be bought.
bool FillPurchaseOrderHandOver(ULONG orderID);

}  // namespace kv
