// The figures of a register's unposted (or posted) rows that the cashier
// and the office compare: the drawer summary, the proof listing, the
// history listing and the posting's notice all add a register's rows by
// these rules, so that one drawer shows the same figures everywhere.
//
// A row is a sale or a cash movement of the drawer (a pay-in or pay-out,
// which names where the cash went or came from). Every sale is counted,
// whatever its total (an exchange that came to 0.00 is a sale too, which
// the proof listing counts without listing it), and summed by its total; their tenders are summed as tendered (cash,
// checks, cards, gift cards) with the change given back apart. Movements
// are cash in (positive) or out (negative) and no sale. What the drawer
// should hold is the float (which the movements already changed), the
// cash and checks taken, less the change given back.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"

namespace kv {

// What one row brings to its register's figures.
struct RegisterRowFigures {
  Decimal subtotal, discount, taxable, tax, total, cash, check, card, gift, change;
  bool drawerRow = false;
};

// A cash movement names where the cash went or came from, or the account
// of it; a sale names neither.
template <class SaleRecord>
bool IsDrawerRow(const SaleRecord& sale) {
  return !CLIP(sale.TransitDestination.view()).empty() || !CLIP(sale.TransitAccount.view()).empty();
}

// The figures of a sale header, unposted (CSHEADB) or posted (CSHEADER).
template <class SaleRecord>
RegisterRowFigures RegisterRowFiguresOf(const SaleRecord& sale) {
  return {.subtotal = sale.SUBTOTAL,
          .discount = sale.DISCOUNTAMT,
          .taxable = sale.TAXABLETOTAL,
          .tax = sale.TAX,
          .total = sale.TOTAL,
          .cash = sale.CASHTENDERED,
          .check = sale.CHECKAMOUNT,
          .card = Decimal(sale.CreditCardAmount) + sale.DEBITCARDAMOUNT,
          .gift = sale.PrepaidAmount,
          .change = sale.CHANGE,
          .drawerRow = IsDrawerRow(sale)};
}

struct RegisterFigures {
  long sales = 0;
  // Of every row.
  Decimal subtotal, discount, taxable, tax;
  // Of the sales: their totals (the gross sales), the size of the negative
  // ones (returns), the totals of those without tax, and the tenders.
  Decimal totalSales, returns, nonTaxable, cashSales, checks, cardSales, giftSales, change;
  // Of the movements, each as a positive amount.
  Decimal cashIn, cashOut;
};

// A row into its register's figures. A movement of 0 changes nothing.
void AddRegisterRow(RegisterFigures& figures, const RegisterRowFigures& row);

// The cash put into the drawer less the cash taken out.
Decimal CashInOut(const RegisterFigures& figures);

// What the drawer should hold: the float, the cash and checks taken, less
// the change given back.
Decimal DrawerTotal(const RegisterFigures& figures, const Decimal& drawerFloat);

// The gross sales over the number of sales, to the cent; 0 without sales.
Decimal AverageSale(const RegisterFigures& figures);

// A register's figures into the grand totals. The cash moved in and out
// is each register's own and has no grand total.
void AddRegisterToGrandTotals(RegisterFigures& grand, const RegisterFigures& registerFigures);

}  // namespace kv
