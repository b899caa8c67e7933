// The money of a contractor draw: the figures of one continuation-sheet line
// and of the application's cover sheet, the retainage rules and the
// change-order summary. Every form, preparation and printout of the draws
// works its figures out here.
//
// Arithmetic. Draw money is held with 2 places, retainage with 4. Sums and
// differences are exact decimals. Retainage at a line's rate (a REAL
// percentage) is taken in floating point and rounded to 4 places. A percent
// worked out from amounts is the exact quotient; held in a REAL on the lines
// and rounded to 2 places on the cover. A quotient whose divisor is 0 is 0.
#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The stored figures of one draw line (JCPHASE) that its other figures follow from.
struct DrawLineAmounts {
  Decimal contractAmount;     // the scheduled value
  Decimal priorBilled;        // earlier applications, their stored material included
  Decimal currentBilled;      // work completed this period
  Decimal currentStored;      // materials presently stored
  Decimal priorRetainage;
  Decimal currentRetainage;
  Decimal priorAmountDue;     // certified on earlier applications
  REAL retainageRate = 0;     // the line's percent
};

// Completed and stored to date: prior + this period + stored.
Decimal DrawBilledToDate(const DrawLineAmounts& line);
// Billed to date of the scheduled value, in percent.
REAL DrawCompletedPercent(const DrawLineAmounts& line);
// The scheduled value (or the line's current contract) less billed to date.
Decimal DrawBalanceToFinish(const Decimal& contract, const Decimal& billedToDate);
// Prior + current retainage.
Decimal DrawRetainageToDate(const DrawLineAmounts& line);
// Retainage to date of billed to date, in percent.
REAL DrawRetainagePercent(const DrawLineAmounts& line);
// The line's amount due this application (the line invariant): billed to
// date - retainage to date - what earlier applications certified.
Decimal DrawLineAmountDue(const DrawLineAmounts& line);

// How far a line has been billed: full when prior + this period equals the
// scheduled value (a line with nothing scheduled and nothing billed is full),
// partial when something is billed, none otherwise.
enum class DrawBillingState { None, Partial, Full };
DrawBillingState DrawLineBillingState(const DrawLineAmounts& line);

// Retainage at a rate: billed x rate / 100 in floating point, to 4 places.
Decimal DrawRetainageAtRate(const Decimal& billed, REAL rate);
// The retainage a line keeps after re-derivation: the one at its rate when
// the stored one differs from it by less than 1.00, else the stored one.
Decimal RederivedRetainage(const Decimal& stored, const Decimal& billed, REAL rate);

// The share of a row's retainage that is held on completed work (cover line
// 5a), of work W (prior + this period), stored material S and retainage R:
// R when nothing is stored, W x R / (W + S) when both are there, nothing
// when no work is billed. A change-order row takes its current retainage in
// place of R. Floating point, to 4 places.
Decimal DrawRetainageOnWork(const Decimal& work, const Decimal& stored, const Decimal& retainage);

// The change-order summary of the cover: additions and deductions (held as
// positive amounts), previous (dated more than 30 days before period-to) and
// current.
struct DrawChangeOrderSummary {
  Decimal netChange;  // cover line 2
  Decimal prevAdd, prevDed, currentAdd, currentDed;
  Decimal totalAdd() const { return prevAdd + currentAdd; }
  Decimal totalDed() const { return prevDed + currentDed; }
};
// Counts one change order of `amount` dated `date` into the summary.
void AddDrawChangeOrder(DrawChangeOrderSummary& summary, const Decimal& amount, DATE date, DATE periodTo);

// The cover sheet's lines worked out from the sheet's totals.
struct DrawCoverTotals {
  Decimal contractSumToDate;     // line 3
  Decimal completedStored;       // line 4
  Decimal totalRetainage;        // line 5 (4 places)
  Decimal retainageOnWork;       // line 5a (4 places)
  Decimal previousApplications;  // prior billed work of every line
  Decimal thisApplication;       // current billed work of every line
  Decimal storedMaterial;        // materials presently stored
  Decimal previousCertificates;  // line 7
  bool retentionInLine9 = true;  // "Include Retention in Line 9"
};
struct DrawCoverLines {
  Decimal retainageOnStored;     // line 5b (4 places)
  Decimal percentOnWork;         // the rate of line 5a, 2 places
  Decimal percentOnStored;       // the rate of line 5b, 2 places
  Decimal earnedLessRetainage;   // line 6
  Decimal currentPayment;        // line 8
  Decimal balanceToFinish;       // line 9
};
DrawCoverLines WorkOutDrawCover(const DrawCoverTotals& totals);
// Cover line 9: the contract sum to date less line 6 (retention included)
// or less line 4.
Decimal DrawBalanceToFinishLine9(const Decimal& contractSumToDate, const Decimal& completedStored,
                                 const Decimal& earnedLessRetainage, bool retentionInLine9);

