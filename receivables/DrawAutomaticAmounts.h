// The money of the draw form's automatic amounts: a draw line's work
// completed to date worked out from the job's costs (cost to date, marked-up
// cost, or percent complete) and what it makes of the line.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The marked-up cost of a cost line by its phase's markup type for the
// line's cost type: 1 cost x (1 + rate / 100), 2 units x rate, 3 cost +
// units x rate. Types 4 to 6 are priced ledger line by ledger line; they
// and any other type add nothing here.
Decimal DrawMarkedUpCost(int type, const Decimal& rate, const Decimal& cost, const Decimal& units);

// Which of the phase's six markup pairs a cost type takes: 0 labor, 1
// material, 2 subcontract, 3 equipment, 4 general, 5 burden; nothing for any
// other type, which then adds nothing to the figure.
std::optional<int> DrawMarkupIndex(std::string_view costType);

// A ledger line's quantity or amount as the automatic amounts count it: as
// stored on a debit ("D"), negated on any other line.
Decimal DrawLedgerSigned(std::string_view debitCredit, const Decimal& figure);

// The employee charge rate a ledger line is priced at, by its description:
// "OT" in it takes the overtime rate (the regular one when that is 0), "PT"
// the premium rate, else the second rate, else the regular one; any other
// description the regular rate.
Decimal DrawEmployeeChargeRate(std::string_view description, const Decimal& regular, const Decimal& overtime,
                               const Decimal& premium, const Decimal& second);

// The percent complete of one cost line by the company's completion method:
// 1 the field reports' percent; 2 cost / estimate at completion x 100; 3
// cost / (cost + estimated cost to complete) x 100. Nothing when it cannot be
// formed (no cost, no estimate, or another method).
std::optional<double> DrawCostLinePercent(int method, double fieldPercent, const Decimal& cost,
                                          const Decimal& atCompletion, const Decimal& toComplete);

// The percent complete of a contract line from its cost lines: the sum of
// each line's weight x its percent / 100 over the sum of their budgets, x
// 100. Nothing when the budgets add to 0: the line is then left alone.
std::optional<double> DrawWeightedPercent(double weightedSum, const Decimal& totalBudget);

// A draw line as the automatic amounts leave it.
struct DrawAutomaticLine {
  Decimal currentBilled;     // 2 places
  Decimal currentRetainage;  // 4 places
};

// The line after its work completed to date became `completed`: this
// period's work is completed less prior, the retainage is the line's rate of
// this period's work and stored material. Unless `override` is set, a line
// already done as far (done = prior + current; a figure above done when done
// is 0 or more, below it when done is negative) is left alone: nothing.
std::optional<DrawAutomaticLine> DrawLineFromCompleted(const Decimal& completed, const Decimal& priorBilled,
                                                       const Decimal& currentBilled, const Decimal& currentStored,
                                                       REAL retainagePercent, bool override);

// The same from a percent complete: completed = percent x contract / 100 to
// 2 places. A line with no contract amount is never changed; unless
// `override` is set, neither is one whose (prior + current) / contract x 100
// already reaches the percent.
std::optional<DrawAutomaticLine> DrawLineFromPercent(double percent, const Decimal& contract,
                                                     const Decimal& priorBilled, const Decimal& currentBilled,
                                                     const Decimal& currentStored, REAL retainagePercent,
                                                     bool override);

}  // namespace kv
