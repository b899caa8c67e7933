// The order and customer ranges of a print-options row ("Print Sales
// Orders", "Print Pick Tickets"), which the runs of many orders share.
#pragma once

#include "platform/dictionary/ARLIMITS.h"

namespace kv {

// Whether the order in the ORHEADER buffer lies in the options row's order
// range (by its numeric ID) and customer range (by number, or by name in
// upper case; a range of no kind limits nothing), each inclusive and tested
// only when the row selects by it.
bool OrderInOptionRanges(const ARLIMITSRecord& options);

}  // namespace kv
