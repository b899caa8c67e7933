/*
 * Works out what a card is charged, rounding to 2 places after the sum.
 */
#include "receivables/CardCharge.h"

namespace kv {

Decimal CardChargeAmount(const Decimal& amount, const Decimal& retention) { return (amount - retention).rounded(2); }

Decimal ReceiptCardChargeAmount(const Decimal& amount, const Decimal& cardFee) { return (amount + cardFee).rounded(2); }

}  // namespace kv
