/*
 * Works out the quantity, price, percent and amount of invoice lines from whichever values are
 * known. Each function takes its values and returns a new set, with no file, window or shared
 * state involved. A value the user typed is returned as typed, and only the derived ones are
 * rounded, so a typed total is never altered by its own rounded price.
 */
#include "invoices/entry/InvoiceLineAmounts.h"

namespace kv {

namespace InvoiceLineAmountsInternal {

constexpr int quantityPlaces = 4;
constexpr int pricePlaces = 15;
constexpr int amountPlaces = 2;

Decimal quotient(const Decimal& a, const Decimal& b, int places) {
  return b.isZero() ? Decimal(0) : (a / b).rounded(places);
}

}  // namespace InvoiceLineAmountsInternal

Decimal LineAmount(const Decimal& quantity, const Decimal& unitPrice) {
  using namespace InvoiceLineAmountsInternal;
  return (quantity * unitPrice).rounded(amountPlaces);
}

ItemLineAmounts LineFromTypedAmount(const Decimal& amount, const Decimal& quantity, const Decimal& unitPrice) {
  using namespace InvoiceLineAmountsInternal;
  // An amount of 100 with quantity 3 gives a unit price of 33.333333333333333, and the amount
  // stays 100.
  if (!quantity.isZero()) return {quantity, quotient(amount, quantity, pricePlaces), amount};
  if (!unitPrice.isZero()) return {quotient(amount, unitPrice, quantityPlaces), unitPrice, amount};
  return {Decimal(1), amount, amount};
}

DrawInvoiceLineAmounts DrawLineFromCurrentPercent(const Decimal& contract, const Decimal& currentPercent,
                                           const Decimal& priorPercent) {
  using namespace InvoiceLineAmountsInternal;
  // A contract of 20,000 at 12.5 percent gives 250,000 / 100 = 2,500.00.
  Decimal amount = quotient(contract * currentPercent, Decimal(100), amountPlaces);
  return {currentPercent, currentPercent + priorPercent, amount};
}

DrawInvoiceLineAmounts DrawLineFromAmount(const Decimal& contract, const Decimal& amount, const Decimal& priorPercent) {
  using namespace InvoiceLineAmountsInternal;
  // The reverse: 2,500 of 20,000 is 12.5 percent, and with 30 percent prior the line is 42.5
  // percent complete.
  Decimal current = contract.isZero() ? Decimal(0) : (amount / contract * Decimal(100)).rounded(2);
  return {current, current + priorPercent, amount};
}

PastedLineAmounts CompletePastedAmounts(const Decimal& amount, const Decimal& quantity, const Decimal& unitPrice) {
  using namespace InvoiceLineAmountsInternal;
  // Zero counts as not given, so a pasted 0 is filled in like a blank. The tests run from three
  // values down to one, because a test for the amount alone would also match a row that has a
  // quantity or price.
  bool a = !amount.isZero();
  bool q = !quantity.isZero();
  bool p = !unitPrice.isZero();
  if (a && q && p) return {{quantity, unitPrice, amount}, quantity * unitPrice != amount};
  if (a && q) return {{quantity, quotient(amount, quantity, pricePlaces), amount}};
  if (a && p) return {{quotient(amount, unitPrice, quantityPlaces), unitPrice, amount}};
  if (q && p) return {{quantity, unitPrice, LineAmount(quantity, unitPrice)}};
  if (a) return {{Decimal(1), amount, amount}};
  if (p) return {{Decimal(1), unitPrice, unitPrice}};
  // Reached with a quantity alone or with nothing, where no amount can be derived; the values stay
  // as they are.
  return {{quantity, unitPrice, amount}};
}

}  // namespace kv
