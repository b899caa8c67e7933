// The receipt numbers of a receipt batch, read from the file by the batch's
// key: what "Select All" and "Invert" of the receipts list choose from.
#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// The numbers of the batch's unposted receipts in the order of ARRCPTB's
// batch key (only the numbers are read); nothing when ARRCPTB could not be
// read (the thread's error state says why). ARRCPTB must be open; its
// buffer holds no current record afterwards.
std::optional<std::vector<ULONG>> BatchReceiptNumbers(USHORT batchID);

}  // namespace kv
