/*
 * Works out line amounts, running totals and retainage in Decimal; the functions keep no state
 * beyond the structs passed to them. For a subcontract voucher, SubcontractVoucherLineAmount gives
 * a line's amount, AddSubcontractVoucherLine gathers the lines into one SubcontractVoucherFigures,
 * and FinishSubcontractVoucher, called after the last line, derives net and due.
 */
#include "receivables/UnitPriceBilling.h"

namespace kv {

namespace UnitPriceBillingInternal {

constexpr int amountPlaces = 2;

// Rounded after the division, so 1234.56 at 10 percent gives 123.456 and then 123.46.
Decimal percentOf(const Decimal& amount, const Decimal& percent) {
  return (amount * percent / Decimal(100)).rounded(amountPlaces);
}

}  // namespace UnitPriceBillingInternal

Decimal UnitPriceLineAmount(const Decimal& quantity, const Decimal& unitPrice) {
  using namespace UnitPriceBillingInternal;
  return (quantity * unitPrice).rounded(amountPlaces);
}

UnitPriceLineToDate UnitPriceLineFiguresToDate(const Decimal& estimatedQuantity, const Decimal& priorQuantity,
                                               const Decimal& priorBilled, const Decimal& currentQuantity,
                                               const Decimal& currentBilled) {
  UnitPriceLineToDate toDate;
  toDate.quantity = priorQuantity + currentQuantity;
  toDate.amount = priorBilled + currentBilled;
  toDate.remainingQuantity = estimatedQuantity - toDate.quantity;
  return toDate;
}

void AddUnitPriceLine(UnitPriceTotals& totals, const Decimal& contractAmount, const Decimal& priorBilled,
                      const Decimal& currentBilled) {
  totals.estimated += contractAmount;
  totals.prior += priorBilled;
  totals.current += currentBilled;
  totals.billedToDate += priorBilled + currentBilled;
}

Decimal UnitPriceBillingRetention(const Decimal& amount, double retentionPercent) {
  using namespace UnitPriceBillingInternal;
  return percentOf(amount, Decimal::fromDouble(retentionPercent, 6));
}

double UnitPriceBillingPercentBilled(const Decimal& amount, const Decimal& jobBilled, const Decimal& contract) {
  if (contract.isZero()) return 0;
  // Neither rounded nor capped: 2500 on top of 9000 billed against a contract of 10000 gives 115.
  return (amount + jobBilled).toDouble() / contract.toDouble() * 100;
}

Decimal SubcontractVoucherAmount(const Decimal& unitPrice, const Decimal& unitCost, const Decimal& currentQuantity,
                                 const Decimal& currentBilled) {
  // A price or cost of zero counts as not given and falls through to the next source.
  if (!unitPrice.isZero()) return UnitPriceLineAmount(currentQuantity, unitPrice);
  if (!unitCost.isZero()) return UnitPriceLineAmount(currentQuantity, unitCost);
  return currentBilled;
}

Decimal SubcontractRetainagePercent(const Decimal& costPercent, const Decimal& vendorPercent) {
  return !costPercent.isZero() ? costPercent : vendorPercent;
}

Decimal SubcontractRetainage(const Decimal& amount, const Decimal& percent) {
  using namespace UnitPriceBillingInternal;
  return percentOf(amount, percent);
}

Decimal SubcontractVoucherLineAmount(const Decimal& quantityToDate, const Decimal& unitPrice) {
  return UnitPriceLineAmount(quantityToDate, unitPrice);
}

void AddSubcontractVoucherLine(SubcontractVoucherFigures& figures, const Decimal& lineAmountToDate,
                               const Decimal& priorBilled, const Decimal& retainagePercent) {
  using namespace UnitPriceBillingInternal;
  figures.workToDate += lineAmountToDate;
  // Retainage is rounded line by line: two lines of 10.05 at 10 percent hold 1.01 each, 2.02 in
  // all, where 10 percent of their sum, 20.10, would be 2.01.
  figures.retainage += percentOf(lineAmountToDate, retainagePercent);
  figures.previousPayments += priorBilled - percentOf(priorBilled, retainagePercent);
}

void FinishSubcontractVoucher(SubcontractVoucherFigures& figures) {
  // With 1000 of work, 100 of retainage and 540 paid before, net is 900 and due is 360. Lines
  // added later don't show in either figure until this runs again.
  figures.net = figures.workToDate - figures.retainage;
  figures.due = figures.net - figures.previousPayments;
}

}  // namespace kv
