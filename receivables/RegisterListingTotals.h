// The totals of the register listings: the proof list of a register's
// unposted sales and the history listing of posted ones. A register's
// totals sum its sales and its drawer rows (cash put into or taken out of
// the drawer); the grand totals sum the registers'.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"

namespace kv {

struct RegisterListingTotals {
  Decimal subtotal, discount, taxable, tax, totalSales, cashSales, cashInOut;
};

// What one listed row brings to its register's totals.
struct RegisterRowFigures {
  Decimal subtotal, discount, taxable, tax, total, cash, check, change;
  bool drawerRow = false;
};

// A drawer row names the account the cash went to or came from; a sale
// names none.
template <class SaleRecord>
bool IsDrawerRow(const SaleRecord& sale) {
  return !CLIP(sale.TransitAccount.view()).empty();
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
          .change = sale.CHANGE,
          .drawerRow = IsDrawerRow(sale)};
}

// The cash a sale left in the drawer: the cash and checks tendered less
// the change given back.
Decimal CashKeptFromSale(const Decimal& cash, const Decimal& check, const Decimal& change);

// A row into its register's totals: the sums of every row; a sale's total
// into the sales and the cash it left into the cash sales; a drawer row's
// total (negative when cash was taken out) into the cash in and out.
void AddRegisterRow(RegisterListingTotals& totals, const RegisterRowFigures& row);

// A register's totals into the grand totals. The cash in and out is each
// register's own and has no grand total.
void AddRegisterToGrandTotals(RegisterListingTotals& grand, const RegisterListingTotals& registerTotals);

}  // namespace kv
