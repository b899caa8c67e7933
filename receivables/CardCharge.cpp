#include "receivables/CardCharge.h"

namespace kv {

Decimal CardChargeAmount(const Decimal& amount, const Decimal& retention) { return (amount - retention).rounded(2); }

}  // namespace kv
