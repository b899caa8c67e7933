// The company's next invoice number after a print run.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

// Raises the company's next invoice number to `next` when it is below it;
// never lowers it: numbers given meanwhile by another station stay given.
// SYSTEMS must be open. False (with a message) when the record cannot be
// read or written.
bool RaiseNextInvoiceNumber(ULONG next);

// The company's next invoice number, 1 when it holds none (or cannot be read).
ULONG CompanyNextInvoiceNumber();

}  // namespace kv
