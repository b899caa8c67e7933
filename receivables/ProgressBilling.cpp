/*
 * Derives a complete set of billing figures from whichever one the user typed. Each of the three
 * entry points fills in total, percent and this invoice's amount, then passes them to
 * withRetention, which needs the amount already set. The typed figure is kept as given and only
 * the others are computed. No state is held between calls, so a changed contract or prior billing
 * needs a new call.
 */
#include "receivables/ProgressBilling.h"

#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

namespace ProgressBillingInternal {

// Withholds at the rate and keeps it.
ProgressBillingFigures withRetention(ProgressBillingFigures figures, REAL rate) {
  figures.retentionRate = rate;
  figures.retention = PercentOfAmount(figures.amount, rate);
  return figures;
}

}  // namespace ProgressBillingInternal

REAL PercentOfWhole(const Decimal& part, const Decimal& whole) {
  if (whole.isZero()) return 0.0;
  // The division is done in decimals and converted to floating point last, so only the finished
  // percent is inexact.
  return (part * Decimal(100) / whole).toDouble();
}

ProgressBillingFigures BillByPercentComplete(const JobContractFigures& job, REAL percent, REAL retentionRate) {
  ProgressBillingFigures f;
  f.percentBilled = percent;
  f.totalBilling = PercentOfAmount(job.currentContract, percent);
  // At 40 percent of a 50,000 contract with 15,000 billed before, the total is 20,000 and this
  // invoice 5,000. A total below the prior billings makes the amount negative.
  f.amount = f.totalBilling - job.priorBillings;
  return ProgressBillingInternal::withRetention(f, retentionRate);
}

ProgressBillingFigures BillByTotalBilling(const JobContractFigures& job, const Decimal& total, REAL retentionRate) {
  ProgressBillingFigures f;
  f.totalBilling = total;
  // With a contract of 0 the percent is 0, though the typed total and the amount from it still
  // stand.
  f.percentBilled = PercentOfWhole(total, job.currentContract);
  f.amount = total - job.priorBillings;
  return ProgressBillingInternal::withRetention(f, retentionRate);
}

ProgressBillingFigures BillByThisInvoice(const JobContractFigures& job, const Decimal& amount, REAL retentionRate) {
  ProgressBillingFigures f;
  f.amount = amount;
  f.totalBilling = TotalBilledToDate(job.priorBillings, amount);
  f.percentBilled = PercentOfWhole(f.totalBilling, job.currentContract);
  return ProgressBillingInternal::withRetention(f, retentionRate);
}

Decimal TotalBilledToDate(const Decimal& priorBillings, const Decimal& amount) { return priorBillings + amount; }

Decimal RetentionAtRate(const Decimal& amount, REAL rate, const Decimal& retentionBefore) {
  if (amount <= Decimal(0)) return retentionBefore;
  return PercentOfAmount(amount, rate);
}

REAL RateOfRetention(const Decimal& retention, const Decimal& amount) { return PercentOfWhole(retention, amount); }

Decimal NetBillingAmount(const Decimal& amount, const Decimal& retention, const Decimal& tax) {
  return amount - retention + tax;
}

JobBillingSummary SummariseJobBilling(const Decimal& originalContract, const Decimal& currentContract,
                                      const Decimal& billed, const Decimal& retained,
                                      const Decimal& retentionReconciled) {
  JobBillingSummary s;
  s.changeOrders = currentContract - originalContract;
  s.percentBilled = PercentOfWhole(billed, currentContract);
  s.retentionRemaining = retained - retentionReconciled;
  // Measured against what was billed, not the contract: 5,000 retained less 1,000 reconciled on
  // 50,000 billed gives 8 percent.
  s.percentRetained = PercentOfWhole(s.retentionRemaining, billed);
  s.remainingToBill = currentContract - billed;
  // Goes negative when the job is over-billed, and is 100 when the contract is 0, since the
  // percent billed is then 0.
  s.percentRemaining = 100.0 - s.percentBilled;
  return s;
}

ULONG WholePercentBilled(const Decimal& billed, const Decimal& contract) {
  if (contract.isZero() || billed <= Decimal(0)) return 0;
  // Nothing caps the result at 100: 1,500.00 billed on 1,200.00 gives 125.
  return static_cast<ULONG>((billed * Decimal(100) / contract).truncated(0).toInt64());
}

}  // namespace kv
