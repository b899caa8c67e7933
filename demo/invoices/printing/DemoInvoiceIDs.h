// For demo steps that add unposted invoices after the others: the IDs after
// the highest the company holds so far, for the invoices and for their lines,
// as the invoice form takes them. A step placed earlier in the demo's order
// that adds invoices so moves these along instead of colliding with them.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "demo/Demo.h"
#include "platform/runtime/Decimal.h"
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

// Clears ARDETB for a line of the invoice `ids.invoice`, taking the next line
// ID: its description, quantity and unit price, its amount (to the cent) and
// its income account. The line keeps sequence number 0 unless the step sets
// one: the form numbers lines across the whole file and moves every later
// number when a line goes in, so numbered lines would move with every line
// added to another invoice. The line's amount.
Decimal PrimeDemoBatchLine(DemoInvoiceIDs& ids, const char* description, const Decimal& quantity,
                           const Decimal& price, const char* account);
// Clears ARINVB for an invoice of the batch, dated `day`, due 30 days later
// on the terms "Net 30", ADM's (Dana Whitfield's), to cash 1000-00 against
// A/R 1200-00 and the income account; no number when `number` is "".
void PrimeDemoBatchInvoice(ULONG id, USHORT batch, ULONG customer, const char* number, const char* description,
                           LONG day, const char* account);

}  // namespace kv
