// For demo steps that add unposted invoices after the others: the IDs after
// the highest the company holds so far, for the invoices and for their lines,
// as the invoice form takes them. A step placed earlier in the demo's order
// that adds invoices so moves these along instead of colliding with them.
#pragma once

#include <optional>

#include "demo/Demo.h"
#include "platform/runtime/Types.h"

namespace kv {

struct DemoInvoiceIDs {
  ULONG invoice = 1;  // the next unposted invoice's ID
  ULONG detail = 1;   // the next invoice line's ID
};

// Reads ARINVB and ARDETB, which the caller has open; nothing (having said
// why on the demo's output) when either cannot be read.
std::optional<DemoInvoiceIDs> NextDemoInvoiceIDs(DemoContext& demo);

}  // namespace kv
