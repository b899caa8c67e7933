#include "receivables/RegisterListingTotals.h"

namespace kv {

Decimal CashKeptFromSale(const Decimal& cash, const Decimal& check, const Decimal& change) {
  return cash + check - change;
}

void AddRegisterRow(RegisterListingTotals& totals, const RegisterRowFigures& row) {
  totals.subtotal += row.subtotal;
  totals.discount += row.discount;
  totals.taxable += row.taxable;
  totals.tax += row.tax;
  if (row.drawerRow) {
    totals.cashInOut += row.total;
    return;
  }
  totals.totalSales += row.total;
  totals.cashSales += CashKeptFromSale(row.cash, row.check, row.change);
}

void AddRegisterToGrandTotals(RegisterListingTotals& grand, const RegisterListingTotals& registerTotals) {
  grand.subtotal += registerTotals.subtotal;
  grand.discount += registerTotals.discount;
  grand.taxable += registerTotals.taxable;
  grand.tax += registerTotals.tax;
  grand.totalSales += registerTotals.totalSales;
  grand.cashSales += registerTotals.cashSales;
}

}  // namespace kv
