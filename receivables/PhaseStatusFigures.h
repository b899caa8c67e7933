// The figures of the draw phase status report: what a phase has billed,
// its percent complete and what remains, whether it is fully billed, and
// how a ledger line dated after the cutoff comes back out of the costs.
#pragma once

#include <string_view>

#include "platform/runtime/Decimal.h"

namespace kv {

// Prior plus current billing; stored material not yet billed is not in it.
Decimal PhaseTotalBilled(const Decimal& priorBilled, const Decimal& currentBilled);
// Billed over scheduled, as a percentage to one decimal (rounded); 0 when
// nothing is scheduled.
Decimal PhaseStatusPercent(const Decimal& billed, const Decimal& scheduled);
// Scheduled less billed; negative when over-billed.
Decimal PhaseRemaining(const Decimal& scheduled, const Decimal& billed);
// Billed to or past the scheduled value: a phase with nothing scheduled
// and nothing billed counts as fully billed.
bool PhaseFullyBilled(const Decimal& priorBilled, const Decimal& currentBilled, const Decimal& scheduled);
// What a ledger line adds to a cost line's cost to date: its amount, negated
// when it is a credit ("C").
Decimal LedgerCostAmount(const Decimal& amount, std::string_view debitCredit);

}  // namespace kv
