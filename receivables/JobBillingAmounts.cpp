/*
 * Prices job costs and timesheet lines, then closes an automatic billing by handing its line sum
 * to the tax rules of invoice entry. The pricing functions work from their arguments alone and
 * change no record; AutomaticBillingTotals is the one that writes, into the invoice it is given.
 */
#include "receivables/JobBillingAmounts.h"

#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

std::optional<Decimal> BillingAmountByMarkup(BillingMethod method, const CostFigures& figures,
                                             const Decimal& markup) {
  switch (method) {
    case BillingMethod::CostPlusPercent:
      // Rounded once, on the whole sum: a cost of 33.33 at 10 gives 36.663, so 36.66, and a credit
      // of -33.33 gives -36.66.
      return (figures.cost + figures.cost * markup / Decimal(100)).rounded(2);
    case BillingMethod::QuantityAtMarkup:
      return (figures.quantity * markup).rounded(2);
    case BillingMethod::CostPlusPerUnit:
      return (figures.cost + figures.quantity * markup).rounded(2);
    default:
      return std::nullopt;
  }
}

Decimal QuantityAtRate(const Decimal& quantity, const Decimal& rate) { return (quantity * rate).rounded(2); }

Decimal MarkupOfCost(const Decimal& billingAmount, const Decimal& cost) { return billingAmount - cost; }

Decimal UnitPriceOfLine(const Decimal& amount, const Decimal& quantity) {
  if (quantity.isZero()) return Decimal();
  return amount / quantity;
}

void AutomaticBillingTotals(ARINVBRecord& inv, const Decimal& taxableTotal, REAL customerTaxRate,
                            const Decimal& profitRate) {
  InvoiceWindowAmounts w;
  w.TAXABLE = taxableTotal;
  w.PERCENTPROFIT = profitRate;
  // Saved before the tax steps, because they go on to add to the invoice amount.
  inv.PRETAXAMOUNT = inv.AMOUNT;
  if (!inv.TaxCode.empty()) {
    TaxByCode(inv, w, InvoiceForm::Trade);
  }
  // A code that was not found is blanked by the tax rule: the customer's
  // own rate then taxes the invoice, as it does one without a code.
  if (inv.TaxCode.empty()) {
    w.TOTALTAXRATE = customerTaxRate;
    TaxRateTyped(inv, w);
  }
}

Decimal TimesheetHours(const PRDETAILRecord& line) {
  return Decimal(line.RegularHours) + line.OvertimeHours + line.PremiumHours;
}

Decimal TimesheetLineAmount(const PRDETAILRecord& line, const Decimal& chargeRate) {
  if (!chargeRate.isZero()) return QuantityAtRate(TimesheetHours(line), chargeRate);
  const Decimal parts = Decimal(line.RegularAmount) + line.OvertimeAmount + line.PremiumAmount;
  // Each amount is tested by itself, not their sum: 100.00 regular and -100.00 overtime bill 0,
  // and do not fall through to the total amount.
  if (!Decimal(line.RegularAmount).isZero() || !Decimal(line.OvertimeAmount).isZero() ||
      !Decimal(line.PremiumAmount).isZero()) {
    return parts;
  }
  return line.TotalAmount;
}

}  // namespace kv