// One row of the continuation sheet as a printout sums it: the line's
// amounts (its scheduled value as the sheet shows it), its quantities, its
// previous billings and its amount due.
struct DrawSheetRow {
  DrawLineAmounts amounts;
  Decimal priorUnits;
  Decimal currentUnits;
  Decimal amountDue;
};
// A section's (or the whole sheet's) column totals.
struct DrawColumnTotals {
  Decimal previousApplications;
  Decimal thisApplication;
  Decimal storedMaterial;
  Decimal completedStored;
  Decimal balanceToFinish;
  Decimal retainage;        // 4 places
  Decimal previousBillings;
  Decimal amountDue;
  Decimal unitsToDate;
  Decimal previousQuantity;
  Decimal currentQuantity;
};
// Adds a row into the totals; `withBalance` false leaves its balance out
// (a sheet of scheduled values only).
void AddDrawSheetRow(DrawColumnTotals& totals, const DrawSheetRow& row, bool withBalance);
// Adds one section's money columns into another's (the quantities stay).
void AddDrawSectionMoney(DrawColumnTotals& into, const DrawColumnTotals& section);

// The line form's figures. Its retainage is held on the retainage base:
// billed to date (prior + this period's work) + this period's stored material.
Decimal DrawRetainageBase(const Decimal& billedToDate, const Decimal& currentStored);
// Billed to date at a percent complete of the scheduled value: contract x
// percent / 100 in floating point, to 2 places.
Decimal DrawBilledAtPercent(const Decimal& contract, REAL percent);
// The retainage to date at a rate on the base, to 4 places; with
// `wholeRate` the rate is first rounded to a whole percent (a quantity entry).
Decimal DrawRetainageOnBase(const Decimal& base, REAL rate, bool wholeRate = false);
// The rate a retainage to date holds on the base, in percent; 0 on a zero base.
REAL DrawRetainageRateOnBase(const Decimal& retainage, const Decimal& base);
// The line's current retainage once its retainage to date is known.
Decimal DrawCurrentRetainage(const Decimal& retainageToDate, const Decimal& priorRetainage);

// Work completed to date on the line form: prior + this period, the
// stored material left out.
Decimal DrawWorkToDate(const Decimal& priorBilled, const Decimal& currentBilled);
// This period's work once the work to date is known.
Decimal DrawCurrentWork(const Decimal& workToDate, const Decimal& priorBilled);
// Stored material to date: billed on earlier applications + presently stored.
Decimal DrawStoredToDate(const Decimal& priorStored, const Decimal& currentStored);
// Units completed to date on a quantity line: prior + this period.
Decimal DrawUnitsToDate(const Decimal& priorUnits, const Decimal& currentUnits);
// The work of a quantity at a unit price (4 places), to 2 places.
Decimal DrawWorkForQuantity(const Decimal& quantity, const Decimal& unitPrice);

// `part` of `whole` in percent to 2 places (a D(5,2) figure); 0 when the whole is 0.
Decimal DrawPercent(const Decimal& part, const Decimal& whole);
// A percent as a field of `digits` digits and `places` places keeps it: the
// percent to those places, or, when it does not fit, the field's limit with
// the percent's sign (999.99 for five digits and two places).
Decimal DrawPercentInField(const Decimal& percent, int digits, int places = 2);

// The totals under the draw form's continuation sheet. Each row brings its
// line's amounts (the scheduled value as stored), its original contract,
// change orders and current contract as the sheet shows them, and what
// earlier applications certified.
struct DrawFormTotals {
  Decimal originalContract, changeOrders, contractAmount;
  Decimal priorBilled, currentBilled, storedMaterial, billedToDate, balance;
  Decimal retainage;       // 4 places
  Decimal previousBilled;  // certified on earlier applications (cover line 7)
  Decimal percentBilled;   // billed to date of the current contract, 2 places
  Decimal percentRetained; // retainage of billed to date, 2 places
};
void AddDrawFormRow(DrawFormTotals& totals, const DrawLineAmounts& line, const Decimal& originalContract,
                    const Decimal& changeOrders, const Decimal& currentContract);
// The two percents, once every row is in.
void FinishDrawFormTotals(DrawFormTotals& totals);

// The same totals from the sums of the lines' stored figures, as the
// database adds them up over every line of a long draw, and the change
// orders the lines carry inside them (0 on a job that carries them as lines
// of their own): each total follows from the sums as each row from its
// line. With `changeOrdersInPhases` a line's current contract is its
// original one and its change orders, else its scheduled value.
struct DrawFormColumnSums {
  Decimal originalContract, contractAmount, priorBilled, currentBilled, currentStored;
  Decimal priorRetainage, currentRetainage, priorAmountDue;
};
DrawFormTotals DrawFormTotalsOfSums(const DrawFormColumnSums& sums, const Decimal& changeOrders,
                                    bool changeOrdersInPhases);

// A recent billing of the draw's owner as the draw form lists it: its
// amount less the retention withheld.
Decimal DrawBillingNetOfRetention(const Decimal& amount, const Decimal& retention);

// One line of a draw application's history (JCBILLDET), from the line.
struct DrawHistoryLine {
  Decimal completedToDate;
  Decimal retainageToDate;   // 2 places
  Decimal storedToDate;
  Decimal balanceToFinish;
  Decimal percentThisPeriod;
  Decimal retainagePercent;  // this period's retainage of completed to date
};
DrawHistoryLine WorkOutDrawHistoryLine(const DrawLineAmounts& line, const Decimal& priorStored);

}  // namespace kv
