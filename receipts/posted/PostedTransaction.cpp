/*
 * Wraps LOGOUT, COMMIT and ROLLBACK in one object's lifetime. The constructor starts the
 * transaction, the caller checks started() before writing, and leaving scope without commit()
 * rolls everything back.
 */
#include "receipts/posted/PostedTransaction.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/GLTRANSB.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace PostedTransactionInternal {

constexpr double lockWait = 5;

}  // namespace PostedTransactionInternal

PostedTransaction::PostedTransaction(std::string caption, bool ledger) : caption_(std::move(caption)) {
  // Only the files listed here are covered, so a posting that writes the ledger must pass `ledger`
  // as true.
  if (ledger) LOGOUT(PostedTransactionInternal::lockWait, {&ARRCPT, &ARINV, &ARINVREC, &GLTRANSGROUP, &GLTRANSB});
  else LOGOUT(PostedTransactionInternal::lockWait, {&ARRCPT, &ARINV, &ARINVREC});
  started_ = ERRORCODE() == 0;
  if (!started_) TellWriteFailure(ERROR() + " Starting the posting's transaction", caption_);
}

PostedTransaction::~PostedTransaction() {
  if (started_ && !done_) ROLLBACK();
}

bool PostedTransaction::commit() {
  // Set before COMMIT, so the destructor does not roll back once a commit was tried.
  done_ = true;
  COMMIT();
  if (ERRORCODE() == 0) return true;
  TellWriteFailure(ERROR() + " Committing the posting", caption_);
  return false;
}

}  // namespace kv
