// The money of job billing: what a job cost is billed at under its billing
// method, the markup a separate markup line carries, the totals of an
// automatic billing (sales tax, then the job's profit on the amount with
// tax), and what a timesheet line of a time billing comes to.
//
// Billing amounts are kept to 2 places, rounded half away from zero from
// the exact product; a markup or a rate is a decimal, so 100.00 at 10 % is
// exactly 110.00.
#pragma once

#include <optional>

#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The billing methods of a cost type, as the job and its phases hold them.
enum class BillingMethod : int {
  None = 0,              // not billed
  CostPlusPercent = 1,   // cost + cost × markup ÷ 100
  QuantityAtMarkup = 2,  // quantity × markup (a rate per unit)
  CostPlusPerUnit = 3,   // cost + quantity × markup
  ItemPrice = 4,         // quantity × the item's price
  ChargeRate = 5,        // quantity × the employee's or equipment's charge rate
  CraftRate = 6,         // quantity × the job's charge-table rate for the craft
};

// The billing amount of a cost under methods 1 to 3 from the markup of its
// type; nothing (the caller keeps what it had) for any other method, whose
// rate the caller looks up and prices with QuantityAtRate.
struct CostFigures {
  Decimal cost;      // signed: a credit is negative
  Decimal quantity;  // signed as the cost
};
std::optional<Decimal> BillingAmountByMarkup(BillingMethod method, const CostFigures& figures, const Decimal& markup);
// Quantity × rate, to 2 places: the set-rate methods 4, 5 and 6.
Decimal QuantityAtRate(const Decimal& quantity, const Decimal& rate);

// What a separate markup line carries for one cost: its billing amount less
// its cost.
Decimal MarkupOfCost(const Decimal& billingAmount, const Decimal& cost);

// The unit price of a line: amount ÷ quantity, 0 when the quantity is 0.
Decimal UnitPriceOfLine(const Decimal& amount, const Decimal& quantity);

// The totals of an automatic billing whose AMOUNT holds the sum of its
// lines: PRETAXAMOUNT takes that sum; the invoice's tax code (when it has
// one) taxes the taxable total, or else the customer's own rate does; the
// taxes are added; then the job's profit rate (percent) of that amount is
// PROFIT and is added too. A code that does not exist is blanked.
void AutomaticBillingTotals(ARINVBRecord& inv, const Decimal& taxableTotal, REAL customerTaxRate,
                            const Decimal& profitRate);

// A timesheet line's hours: regular, overtime and premium together.
Decimal TimesheetHours(const PRDETAILRecord& line);
// What a timesheet line is billed at: all its hours at the employee's
// charge rate when that is not 0; else its three amounts when any is not 0;
// else its total amount.
Decimal TimesheetLineAmount(const PRDETAILRecord& line, const Decimal& chargeRate);

}  // namespace kv
