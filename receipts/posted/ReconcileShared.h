// What the windows of the posted-receipt reconciliation hand each other:
// the receipt the list opens its reconcile form on, the refund the list asks
// to be confirmed, and the answer of the posting question. Each is this
// thread's own, so two lists open on two threads never share them.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The posted receipt the list opens the reconcile form on, with what it
// still has to apply: the form works on these amounts, not the receipt's
// whole ones.
struct PostedReceiptToReconcile {
  ULONG receipt = 0;
  Decimal amount;
  Decimal retention;
  Decimal discount;
};

// The receipt of the list running on this thread; nullptr when the form was
// not opened from the list.
const PostedReceiptToReconcile* CurrentPostedReceiptToReconcile();

// Makes `receipt` this thread's while it lives.
class PostedReceiptToReconcileScope {
public:
  explicit PostedReceiptToReconcileScope(const PostedReceiptToReconcile& receipt);
  ~PostedReceiptToReconcileScope();
  PostedReceiptToReconcileScope(const PostedReceiptToReconcileScope&) = delete;
  PostedReceiptToReconcileScope& operator=(const PostedReceiptToReconcileScope&) = delete;

private:
  const PostedReceiptToReconcile* previous_;
};

// A refund to be confirmed: the check's amount and retention part and the
// customer it is paid to; the answer is the GL batch chosen and whether the
// user confirmed.
struct RefundRequest {
  Decimal amount;
  Decimal retention;
  ULONG customer = 0;
  ULONG batch = 0;
  bool confirmed = false;
};

// The window "Select a General Ledger Transaction Batch".
void ConfirmRefund(RefundRequest& request);

// Set to 1 by the window "Posting Control" (ConfirmReconcile) when the user
// cancels the posting or may not post; the caller clears it beforehand.
extern thread_local BYTE ReconcilePostCancelled;

}  // namespace kv
