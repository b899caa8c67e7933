// Deleting an unposted invoice with what it drew on given back: the
// quantities its relieving lines committed, the serial-numbered units its
// lines hold, its commissions and lines, all in one transaction with the
// invoice itself, so that restored sources never stand beside an invoice
// that is still there.
#pragma once

#include <string>

#include "platform/runtime/Types.h"

namespace kv {

// Deletes the invoice whose ID is given, as described above; the invoice
// is left in the ARINVB buffer. False, with nothing changed, when the
// transaction could not begin, a record could not be read or written, or
// the commit failed; `failure` then says what ("<error> Saving INItem").
// ARINVB, ARDETB, ARINVC, INITEM, INMASTER and INPURCH are opened here when
// they are not open.
bool DeleteUnpostedInvoice(ULONG invoiceID, std::string& failure);

}  // namespace kv
