// For demo steps that add posted invoices or receipts: every customer's
// balance worked out again from them, as the customer list's Recalculate
// Balances does.
#pragma once

#include "demo/Demo.h"

namespace kv {

// False (having told why on the demo's output) when the balances could not
// be recalculated.
bool RecalculateDemoBalances(DemoContext& demo);
// The same, telling how many customers it wrote.
bool RecalculateAndTellDemoBalances(DemoContext& demo);

}  // namespace kv
