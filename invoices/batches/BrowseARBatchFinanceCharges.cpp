// The batch list's "Finance Charges": finance-charge invoices for every
// customer with overdue invoices and a rate, billed into the highlighted
// batch (FinanceCharges.h) and numbered from the company's next invoice
// number when the company numbers its invoices.
#include <string>

#include "invoices/batches/BatchShared.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "invoices/batches/FinanceCharges.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

// Refusals and the confirmation come first. Then the batch is marked in use, one
// BillFinanceCharges call does the billing, and both lists are read again before the outcome is
// told.
void BrowseARBatchWindow::financeCharges() {
  if (refusedReadOnly()) return;
  if (Highlighted.BatchID == 0) {
    MESSAGE("You cannot enter invoices unless a valid |batch is created and highlighted.", "Missing Invoice Batch",
            Icon::Exclamation);
    return;
  }
  // The answer is the button's position: 1 is "&Yes", and 2, "&No", ends the command before the
  // batch is read or marked.
  if (MESSAGE("This will create finance charge invoices for all |customers with overdue invoices and a finance |"
              "charge rate stored in the customer file. It will|place these invoices in the highlighted batch.|"
              "Do you wish to proceed?",
              "Create Finance Charge Invoices?", Icon::Question, "&Yes|&No") != 1)
    return;
  // A batch secured against this user ends the command without a message. askInUse must come
  // before markInUse: it reads the highlighted batch into the ARB buffer, which markInUse then
  // stamps with the user and writes.
  if (BatchSecuredAgainst(Highlighted, UserID.view()) || !askInUse()) return;
  markInUse();
  FinanceChargeRun run;
  run.batchID = Highlighted.BatchID;
  run.numberInvoices = true;
  run.today = TODAY();
  FinanceChargeResult result = BillFinanceCharges(run);
  // Runs whatever the result, so the lists are already current when a message appears.
  refreshBatches();
  showBatch(Highlighted.BatchID);
  Invoices.FETCH();
  entryHighlighted();
  // Tested before the count, so that a failed run is not reported as one that found nothing to
  // bill.
  if (!result.failure.empty()) {
    TellWriteFailure(result.failure + "|No finance charge invoice was created.", "No Invoices Created");
    return;
  }
  std::size_t count = result.invoices.size();
  if (count == 0) {
    MESSAGE("No finance charge invoices were created.", "No Invoices Created", Icon::Asterisk);
  } else if (count == 1) {
    MESSAGE("The system created one finance charge invoice|in the highlighted batch.", "Invoice Created");
  } else {
    MESSAGE("The system created " + std::to_string(count) + " finance charge invoices|in the highlighted batch.",
            "Invoices Created");
  }
}

}  // namespace kv
