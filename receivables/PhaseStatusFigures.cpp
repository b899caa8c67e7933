/*
 * Computes phase billing figures and signs ledger costs, each from its arguments alone.
 */
#include "receivables/PhaseStatusFigures.h"

namespace kv {

Decimal PhaseTotalBilled(const Decimal& priorBilled, const Decimal& currentBilled) {
  return priorBilled + currentBilled;
}

Decimal PhaseStatusPercent(const Decimal& billed, const Decimal& scheduled) {
  if (scheduled.isZero()) return Decimal();
  // Scaling to a percentage comes before rounding, so the one decimal is of the percent: 250 of
  // 1,200 gives 20.8.
  return (billed * Decimal(100) / scheduled).rounded(1);
}

Decimal PhaseRemaining(const Decimal& scheduled, const Decimal& billed) { return scheduled - billed; }

bool PhaseFullyBilled(const Decimal& priorBilled, const Decimal& currentBilled, const Decimal& scheduled) {
  return PhaseTotalBilled(priorBilled, currentBilled) >= scheduled;
}

Decimal LedgerCostAmount(const Decimal& amount, std::string_view debitCredit) {
  // The empty test must come first, since front() on an empty view is undefined.
  return !debitCredit.empty() && debitCredit.front() == 'C' ? -amount : amount;
}

}  // namespace kv
