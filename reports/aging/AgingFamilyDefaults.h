// The defaults the aging and history formats and the open-as-of formats
// share, which each form's own defaults start from.
#pragma once

namespace kv {

// On the ARLIMITS buffer: a detail report of type "A" over every customer
// type in invoice order, of trade invoices, time-and-material and progress
// billings and the receipts of trade invoices and progress billings, with
// the "User" range, detail sorted by job and the default readability bars.
void PrimeAgingFamilyDefaults();

}  // namespace kv
