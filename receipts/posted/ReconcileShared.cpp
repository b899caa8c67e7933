/*
 * Keeps a per-thread pointer to the receipt being reconciled, which nested scopes set and put back
 * in stack order; the pointer is only borrowed, so the receipt must outlive its scope.
 */
#include "receipts/posted/ReconcileShared.h"

namespace kv {

namespace ReconcileSharedInternal {

thread_local const PostedReceiptToReconcile* current = nullptr;

}  // namespace ReconcileSharedInternal

thread_local BYTE ReconcilePostCancelled = 0;

const PostedReceiptToReconcile* CurrentPostedReceiptToReconcile() { return ReconcileSharedInternal::current; }

PostedReceiptToReconcileScope::PostedReceiptToReconcileScope(const PostedReceiptToReconcile& receipt)
    : previous_(ReconcileSharedInternal::current) {
  ReconcileSharedInternal::current = &receipt;
}

PostedReceiptToReconcileScope::~PostedReceiptToReconcileScope() { ReconcileSharedInternal::current = previous_; }

}  // namespace kv
