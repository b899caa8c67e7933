// The batch list's commands that hand the work to another procedure:
// printing one invoice or the tagged batches, the proof listing and the
// date change of the tagged batches, and the import and export of a batch's
// invoices. The list checks and prepares what each procedure relies on and
// reads its invoice list again afterwards.
#include <string>

#include "invoices/batches/BatchInvoiceFormat.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BrowseARBatchHandOffsInternal {

// The print driver's request for one unposted invoice: its ID and .9.
Decimal singleUnpostedInvoice(ULONG invoiceID) {
  return Decimal(static_cast<long long>(invoiceID)) + *Decimal::parse("0.9");
}

}  // namespace BrowseARBatchHandOffsInternal

// With nothing tagged, the highlighted batch is tagged first, as "&Tag"
// tags it. False when the command ends: another owner's secure batch, or
// nothing tagged because the user kept out of a batch another user has in
// use.
bool BrowseARBatchWindow::prepareTags() {
  if (TAGQUE.Records() > 0) return true;
  if (Batches.Records() == 0 || !Batches.UpdateViewRecord()) return false;
  if (BatchSecuredAgainst(ARB, UserID.view())) {
    MESSAGE("This batch can only be tagged by user " + CLIP(ARB.UserID.view()) + ".", "Unable to Tag Batch",
            Icon::Asterisk);
    return false;
  }
  tagBatch();
  return TAGQUE.Records() > 0;
}

// The highlighted batch in the ARBATCH buffer, for the procedures that
// work on "the batch in the buffer".
bool BrowseARBatchWindow::highlightedBatchInBuffer() {
  CLEAR(ARBATCH);
  ARB.BatchID = Highlighted.BatchID;
  GET(ARBATCH, ARB.KEYBATCHID);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Getting ARBatch", "Invoice Batches", Icon::Hand);
  return false;
}

void BrowseARBatchWindow::refreshInvoices() {
  Invoices.FETCH();
  entryHighlighted();
}

void BrowseARBatchWindow::printHighlighted() {
  using namespace BrowseARBatchHandOffsInternal;
  if (!highlightedInvoice()) return;
  DECIMALVARIABLE = singleUnpostedInvoice(ARIB.InvoiceID);
  CallProcedure("ARINVOICESERVER");
  if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
}

void BrowseARBatchWindow::printTaggedInvoices() {
  if (!prepareTags()) return;
  std::optional<bool> oneFormat = TaggedBatchesShareOneFormat();
  if (!oneFormat) {
    MESSAGE(ERROR() + " Getting the invoice formats|Nothing was printed.", "Invoice Printing", Icon::Hand);
    return;
  }
  if (!*oneFormat) {
    MESSAGE("You have selected to print invoices from multiple batches.|The batches are set to use different "
            "invoice printing|formats. The system cannot print multiple invoice formats|in the same procedure.",
            "Cannot Print Multiple Invoice Formats at Once", Icon::Asterisk);
    return;
  }
  CallProcedure("LimitPrintInvoices");
  refreshInvoices();
}

void BrowseARBatchWindow::proofTagged() {
  if (!prepareTags()) return;
  CallProcedure("BrowseARProofLimits");
  refreshInvoices();
}

void BrowseARBatchWindow::changeTaggedDates() {
  if (refusedReadOnly() || !prepareTags()) return;
  CallProcedure("DateChangeLimits");
  refreshInvoices();
}

void BrowseARBatchWindow::importInvoices() {
  if (refusedReadOnly() || !highlightedBatchInBuffer()) return;
  CallProcedure("ImportARInv");
  refreshBatches();
  showBatch(Highlighted.BatchID);
  refreshInvoices();
}

void BrowseARBatchWindow::exportInvoices() {
  if (Invoices.Records() == 0) {
    MESSAGE("The selected batch is empty, no export is possible.", "Empty Batch", Icon::Exclamation);
    return;
  }
  if (!highlightedBatchInBuffer()) return;
  CallProcedure("ExportARInv");
  refreshInvoices();
}

}  // namespace kv
