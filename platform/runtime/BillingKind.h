// The kind of invoice a list opens an invoice form on, set by the caller
// before the call: 0 trade invoice, 2 progress billing, 3 retention billing,
// 4 finance-charge billing. A new billing takes it as its type. Once per
// thread, as every value that hands a request to a form.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

extern thread_local BYTE BILLINGKIND;

}  // namespace kv
