/*
 * Keeps one list of attached invoices per thread, empty at first.
 */
#include "draws/entry/DrawHistory.h"

namespace kv {

std::vector<AttachedInvoice>& ThisThreadAttachedInvoices() {
  thread_local std::vector<AttachedInvoice> attached;
  return attached;
}

}  // namespace kv
