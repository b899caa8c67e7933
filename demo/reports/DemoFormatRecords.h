// What every report format the demo company saves has in common: ADM's,
// saved from the format forms on March 2, 2026, and numbered after the
// formats (and their list rows) already on file.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

// Clears the ARLIMITS buffer and fills the fields every demo format shares;
// the step then fills its own kind's choices.
void PrimeDemoFormat(ULONG id, const char* kind, const char* title);
// The highest format number on ARLIMITS (open), 0 when there is none.
ULONG HighestDemoFormatNumber();
// The highest row number on LIMLIST (open), 0 when there is none.
ULONG HighestDemoListRow();

}  // namespace kv
