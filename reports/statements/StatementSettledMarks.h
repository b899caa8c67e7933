// The clearing process's marks: settled invoices and receipts are marked as
// shown on a statement, so that later statements leave them out.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// Marks the invoices and receipts (ARINV and ARRCPT open). The caller holds
// the transaction; false when one could not be read or saved, the user told
// which, and nothing may be kept.
bool MarkSettledItems(const std::vector<ULONG>& invoices, const std::vector<ULONG>& receipts);

// The same in a transaction of its own: all marks or none.
bool MarkSettledItemsTogether(const std::vector<ULONG>& invoices, const std::vector<ULONG>& receipts);

}  // namespace kv
