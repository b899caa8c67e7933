/*
 * Works out draw figures from the amounts its callers pass in and keeps no state: results come
 * back by value or are added into a totals struct the caller owns. Billed to date and retainage to
 * date are the building blocks; line percents, amounts due, form rows, sheet rows and history
 * lines derive from them, so a change to either sum reaches all of those. Totals are gathered
 * first, and percents are taken from the finished sums, because row percents cannot be added. Sums
 * stay exact decimals, while amounts at a REAL rate go through double and are rounded back.
 */
#include "receivables/DrawFigures.h"

#include <cmath>

namespace kv {

namespace DrawFiguresInternal {

constexpr int RetainagePlaces = 4;
constexpr LONG PreviousPeriodDays = 30;

}  // namespace DrawFiguresInternal

Decimal DrawBilledToDate(const DrawLineAmounts& line) {
  return line.priorBilled + line.currentBilled + line.currentStored;
}

REAL DrawCompletedPercent(const DrawLineAmounts& line) {
  if (line.contractAmount.isZero()) return 0.0;
  return (DrawBilledToDate(line) * Decimal(100) / line.contractAmount).toDouble();
}

Decimal DrawBalanceToFinish(const Decimal& contract, const Decimal& billedToDate) { return contract - billedToDate; }

Decimal DrawRetainageToDate(const DrawLineAmounts& line) { return line.priorRetainage + line.currentRetainage; }

REAL DrawRetainagePercent(const DrawLineAmounts& line) {
  Decimal billed = DrawBilledToDate(line);
  if (billed.isZero()) return 0.0;
  return (DrawRetainageToDate(line) * Decimal(100) / billed).toDouble();
}

// With 1000 billed to date, 100 retained and 500 certified earlier, 400 is due. The result goes
// below 0 when earlier applications certified more than the line now earns.
Decimal DrawLineAmountDue(const DrawLineAmounts& line) {
  return DrawBilledToDate(line) - DrawRetainageToDate(line) - line.priorAmountDue;
}

// Stored material is left out here, unlike in DrawBilledToDate, so a line with only stored
// material counts as None.
DrawBillingState DrawLineBillingState(const DrawLineAmounts& line) {
  Decimal billed = line.priorBilled + line.currentBilled;
  // Only an exact match is Full: 1100 billed on a scheduled 1000 falls through to Partial. The
  // test has to come before the zero test, or a 0 line with 0 billed would be None.
  if (billed == line.contractAmount) return DrawBillingState::Full;
  return billed.isZero() ? DrawBillingState::None : DrawBillingState::Partial;
}

Decimal DrawRetainageAtRate(const Decimal& billed, REAL rate) {
  return Decimal::fromDouble(billed.toDouble() * rate / 100.0, DrawFiguresInternal::RetainagePlaces);
}

Decimal RederivedRetainage(const Decimal& stored, const Decimal& billed, REAL rate) {
  Decimal atRate = DrawRetainageAtRate(billed, rate);
  Decimal difference = stored - atRate;
  // The distance must be absolute; otherwise any stored retainage far below the rate would pass
  // the test below and be replaced.
  if (difference.sign() < 0) difference = -difference;
  // On 1000 billed at 10 percent the rate gives 100: a stored 100.40 becomes 100, while 101.00 is
  // exactly 1.00 away and stays.
  return difference < Decimal(1) ? atRate : stored;
}

Decimal DrawRetainageOnWork(const Decimal& work, const Decimal& stored, const Decimal& retainage) {
  // Tested before the stored material, so a row with neither work nor stored material returns 0
  // rather than its retainage.
  if (work.isZero()) return Decimal();
  if (stored.isZero()) return retainage;
  // Work 600, stored 400 and retainage 100 give 60 held on work; the other 40 belongs to the
  // stored material.
  double share = work.toDouble() * retainage.toDouble() / (work + stored).toDouble();
  return Decimal::fromDouble(share, DrawFiguresInternal::RetainagePlaces);
}

void AddDrawChangeOrder(DrawChangeOrderSummary& summary, const Decimal& amount, DATE date, DATE periodTo) {
  summary.netChange += amount;
  // The comparison is strict: an order dated exactly 30 days before period-to is still current,
  // one dated 31 days before is previous.
  bool previous = date.serial() < periodTo.serial() - DrawFiguresInternal::PreviousPeriodDays;
  // Deductions are subtracted so that they build up as positive amounts: an amount of -500 raises
  // the deduction by 500. This keeps netChange equal to totalAdd() less totalDed(). A 0 amount
  // takes the else branch and changes nothing.
  if (amount.sign() > 0) {
    (previous ? summary.prevAdd : summary.currentAdd) += amount;
  } else {
    (previous ? summary.prevDed : summary.currentDed) -= amount;
  }
}

Decimal DrawRetainageBase(const Decimal& billedToDate, const Decimal& currentStored) {
  return billedToDate + currentStored;
}

Decimal DrawBilledAtPercent(const Decimal& contract, REAL percent) {
  return Decimal::fromDouble(contract.toDouble() * percent / 100.0, 2);
}

Decimal DrawRetainageOnBase(const Decimal& base, REAL rate, bool wholeRate) {
  // Halves round away from 0, so 7.5 becomes 8 and a base of 1000 holds 80 instead of 75.
  if (wholeRate) rate = std::round(rate);
  return DrawRetainageAtRate(base, rate);
}

// The reverse of DrawRetainageOnBase. The rate is not rounded to fixed places, so a retainage of
// 75 on a base of 1000 gives 7.5.
REAL DrawRetainageRateOnBase(const Decimal& retainage, const Decimal& base) {
  if (base.isZero()) return 0.0;
  return (retainage * Decimal(100) / base).toDouble();
}

Decimal DrawCurrentRetainage(const Decimal& retainageToDate, const Decimal& priorRetainage) {
  return retainageToDate - priorRetainage;
}

// Leaves the two percents alone; FinishDrawFormTotals has to run after the last row.
void AddDrawFormRow(DrawFormTotals& t, const DrawLineAmounts& line, const Decimal& originalContract,
                    const Decimal& changeOrders, const Decimal& currentContract) {
  const Decimal billedToDate = DrawBilledToDate(line);
  t.originalContract += originalContract;
  t.changeOrders += changeOrders;
  t.contractAmount += currentContract;
  t.priorBilled += line.priorBilled;
  t.currentBilled += line.currentBilled;
  t.storedMaterial += line.currentStored;
  t.billedToDate += billedToDate;
  // The balance uses the current contract passed in, not line.contractAmount, so that it agrees
  // with the contract column summed above.
  t.balance += DrawBalanceToFinish(currentContract, billedToDate);
  t.retainage += DrawRetainageToDate(line);
  t.previousBilled += line.priorAmountDue;
}

// Overwrites the percents from the sums, so it can be called again after further rows are added.
void FinishDrawFormTotals(DrawFormTotals& t) {
  t.percentBilled = DrawPercent(t.billedToDate, t.contractAmount);
  t.percentRetained = DrawPercent(t.retainage, t.billedToDate);
}

// Treats the column sums as one big row. This equals adding the lines one by one because
// AddDrawFormRow only adds and subtracts; a rounded or conditional figure put into that function
// would break the match.
DrawFormTotals DrawFormTotalsOfSums(const DrawFormColumnSums& sums, const Decimal& changeOrders,
                                    bool changeOrdersInPhases) {
  const DrawLineAmounts all{sums.contractAmount, sums.priorBilled,      sums.currentBilled, sums.currentStored,
                            sums.priorRetainage, sums.currentRetainage, sums.priorAmountDue, 0};
  // With an original contract of 1000 and change orders of 200 inside the lines, the current
  // contract is 1200. Otherwise the scheduled value is used and the change-order total stays 0.
  const Decimal contract = changeOrdersInPhases ? sums.originalContract + changeOrders : sums.contractAmount;
  DrawFormTotals t;
  AddDrawFormRow(t, all, sums.originalContract, changeOrdersInPhases ? changeOrders : Decimal(), contract);
  FinishDrawFormTotals(t);
  return t;
}

Decimal DrawBillingNetOfRetention(const Decimal& amount, const Decimal& retention) { return amount - retention; }

Decimal DrawWorkToDate(const Decimal& priorBilled, const Decimal& currentBilled) { return priorBilled + currentBilled; }

Decimal DrawCurrentWork(const Decimal& workToDate, const Decimal& priorBilled) { return workToDate - priorBilled; }

Decimal DrawStoredToDate(const Decimal& priorStored, const Decimal& currentStored) {
  return priorStored + currentStored;
}

Decimal DrawUnitsToDate(const Decimal& priorUnits, const Decimal& currentUnits) { return priorUnits + currentUnits; }

Decimal DrawWorkForQuantity(const Decimal& quantity, const Decimal& unitPrice) {
  return (quantity * unitPrice).rounded(2);
}

Decimal DrawPercentInField(const Decimal& percent, int digits, int places) {
  // Rounding comes before the limit test: 999.996 becomes 1000.00 at two places and is then cut to
  // 999.99.
  const Decimal rounded = percent.rounded(places);
  // The field's largest value: `digits` nines, `places` of them after the point.
  Decimal::Mantissa nines = 1;
  for (int i = 0; i < digits; ++i) nines *= 10;
  // For five digits and two places the loop reaches 100000, and 99999 scaled by 2 places is
  // 999.99.
  const Decimal limit = Decimal::fromScaled(nines - 1, places);
  if (rounded > limit) return limit;
  if (rounded < -limit) return -limit;
  return rounded;
}

Decimal DrawPercent(const Decimal& part, const Decimal& whole) {
  if (whole.isZero()) return Decimal();
  return (part * Decimal(100) / whole).rounded(2);
}

void AddDrawSheetRow(DrawColumnTotals& t, const DrawSheetRow& row, bool withBalance) {
  const DrawLineAmounts& a = row.amounts;
  Decimal billedToDate = DrawBilledToDate(a);
  t.previousApplications += a.priorBilled;
  t.thisApplication += a.currentBilled;
  t.storedMaterial += a.currentStored;
  t.completedStored += billedToDate;
  if (withBalance) t.balanceToFinish += DrawBalanceToFinish(a.contractAmount, billedToDate);
  t.retainage += DrawRetainageToDate(a);
  t.previousBillings += a.priorBilled;
  // The amount due comes from the row as given; it is not worked out again from the line's
  // amounts.
  t.amountDue += row.amountDue;
  t.unitsToDate += row.priorUnits + row.currentUnits;
  t.previousQuantity += row.priorUnits;
  t.currentQuantity += row.currentUnits;
}

// Sections can be added in any order. A section summed without balances brings 0 into the balance
// column.
void AddDrawSectionMoney(DrawColumnTotals& into, const DrawColumnTotals& s) {
  into.previousApplications += s.previousApplications;
  into.thisApplication += s.thisApplication;
  into.storedMaterial += s.storedMaterial;
  into.completedStored += s.completedStored;
  into.balanceToFinish += s.balanceToFinish;
  into.retainage += s.retainage;
  into.previousBillings += s.previousBillings;
  into.amountDue += s.amountDue;
}

DrawCoverLines WorkOutDrawCover(const DrawCoverTotals& t) {
  DrawCoverLines c;
  c.earnedLessRetainage = t.completedStored - t.totalRetainage.rounded(2);
  c.currentPayment = c.earnedLessRetainage - t.previousCertificates;
  c.balanceToFinish =
      DrawBalanceToFinishLine9(t.contractSumToDate, t.completedStored, c.earnedLessRetainage, t.retentionInLine9);
  c.retainageOnStored = t.totalRetainage - t.retainageOnWork;
  c.percentOnWork = DrawPercent(t.retainageOnWork, t.previousApplications + t.thisApplication);
  c.percentOnStored = DrawPercent(c.retainageOnStored, t.storedMaterial);
  return c;
}

Decimal DrawBalanceToFinishLine9(const Decimal& contractSumToDate, const Decimal& completedStored,
                                 const Decimal& earnedLessRetainage, bool retentionInLine9) {
  // On a contract of 2000 with 1000 completed and 900 earned, the balance is 1100 with retention
  // included and 1000 without.
  return contractSumToDate - (retentionInLine9 ? earnedLessRetainage : completedStored);
}

DrawHistoryLine WorkOutDrawHistoryLine(const DrawLineAmounts& line, const Decimal& priorStored) {
  DrawHistoryLine h;
  h.completedToDate = DrawBilledToDate(line);
  h.retainageToDate = DrawRetainageToDate(line).rounded(2);
  h.storedToDate = priorStored + line.currentStored;
  h.balanceToFinish = DrawBalanceToFinish(line.contractAmount, h.completedToDate);
  // This period's stored material is not counted in this percent, only its billed work.
  h.percentThisPeriod = DrawPercent(line.currentBilled, line.contractAmount);
  // Completed to date already holds this period's stored material.
  h.retainagePercent = DrawPercent(line.currentRetainage.rounded(2), h.completedToDate);
  return h;
}

}  // namespace kv
