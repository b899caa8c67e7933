// The draw history list and its invoice pick list share the invoices the
// job's snapshots are tied to, so that the pick list offers only the others.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// One snapshot's tie: its invoice (0 none) and whether that one is posted.
struct AttachedInvoice {
  ULONG invoiceID = 0;
  BYTE posted = 0;
  bool operator==(const AttachedInvoice&) const = default;
};
std::vector<AttachedInvoice>& ThisThreadAttachedInvoices();

}  // namespace kv
