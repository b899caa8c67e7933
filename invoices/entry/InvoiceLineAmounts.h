// The amounts of one invoice line: an item line's amount from its quantity
// and unit price, or its price (or quantity) from a typed amount; a draw
// line's amount and percents; and a pasted line's three values completed
// from those given.
//
// Quantities keep 4 places, unit prices 15 and amounts 2, as their fields
// do; a division by zero gives 0.
#pragma once

#include "platform/runtime/Decimal.h"

namespace kv {

struct ItemLineAmounts {
  Decimal quantity;
  Decimal unitPrice;
  Decimal amount;
};

// Quantity × unit price, brought to the amount's 2 places.
Decimal LineAmount(const Decimal& quantity, const Decimal& unitPrice);

// The user typed the line's total: with a quantity the unit price follows
// from it; else, with a unit price, the quantity; else the quantity is 1 and
// the unit price is the amount.
ItemLineAmounts LineFromTypedAmount(const Decimal& amount, const Decimal& quantity, const Decimal& unitPrice);

struct DrawInvoiceLineAmounts {
  Decimal currentPercent;   // 2 places
  Decimal percentComplete;  // current + prior
  Decimal amount;           // 2 places
};

// The current percent typed: the amount is that share of the contract.
DrawInvoiceLineAmounts DrawLineFromCurrentPercent(const Decimal& contract, const Decimal& currentPercent,
                                           const Decimal& priorPercent);
// The amount typed: the current percent is its share of the contract (0 on
// a contract of 0).
DrawInvoiceLineAmounts DrawLineFromAmount(const Decimal& contract, const Decimal& amount, const Decimal& priorPercent);

// A pasted line: the values not given (0) follow from those given. When all
// three are given and the amount is not quantity × price, the values stay as
// pasted and `mismatch` is set, so that the row is listed.
struct PastedLineAmounts {
  ItemLineAmounts values;
  bool mismatch = false;
};
PastedLineAmounts CompletePastedAmounts(const Decimal& amount, const Decimal& quantity, const Decimal& unitPrice);

}  // namespace kv
