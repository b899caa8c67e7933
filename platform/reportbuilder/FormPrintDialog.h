// The print dialog of a user-designed form that asks before its run: where
// the pages will print, and how many copies.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

// Shows the printer and `copies`; OK keeps the copies typed there. False
// when the user cancels, `copies` then unchanged.
bool FormPrintDialog(USHORT& copies);

}  // namespace kv
