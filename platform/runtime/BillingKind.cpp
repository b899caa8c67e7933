/*
 * Gives each thread its own billing kind, starting at 0.
 */
#include "platform/runtime/BillingKind.h"

namespace kv {

thread_local BYTE BILLINGKIND = 0;

}  // namespace kv
