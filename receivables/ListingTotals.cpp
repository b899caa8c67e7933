/*
 * Adds a document's five stored amounts to five running columns; the total sums the documents' own
 * totals and is not derived from the other four.
 */
#include "receivables/ListingTotals.h"

namespace kv {

void ListingGrandTotals::add(const Decimal& itemSubtotal, const Decimal& taxAmount, const Decimal& shippingAmount,
                             const Decimal& otherAmount, const Decimal& documentTotal) {
  subtotal = subtotal + itemSubtotal;
  tax = tax + taxAmount;
  shipping = shipping + shippingAmount;
  other = other + otherAmount;
  total = total + documentTotal;
}

}  // namespace kv
