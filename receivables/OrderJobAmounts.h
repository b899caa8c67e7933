// The money of what an order or quote hands on beside an invoice: the
// budget of a job made from it, and the purchase orders made from an
// order's lines.
#pragma once

#include <span>

#include "platform/runtime/Decimal.h"

namespace kv {

// What a line adds to the cost of a job budget line: its quantity at the
// item's unit cost when that cost is known (not 0), else the line's own
// amount; 2 places.
Decimal JobBudgetLineCost(const Decimal& quantity, const Decimal& unitCost, const Decimal& amount);

// The contract a new job is offered: the sum of its budget lines' sales
// amounts.
Decimal JobContractAmount(std::span<const Decimal> salesAmounts);

// A purchase order line: its quantity at the vendor's unit cost, rounded
// to 2 places.
Decimal PurchaseOrderLineTotal(const Decimal& quantity, const Decimal& unitCost);

}  // namespace kv
