// For demo steps that add unposted invoices after the others: the IDs after
// the highest the company holds so far, for the invoices and for their lines,
// as the invoice form takes them. A step placed earlier in the demo's order
// that adds invoices so moves these along instead of colliding with them.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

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

// For a step that adds a batch of unposted invoices: opens ARBATCH, ARINVB
// and ARDETB (creating them when missing), runs `fill` and closes them. False
// when `fill` fails or a file cannot be opened (told after the step's name).
bool FillDemoInvoiceBatch(std::string_view step, DemoContext& demo, const std::function<bool()>& fill);

}  // namespace kv
