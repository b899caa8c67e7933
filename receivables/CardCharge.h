// What a card pays of an unposted invoice or billing: the total less the
// retention held back, which is billed and paid later.
#pragma once

#include "platform/runtime/Decimal.h"

namespace kv {

Decimal CardChargeAmount(const Decimal& amount, const Decimal& retention);

}  // namespace kv
