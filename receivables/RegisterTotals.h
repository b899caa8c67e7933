// The money of a register sale (CSHEADB with its CSDETB lines): a line's
// amount, the sums of the lines (subtotal, taxable total, discounts), the
// taxes of the sale's tax code on its taxable total and the sale's total.
// Percentages and products of REALs are brought to cents by the one rule
// of the invoice forms (PercentOfAmount, AmountFromReal); sums are exact.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// Quantity × unit price, to cents, less the discount (an amount). A
// discount above the product gives a negative amount.
Decimal SaleLineAmount(REAL quantity, REAL unitPrice, const Decimal& discount);

// The sums of a sale's lines. When the lines cannot be read to their end
// the sums are those of the lines read before, and not complete: the
// caller tells the failure, which the runtime's error state holds.
struct SaleLineSums {
  Decimal subtotal, taxable, discount;
  bool complete = true;
};
// One line added: its amount to the subtotal, and to the taxable total when
// the line is taxable; its discount to the discounts.
void AddSaleLine(SaleLineSums& sums, const CSDETBRecord& line);
// Every line of the sale `headerID`, read through this thread's CSDETB
// buffer.
SaleLineSums SumSaleLines(ULONG headerID);
// The sums into the sale's subtotal, taxable total and discount.
void SetSaleSums(CSHEADBRecord& sale, const SaleLineSums& sums);

// What a sale's header says against its lines: "" when they agree; else
// the first figure that differs, as "its subtotal is 0.00 and its lines
// come to 8.50". The header's subtotal, taxable total and discounts must be
// its lines' sums, and its total its subtotal and tax.
std::string SaleLinesDisagreement(const CSHEADBRecord& sale, const SaleLineSums& lines);

// The taxes of the sale's tax code on its taxable total: the state tax and
// the four local taxes, each to cents, their sum as the tax, and the total
// (subtotal and tax). A blank code, or one that is not found, taxes
// nothing; so does a state or local item that is not found.
void SetSaleTaxes(CSHEADBRecord& sale);

// The total of a drawer row: the cash moved, negative when it was taken
// out of the drawer (a pay-out), positive when it was put in.
Decimal DrawerRowTotal(const Decimal& amount, bool payOut);

// What the cashier has taken for a sale: the five tenders summed, what is
// still due (never below 0) and the change (the excess over the total,
// never below 0). The change is worked out from the tenders, not read from
// the sale.
struct SaleTenderFigures {
  Decimal tendered, remaining, change;
};
SaleTenderFigures TenderFigures(const CSHEADBRecord& sale);

// The tender keypad: a digit ('0' to '9') shifts the amount's digits one
// place left and becomes the last cent (0.05 then '0' gives 0.50); '<'
// drops the last cent digit (12.34 gives 1.23). An amount that would pass
// 13 whole digits keeps its value.
Decimal KeypadAmount(const Decimal& amount, char key);

// Cash counted by denomination: each count times its value, the running
// sum brought to cents after each row.
struct DenominationCount {
  REAL value = 0;
  unsigned count = 0;
};
Decimal CountedCash(const std::vector<DenominationCount>& rows);

// The drawer float after a pay-in (added) or a pay-out (taken out, which
// may leave it below 0).
Decimal DrawerFloatAfter(const Decimal& drawerFloat, const Decimal& amount, bool payOut);

// The caption of a sale's tax on its receipt and in the register
// listings: the code's total rate before it ("7.25% Tax (CA)"), the code
// alone when its rate is 0 or it is not on file ("Tax (CA)"), "Tax"
// without a code.
std::string SaleTaxRateCaption(std::string_view taxCode);

// The caption of the sale screen's tax button: "Tax (" code ")", or "Tax"
// without a code.
std::string SaleTaxCaption(const CSHEADBRecord& sale);

}  // namespace kv
