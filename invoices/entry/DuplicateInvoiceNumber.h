// The question an invoice form asks before it saves or prints an invoice
// whose number another invoice has already used.
#pragma once

#include "platform/dictionary/ARINVB.h"

namespace kv {

// Whether the invoice may keep its number. When the company's duplicate
// number warning is on and the number is not blank, a posted invoice and
// then another unposted invoice with the same number are each asked about
// ("Duplicate Invoice Warning"); a No to either answers false, and the form
// returns to the number field. The invoice need not be saved yet: the
// unposted invoices are read through the second buffer, so neither the
// form's record nor its buffers change. A file that cannot be read is told
// and answers false, since the number could not be checked.
bool KeepInvoiceNumber(const ARINVBRecord& invoice);

}  // namespace kv
