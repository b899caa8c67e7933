// TagPtrQueue: the record IDs handed to the invoice printing driver for a
// reprint, one list for the whole process. The list that asks for a reprint
// fills it; the driver reads it.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

extern std::vector<LONG> TagPtrQueue;

}  // namespace kv
