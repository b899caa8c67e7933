/*
 * Sums a register's rows into one set of figures and derives the drawer total, the cash movement
 * and the average sale from them. Rows go in one at a time through AddRegisterRow; once a register
 * is complete, its figures can be added to the grand totals. Nothing is reset here, so each
 * register needs a fresh RegisterFigures.
 */
#include "receivables/RegisterListingTotals.h"

namespace kv {

void AddRegisterRow(RegisterFigures& figures, const RegisterRowFigures& row) {
  figures.subtotal += row.subtotal;
  figures.discount += row.discount;
  figures.taxable += row.taxable;
  figures.tax += row.tax;
  if (row.drawerRow) {
    if (row.total > Decimal(0)) figures.cashIn += row.total;
    else if (row.total < Decimal(0)) figures.cashOut -= row.total;
    // A movement must leave here, or it would count as a sale and distort the average and the
    // tenders.
    return;
  }
  ++figures.sales;
  figures.totalSales += row.total;
  // Returns are also inside totalSales: sales of 100.00 and -15.00 give totalSales 85.00 and
  // returns 15.00.
  if (row.total < Decimal(0)) figures.returns -= row.total;
  if (row.tax.isZero()) figures.nonTaxable += row.total;
  figures.cashSales += row.cash;
  figures.checks += row.check;
  figures.cardSales += row.card;
  figures.giftSales += row.gift;
  figures.change += row.change;
}

Decimal CashInOut(const RegisterFigures& figures) { return figures.cashIn - figures.cashOut; }

Decimal DrawerTotal(const RegisterFigures& figures, const Decimal& drawerFloat) {
  // Card and gift tenders put nothing in the drawer. A float of 100.00, cash 50.00, checks 20.00
  // and change 5.00 give 165.00.
  return drawerFloat + figures.cashSales + figures.checks - figures.change;
}

Decimal AverageSale(const RegisterFigures& figures) {
  if (figures.sales == 0) return Decimal(0);
  return (figures.totalSales / Decimal(static_cast<long long>(figures.sales))).rounded(2);
}

// Adds field by field, so a new figure has to be added here as well as in AddRegisterRow.
void AddRegisterToGrandTotals(RegisterFigures& grand, const RegisterFigures& registerFigures) {
  grand.sales += registerFigures.sales;
  grand.subtotal += registerFigures.subtotal;
  grand.discount += registerFigures.discount;
  grand.taxable += registerFigures.taxable;
  grand.tax += registerFigures.tax;
  grand.totalSales += registerFigures.totalSales;
  grand.returns += registerFigures.returns;
  grand.nonTaxable += registerFigures.nonTaxable;
  grand.cashSales += registerFigures.cashSales;
  grand.checks += registerFigures.checks;
  grand.cardSales += registerFigures.cardSales;
  grand.giftSales += registerFigures.giftSales;
  grand.change += registerFigures.change;
}

}  // namespace kv
