// The figures the standard invoice and billing layouts work out for each
// printed invoice, beside what its print row holds: the amount due, the
// captions that carry numbers and the pictures that fit its lines.
//
// Every layout prints one amount due per invoice, the profit included: the
// invoice's own amount holds the profit, so a printed total without it
// would ask the customer for less than the invoice says. A percent whose
// whole is 0 prints blank rather than dividing by zero.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/InvoiceAmounts.h"  // TotalOfTaxes

namespace kv {

// ---- progress and retention billings ----

// What the job's contract grew by: current - original contract.
Decimal ChangeOrderAmount(const Decimal& originalContract, const Decimal& currentContract);
// "x 55.00%": the percent billed of the contract.
std::string CurrentPercentCompleteText(REAL percentBilled);
// "Less: 10.00% Retention:".
std::string SubRetentionText(REAL retentionRate);
// `part` of `whole` as "  25.00%"; blank when the whole is 0.
std::string PercentOfWholeText(const Decimal& part, const Decimal& whole);
// "Progress Billing for Job: J1 - Name", or "Retention Billing for Job: ...".
std::string BillingJobTitle(bool retentionBilling, std::string_view jobID, std::string_view jobName);
// The amount due of a billing: a retention billing asks for its amount; any
// other billing for gross - retention + tax.
Decimal BillingAmountDue(bool retentionBilling, const Decimal& amount, const Decimal& gross,
                         const Decimal& retention, const Decimal& totalTax);
// A print row of type 3 is a retention billing; 2 and above is a progress
// billing.
bool IsRetentionBillingType(int type);
// The last day of the month of `day` (a day number).
LONG LastDayOfMonth(LONG day);

// ---- trade invoices ----

// The five tax amounts and the value-added tax.
Decimal SalesTaxOf(const Decimal (&taxes)[5], const Decimal& valueAddedTax);
// The amount due: pre-tax + sales tax + misc charge + freight - retention +
// profit.
Decimal TradeAmountDue(const Decimal& preTax, const Decimal& salesTax, const Decimal& miscCharge,
                       const Decimal& freight, const Decimal& retention, const Decimal& profit);
// The profit as a percent of what the invoice is without it; none when that
// is 0.
std::optional<Decimal> ProfitPercent(const Decimal& profit, const Decimal& amountDue);
// The other-charge line's caption: "OTHER:" without profit, else the profit
// percent and " PROFIT:" (a blank percent when it cannot be worked out).
std::string OtherChargeCaption(const Decimal& profit, const Decimal& amountDue);
// The other-charge line's amount: the misc charge, and the profit on top of
// it, so that the lines add up to the total.
Decimal OtherChargeAmount(const Decimal& miscCharge, const Decimal& profit);
// "10% RETENTION:" when there is retention, else blank.
std::string TradeRetentionText(const Decimal& retention, REAL retentionRate);
// "TAX (8.0000%):" for a rate text, "SALES TAX:" without one.
std::string TaxCaption(std::string_view rateText);
// Whether a tax code reads "EXEMPT" in any letter case.
bool IsExemptTaxCode(std::string_view taxCode);
// The most digits after the point among the values, each written in its
// shortest form (12.5 has 1, 3.125 has 3, 2.00 has 0).
int DecimalsNeeded(const std::vector<Decimal>& values);
// "@n-20.2b" up to 2 decimals, else "@n-20.<d>b".
std::string UnitPricePicture(int decimals);
// "@n-20b" without decimals, else "@n-20.<d>b".
std::string QuantityPicture(int decimals);

// ---- every invoice ----

// The days-overdue text of the past-due box: "1 DAY", "10 DAYS"; none when
// the invoice is not yet overdue on `today`.
std::optional<std::string> DaysOverdueText(LONG dueDate, LONG today);

}  // namespace kv
