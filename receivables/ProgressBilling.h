// The money of a progress billing: a job is billed by its percent of
// completion. Of the job's current contract C and what was billed before
// (prior billings P), the user gives one of the percent complete, the total
// billed to date or this invoice's amount; the other two follow, retention is
// withheld on this invoice's amount at the retention rate, and the net adds
// the tax.
//
// Arithmetic as on every invoice form (InvoiceEntryAmounts.h): sums and
// differences are exact decimals; a percentage of an amount is taken in
// floating point and brought to 2 places by PercentOfAmount; a percent
// worked out from amounts is the exact decimal quotient held in a REAL; a
// division by zero gives 0.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// What the billing form shows and stores of one progress billing.
struct ProgressBillingFigures {
  Decimal totalBilling;     // billed to date, this invoice included
  REAL percentBilled = 0;   // ARIB:PERCENTBILLED, of the current contract
  Decimal amount;           // ARIB:AMOUNT, this invoice before tax
  Decimal retention;        // ARIB:RETENTION
  REAL retentionRate = 0;   // ARIB:RETENTIONRATE
};

// The job's contract figures a billing is worked out from.
struct JobContractFigures {
  Decimal currentContract;  // C
  Decimal priorBillings;    // P, the job's billed to date without this invoice
};

// The three ways in: the percent complete, the total billed to date, this
// invoice's amount. Each keeps the retention rate and withholds at it.
ProgressBillingFigures BillByPercentComplete(const JobContractFigures& job, REAL percent, REAL retentionRate);
ProgressBillingFigures BillByTotalBilling(const JobContractFigures& job, const Decimal& total, REAL retentionRate);
ProgressBillingFigures BillByThisInvoice(const JobContractFigures& job, const Decimal& amount, REAL retentionRate);

// Billed to date with this invoice: the job's billings before it and its
// amount.
Decimal TotalBilledToDate(const Decimal& priorBillings, const Decimal& amount);

// A typed retention rate withholds at it only when this invoice's amount is
// above 0; otherwise the retention stays as it was.
Decimal RetentionAtRate(const Decimal& amount, REAL rate, const Decimal& retentionBefore);
// A typed retention gives the rate: retention / amount x 100.
REAL RateOfRetention(const Decimal& retention, const Decimal& amount);
// What the customer is asked to pay: amount - retention + tax.
Decimal NetBillingAmount(const Decimal& amount, const Decimal& retention, const Decimal& tax);

// `part` as a percent of `whole` (0 when the whole is 0), in a REAL.
REAL PercentOfWhole(const Decimal& part, const Decimal& whole);

// The contract figures the form shows beside a billing.
struct JobBillingSummary {
  Decimal changeOrders;        // current - original contract
  REAL percentBilled = 0;      // billed of the current contract
  Decimal retentionRemaining;  // retained - retention reconciled
  REAL percentRetained = 0;    // retention remaining of billed
  Decimal remainingToBill;     // current contract - billed
  REAL percentRemaining = 0;   // 100 - percent billed
};
JobBillingSummary SummariseJobBilling(const Decimal& originalContract, const Decimal& currentContract,
                                      const Decimal& billed, const Decimal& retained,
                                      const Decimal& retentionReconciled);

// The whole percent of a contract billed, the fraction dropped: 500.00 of
// 1,200.00 is 41. A contract of 0 and a billed amount of 0 or below give 0.
ULONG WholePercentBilled(const Decimal& billed, const Decimal& contract);

}  // namespace kv
