// Taking posted reconciliations back off: all the links of an invoice, or
// all the links of a receipt. Each invoice or receipt is one transaction;
// one that fails is rolled back whole and told, and the next goes on.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

// Deletes every link of the invoice and reopens it, with only the
// retention billed on later invoices left reconciled and every in-process
// mark cleared. False when nothing was written (told).
bool UnreconcileInvoice(ULONG invoice);

// Deletes every link of the receipt and takes what each carried off its
// invoice; an invoice reopens whenever it is no longer reconciled in full.
// False when nothing was written (told).
bool UnreconcileReceipt(ULONG receipt);

}  // namespace kv
