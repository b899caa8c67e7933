/*
 * Sets the printed mark on invoices first and then on receipts, each record fetched by its key,
 * changed in the buffer and saved. The first failure ends the work and tells the user. One entry
 * point relies on the caller's transaction, the other wraps the same loop in its own and rolls
 * back when it fails.
 */
#include "reports/statements/StatementSettledMarks.h"

#include <span>
#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace StatementSettledMarksInternal {

constexpr double MarkLockWait = 5;

bool toldMarkFailure(const char* action) {
  MESSAGE(CLIP(ERROR()) + " " + action);
  return false;
}

}  // namespace StatementSettledMarksInternal

bool MarkSettledItems(const std::vector<ULONG>& invoices, const std::vector<ULONG>& receipts) {
  for (ULONG id : invoices) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() == 0) {
      ARI.StatementPrinted = 1;
      PUT(ARINV);
    }
    // One test serves both steps: after a failed GET the PUT is skipped and the error code still
    // stands.
    if (ERRORCODE() != 0) return StatementSettledMarksInternal::toldMarkFailure("Saving ARInv");
  }
  for (ULONG number : receipts) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    if (ERRORCODE() == 0) {
      ARR.StatementPrinted = 1;
      PUT(ARRCPT);
    }
    if (ERRORCODE() != 0) return StatementSettledMarksInternal::toldMarkFailure("Saving ARRcpt");
  }
  return true;
}

bool MarkSettledItemsTogether(const std::vector<ULONG>& invoices, const std::vector<ULONG>& receipts) {
  if (invoices.empty() && receipts.empty()) return true;
  File* files[] = {&ARINV, &ARRCPT};
  // Both files are locked together, since a failure among the receipts must also undo the invoices
  // already marked.
  LOGOUT(StatementSettledMarksInternal::MarkLockWait, std::span<File* const>(files));
  if (ERRORCODE() != 0) return StatementSettledMarksInternal::toldMarkFailure("Locking ARInv");
  if (!MarkSettledItems(invoices, receipts)) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  return ERRORCODE() == 0 || StatementSettledMarksInternal::toldMarkFailure("Committing ARInv");
}

}  // namespace kv
