// What a card pays of an unposted invoice or billing: the total less the
// retention held back, which is billed and paid later. What a card pays of
// a receipt: the amount received and the card fee charged with it.
#pragma once

#include "platform/runtime/Decimal.h"

namespace kv {

Decimal CardChargeAmount(const Decimal& amount, const Decimal& retention);

Decimal ReceiptCardChargeAmount(const Decimal& amount, const Decimal& cardFee);

}  // namespace kv
