/*
 * Keeps a per-thread pointer to the open list's values, which scopes set and put back, with a
 * per-thread fallback when it is null.
 */
#include "receipts/entry/ReceiptListShared.h"

namespace kv {

namespace ReceiptListSharedInternal {

thread_local ReceiptListShared* current = nullptr;
thread_local ReceiptListShared none;

}  // namespace ReceiptListSharedInternal

ReceiptListShared& CurrentReceiptList() {
  using namespace ReceiptListSharedInternal;
  return current ? *current : none;
}

ReceiptListScope::ReceiptListScope(ReceiptListShared& shared) : previous_(ReceiptListSharedInternal::current) {
  ReceiptListSharedInternal::current = &shared;
}

// Scopes must end in the reverse order of their start, or an outer list's values would not come
// back.
ReceiptListScope::~ReceiptListScope() { ReceiptListSharedInternal::current = previous_; }

}  // namespace kv
