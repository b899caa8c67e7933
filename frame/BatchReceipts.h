// The receipts of a receipt batch, as the runs that post, delete or move a
// whole batch take them: read first, then worked through one by one, since
// the work changes the batch key it would otherwise be read by.
#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// The receipt numbers of the batch's receipts (ARRCPTB, open), in the
// batch key's order; nothing when ARRCPTB cannot be read, the runtime's
// error state telling why. Leaves the ARRCPTB buffer changed.
std::optional<std::vector<ULONG>> ReceiptsOfBatch(USHORT batchID);

}  // namespace kv
