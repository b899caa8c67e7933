// What the batch list, the batch form and the batch selector share about
// who may work on a batch and where a new batch goes in the manual order.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dictionary/ARBATCH.h"

namespace kv {

// What the batch list shares with its commands and the invoice forms it
// opens. Each thread has its own, as the invoice forms' shared values.
struct BatchListShared {
  // The batch a command just took into use: the list marks it again at its
  // next event (0: none).
  USHORT PendingInUseBatch = 0;
  // The kind of invoice the list opens: 0 trade, 2 progress billing, 3
  // retention billing, 4 finance-charge billing.
  BYTE BillingKind = 0;
};

// This thread's values.
BatchListShared& SharedBatchList();

// Every record of the key's file in the key's order, read into the buffer
// one at a time and handed to `visit` (which must not move the file's NEXT
// sequence). False when a read failed before the end: the thread's error
// state says why.
bool ReadInKeyOrder(const Key& key, const std::function<void()>& visit);

// The batch is secure (ARB:SECURE 1 or 2) and `user` is not its owner:
// that user may not change its invoices, tag it or change its settings.
bool BatchSecuredAgainst(const ARBATCHRecord& batch, std::string_view user);

// The batch is hidden from `user` (ARB:SECURE 2 and another owner).
bool BatchHiddenFrom(const ARBATCHRecord& batch, std::string_view user);

// The position after the last batch of the manual order (1 for the first
// batch), read by ARB:KeySortID; ARBATCH must be open. The buffer is kept.
ULONG NextBatchPosition();

}  // namespace kv
