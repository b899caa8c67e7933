// The grand totals of a sales order or price quote listing's summary: the
// stored amounts of every listed order or quote, each column added up. The
// listing computes no other money: what it prints of an order or a quote
// is what the order or quote holds.
#pragma once

#include "platform/runtime/Decimal.h"

namespace kv {

struct ListingGrandTotals {
  Decimal subtotal, tax, shipping, other, total;

  // Counts one order or quote in.
  void add(const Decimal& itemSubtotal, const Decimal& taxAmount, const Decimal& shippingAmount,
           const Decimal& otherAmount, const Decimal& documentTotal);
};

}  // namespace kv
