/*
 * Prices job costs, forms percents complete and turns either into a draw line's new current work
 * and retainage. The cost and percent functions are independent helpers whose results a caller
 * adds up. DrawLineFromCompleted and DrawLineFromPercent take the final figure, decide whether the
 * line may change and share lineAt for the result. An empty optional means that there is no figure
 * or that the line stays as it is. No state is kept between calls.
 */
#include "receivables/DrawAutomaticAmounts.h"

#include "receivables/DrawFigures.h"

namespace kv {

// With cost 200, rate 15 and 8 units, type 1 gives 230, type 2 gives 120 and type 3 gives 320; the
// rate is a percent only in type 1.
Decimal DrawMarkedUpCost(int type, const Decimal& rate, const Decimal& cost, const Decimal& units) {
  switch (type) {
    case 1: return cost + cost * rate / Decimal(100);
    case 2: return units * rate;
    case 3: return cost + units * rate;
    default: return Decimal();
  }
}

std::optional<int> DrawMarkupIndex(std::string_view costType) {
  constexpr std::string_view types = "LMSEGB";
  if (costType.empty()) return std::nullopt;
  // The index is the letter's position in `types`, so the order of the letters must match that of
  // the markup pairs. Only the first character counts and it must be a capital: "E" gives 3, "e"
  // gives nothing.
  const std::size_t at = types.find(costType.front());
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

Decimal DrawLedgerSigned(std::string_view debitCredit, const Decimal& figure) {
  return !debitCredit.empty() && debitCredit.front() == 'D' ? figure : -figure;
}

Decimal DrawEmployeeChargeRate(std::string_view description, const Decimal& regular, const Decimal& overtime,
                               const Decimal& premium, const Decimal& second) {
  // "OT" is looked for first, so a description holding both marks takes the overtime rate. A rate
  // of 0 means not set and falls through to the next one.
  if (description.find("OT") != std::string_view::npos) return overtime.isZero() ? regular : overtime;
  if (description.find("PT") != std::string_view::npos) {
    if (!premium.isZero()) return premium;
    return second.isZero() ? regular : second;
  }
  return regular;
}

std::optional<double> DrawCostLinePercent(int method, double fieldPercent, const Decimal& cost,
                                          const Decimal& atCompletion, const Decimal& toComplete) {
  // Cost 250 gives 25 percent either with 1000 at completion (method 2) or with 750 to complete
  // (method 3). Method 1 passes its percent on as it is, even 0.
  switch (method) {
    case 1: return fieldPercent;
    case 2:
      if (cost.isZero() || atCompletion.isZero()) return std::nullopt;
      return cost.toDouble() / atCompletion.toDouble() * 100;
    case 3: {
      const Decimal whole = cost + toComplete;
      if (cost.isZero() || whole.isZero()) return std::nullopt;
      return cost.toDouble() / whole.toDouble() * 100;
    }
    default: return std::nullopt;
  }
}

std::optional<double> DrawWeightedPercent(double weightedSum, const Decimal& totalBudget) {
  // Avoids dividing by 0; otherwise a weighted sum of 800 over budgets of 4000 gives 20 percent.
  if (totalBudget.isZero()) return std::nullopt;
  return weightedSum / totalBudget.toDouble() * 100;
}

namespace DrawAutomaticAmountsInternal {

DrawAutomaticLine lineAt(const Decimal& completed, const Decimal& priorBilled, const Decimal& currentStored,
                         REAL retainagePercent) {
  DrawAutomaticLine line;
  // The new current work replaces the old: completed 1000 less prior 600 bills 400, and with 100
  // stored the retainage is taken on 500.
  line.currentBilled = (completed - priorBilled).rounded(2);
  line.currentRetainage = DrawRetainageAtRate(line.currentBilled + currentStored, retainagePercent);
  return line;
}

}  // namespace DrawAutomaticAmountsInternal

std::optional<DrawAutomaticLine> DrawLineFromCompleted(const Decimal& completed, const Decimal& priorBilled,
                                                       const Decimal& currentBilled, const Decimal& currentStored,
                                                       REAL retainagePercent, bool override) {
  const Decimal done = priorBilled + currentBilled;
  // The comparison turns round below zero, where further along means more negative: with done at
  // -100, a completed of -150 goes ahead and one of -80 is left alone.
  if (!override && (done.sign() >= 0 ? completed <= done : completed >= done)) return std::nullopt;
  return DrawAutomaticAmountsInternal::lineAt(completed.rounded(2), priorBilled, currentStored, retainagePercent);
}

std::optional<DrawAutomaticLine> DrawLineFromPercent(double percent, const Decimal& contract,
                                                     const Decimal& priorBilled, const Decimal& currentBilled,
                                                     const Decimal& currentStored, REAL retainagePercent,
                                                     bool override) {
  // Holds even with `override`, since the percent done below divides by the contract.
  if (contract.isZero()) return std::nullopt;
  // On a contract of 2000 with prior 500 and current 300 the line is 40 percent done; 50 percent
  // makes completed 1000 and current work 500. Work and contract both below 0 still give a
  // positive percent, so no sign test is needed.
  const double done = (priorBilled + currentBilled).toDouble() / contract.toDouble() * 100;
  if (!override && done >= percent) return std::nullopt;
  const Decimal completed = Decimal::fromDouble(percent * contract.toDouble() / 100, 2);
  return DrawAutomaticAmountsInternal::lineAt(completed, priorBilled, currentStored, retainagePercent);
}

}  // namespace kv
