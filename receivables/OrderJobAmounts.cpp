/*
 * Works out job and purchase amounts in exact decimal arithmetic, with no shared state; each
 * product or sum is rounded once at the end, so unrounded unit costs carry through.
 */
#include "receivables/OrderJobAmounts.h"

namespace kv {

Decimal JobBudgetLineCost(const Decimal& quantity, const Decimal& unitCost, const Decimal& amount) {
  if (unitCost.isZero()) return amount.rounded(2);
  return (quantity * unitCost).rounded(2);
}

Decimal JobContractAmount(std::span<const Decimal> salesAmounts) {
  Decimal sum;
  for (const Decimal& amount : salesAmounts) sum = sum + amount;
  return sum.rounded(2);
}

Decimal PurchaseOrderLineTotal(const Decimal& quantity, const Decimal& unitCost) {
  return (quantity * unitCost).rounded(2);
}

}  // namespace kv
