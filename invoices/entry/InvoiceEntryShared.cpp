/*
 * Builds the shared values at a thread's first call and returns that same object afterwards.
 */
#include "invoices/entry/InvoiceEntryShared.h"

namespace kv {

InvoiceEntryShared& SharedInvoiceEntry() {
  thread_local InvoiceEntryShared shared;
  return shared;
}

}  // namespace kv
