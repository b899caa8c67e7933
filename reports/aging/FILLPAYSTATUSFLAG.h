// The invoice pay-status fill.
#pragma once

#include <cstddef>

namespace kv {

void FILLPAYSTATUSFLAG();

// The most invoices the fill takes at one timer event of its window; 0, the
// default, takes as many as fit in about 50 ms. A test sets it to stop a
// fill part way at a known place. Once per process.
void SetPayStatusFillTurnLimit(std::size_t invoices);

}  // namespace kv
