// The voiding window's shared values: the options the "Voiding Options"
// windows hand back to the void run, and the list the limits form serves.
// They are the thread's own, so that two voiding windows on two threads
// never take each other's answers.
#pragma once

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

// 0 before an options window opens; 1 when the user chose Proceed there.
extern thread_local BYTE VoidProceed;
// The batch entered in an options window: an invoice batch or a receipt
// batch.
extern thread_local USHORT ARBATCHID;
// 1 when the user asked for unposted copies of the voided documents in that
// batch.
extern thread_local BYTE PLACECOPYINBATCH;
// "Invoices" or "Receipts": the list whose limits the limits form edits.
extern thread_local STRING<20> VoidLimitKind;

}  // namespace kv
