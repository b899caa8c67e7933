// Whether a sales order has something to bill, before it is turned into an
// invoice: a line shipped complete, a line shipped beyond what was billed,
// or a bundle filled in part or whole. Plain lines that need no filling
// (no item or no location) count as shipped as ordered and are written so.
#pragma once

#include <optional>

#include "platform/runtime/Types.h"

namespace kv {

struct OrderBillingState {
  bool billable = false;
  bool unfilled = false;  // a line not shipped complete has nothing shipped or some back-ordered
};

// Nothing when the order's lines cannot be read or written (told, and
// nothing of the marks kept).
std::optional<OrderBillingState> PrepareOrderBilling(ULONG orderID);

}  // namespace kv
