// The printed flag of the invoices a print pass printed.
#pragma once

#include <vector>

namespace kv {

struct PrintMark;

// Flags each invoice printed, one saved record at a time; a flag set
// meanwhile stays. A save that fails is told (" Saving ARInvB" or
// " Saving ARInv") and the others are still tried. ARINVB and ARINV must
// be open.
void MarkInvoicesPrinted(const std::vector<PrintMark>& marks);

}  // namespace kv
