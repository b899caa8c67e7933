// Moving and copying invoices between batches from the batch list: "Move"
// or "Copy" takes the chosen invoices (the rows selected in the invoice
// list, else the highlighted one), "Paste" gives them to the highlighted
// batch. A move keeps everything attached to the invoice; a copy is a new
// invoice with its own lines, commissions, notes and attachments (each
// with a stored file of its own), and none of the links
// to the sources the original drew on (sales orders, draws, billing
// positions, serial numbers, the sales-tax service's transaction), so that
// deleting the copy never gives those sources back.
//
// Dragging the chosen invoices onto a batch row moves them there; with Ctrl
// held at the drop it copies them.
//
// A read-only user moves nothing, and neither the batch the invoices come
// from nor the one they go to may be another owner's secure batch.
#include <string>

#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/KeyPositions.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseARBatchTransferInternal {

// The wait for the locks of the files a transfer writes.
constexpr double transferLockWait = 5;

bool tellFailure(const std::string& what) {
  MESSAGE(ERROR() + " " + what, "Invoice Not Copied", Icon::Hand);
  return false;
}

// The record positions of the rows whose key starts with the buffer's
// values, listed before any row is added. A read that fails is told; the
// rows read before it are copied.
std::vector<std::int64_t> rowsToCopy(const Key& key, std::size_t components = 1) {
  KeyPositions found = MatchingPositions(key, components);
  if (found.failed) tellFailure("Getting " + std::string(key.file->label()));
  return found.positions;
}

// The copy's header: a new ID in the target batch, without the original's
// links to what it was made from.
bool insertInvoiceCopy(USHORT target) {
  ARIB.BatchNo = BatchNoText(target);
  ARIB.AUTOBILLPOSITION = 0;
  ARIB.TIMEBILLPOSITION = 0;
  ARIB.ORHID = 0;
  ARIB.AIADRAW = 0;
  ARIB.TaxTransactionCode = "";
  if (ACCESS::ARINVB.TryPrimeAutoInc() != Level::Benign) return tellFailure("Autoincrementing ARInvB");
  if (ACCESS::ARINVB.TryInsert() != Level::Benign) return tellFailure("Inserting ARInvB");
  return true;
}

void copyLines(ULONG from, ULONG to) {
  CLEAR(ARDETB);
  ARDB.INVOICEID = from;
  for (std::int64_t position : rowsToCopy(ARDB.KEYINVOICEID)) {
    GET(ARDETB, position);
    if (ERRORCODE() != 0) continue;
    if (ACCESS::ARDETB.TryPrimeAutoInc() != Level::Benign) {
      tellFailure("Autoincrementing ARDetB");
      continue;
    }
    ARDB.INVOICEID = to;
    ARDB.ORDID = 0;
    ARDB.SerialID = 0;
    ARDB.SerialNo = "";
    if (ACCESS::ARDETB.TryInsert() != Level::Benign) tellFailure("Inserting ARDetB");
  }
}

void copyCommissions(ULONG from, ULONG to) {
  CLEAR(ARINVC);
  ARIC.INVOICEID = from;
  for (std::int64_t position : rowsToCopy(ARIC.KEYINVOICEID)) {
    GET(ARINVC, position);
    if (ERRORCODE() != 0) continue;
    if (ACCESS::ARINVC.TryPrimeAutoInc() != Level::Benign) {
      tellFailure("Autoincrementing ARInvC");
      continue;
    }
    ARIC.INVOICEID = to;
    if (ACCESS::ARINVC.TryInsert() != Level::Benign) tellFailure("Inserting ARInvC");
  }
}

void copyNotes(ULONG from, ULONG to) {
  CLEAR(NOTES);
  NOTE.Filename = "ARInvB";
  NOTE.EntityID = std::to_string(from);
  for (std::int64_t position : rowsToCopy(NOTE.KEYENTITYID, 2)) {
    GET(NOTES, position);
    if (ERRORCODE() != 0) continue;
    if (ACCESS::NOTES.TryPrimeAutoInc() != Level::Benign) {
      tellFailure("Autoincrementing Notes");
      continue;
    }
    NOTE.EntityID = std::to_string(to);
    if (ACCESS::NOTES.TryInsert() != Level::Benign) tellFailure("Inserting Notes");
  }
}

// Each attachment of the copy keeps a stored file of its own: the
// original's is written out and stored again under the new record.
void copyAttachments(ULONG from, ULONG to) {
  CLEAR(IMAGES);
  IMG.Type = "ARInvB";
  IMG.NUMERICID = from;
  for (std::int64_t position : rowsToCopy(IMG.KEYTYPENUMERICID, 2)) {
    GET(IMAGES, position);
    if (ERRORCODE() != 0) continue;
    EXTRACTIMAGEFILE();
    std::string extracted = CLIP(PDFFILENAME.view());
    if (ACCESS::IMAGES.TryPrimeAutoInc() != Level::Benign) {
      tellFailure("Autoincrementing Images");
      continue;
    }
    IMG.NUMERICID = to;
    if (!extracted.empty() && extracted != CLIP(IMG.FILENAME.view())) IMG.FILENAME = extracted;
    if (ACCESS::IMAGES.TryInsert() != Level::Benign) {
      tellFailure("Inserting Images");
      continue;
    }
    if (!extracted.empty()) STOREIMAGEFILE();
  }
}

}  // namespace BrowseARBatchTransferInternal

// "Copy" or "Move": the invoices are taken now, the target at "Paste".
void BrowseARBatchWindow::startTransfer(const char* operation) {
  if (refusedReadOnly() || refusedSourceBatch()) return;
  PendingOperation = operation;
  SourceBatch = Highlighted.BatchID;
  collectSelection();
}

void BrowseARBatchWindow::collectSelection() {
  Selection.assign(Selected.begin(), Selected.end());
  if (Selection.empty() && Invoices.Records() > 0 && Invoices.UpdateViewRecord()) Selection.push_back(ARIB.InvoiceID);
}

// The invoices of another owner's secure batch stay where they are.
bool BrowseARBatchWindow::refusedSourceBatch() {
  if (!BatchSecuredAgainst(Highlighted, UserID.view())) return false;
  MESSAGE("The invoices of this batch can only be moved or copied by user " + CLIP(Highlighted.UserID.view()) + ".",
          "Secure Batch", Icon::Asterisk);
  return true;
}

void BrowseARBatchWindow::paste() {
  if (refusedReadOnly()) return;
  if (PendingOperation.empty()) {
    if (refusedSourceBatch()) return;
    PendingOperation = "Move";
    SourceBatch = Highlighted.BatchID;
    collectSelection();
  }
  if (Batches.Records() == 0 || !Batches.UpdateViewRecord()) return;
  transferTo(ARB.BatchID);
}

// A drop on a batch row: a plain drop moves, a drop with Ctrl copies; a
// drop on the highlighted batch itself does nothing.
void BrowseARBatchWindow::dropEntries(int row, bool copying) {
  if (row < 1 || row > Batches.Records()) return;
  USHORT target = static_cast<USHORT>(Batches.RowValues(row)[1].toInt64());
  if (target == Highlighted.BatchID) return;
  if (refusedReadOnly() || refusedSourceBatch()) return;
  PendingOperation = copying ? "Copy" : "Move";
  SourceBatch = Highlighted.BatchID;
  collectSelection();
  CLEAR(ARBATCH);
  ARB.BatchID = target;
  if (ACCESS::ARBATCH.TryFetch(ARB.KEYBATCHID) != Level::Benign) {
    MESSAGE(ERROR() + " Getting ARBatch|Nothing was moved or copied.", "Invoices Not Moved", Icon::Hand);
    PendingOperation.clear();
    Selection.clear();
    SourceBatch = 0;
    return;
  }
  transferTo(target);
}

void BrowseARBatchWindow::transferTo(USHORT target) {
  using namespace BrowseARBatchTransferInternal;
  if (BatchSecuredAgainst(ARB, UserID.view())) {
    MESSAGE("The target batch is a secure batch belonging|to user " + CLIP(ARB.UserID.view()) +
                ". Please drag to another batch.",
            "Secure Batch", Icon::Asterisk);
    PendingOperation.clear();
    return;
  }
  std::vector<ULONG> chosen = Selection;
  bool copying = PendingOperation == "Copy";
  if (!copying) {
    MoveInvoicesToBatch(chosen, target);
  } else {
    LOGOUT(transferLockWait, ARINVB, ARDETB, ARINVC, NOTES, IMAGES);
    bool inTransaction = ERRORCODE() == 0;
    if (!inTransaction) {
      MESSAGE(ERROR() + " Saving ARInvB|No invoice was copied.", "Invoices Not Copied", Icon::Hand);
    } else {
      for (ULONG id : chosen) copyInvoice(id, target);
      COMMIT();
      if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARInvB", "Invoices Not Copied", Icon::Hand);
    }
  }
  PendingOperation.clear();
  Selection.clear();
  Selected.clear();
  SourceBatch = 0;
  untagAllBatches();
  showBatch(Highlighted.BatchID);
  Invoices.FETCH();
  entryHighlighted();
}

void BrowseARBatchWindow::copyInvoice(ULONG invoiceID, USHORT target) {
  using namespace BrowseARBatchTransferInternal;
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  if (ACCESS::ARINVB.TryFetch(ARIB.KEYINVOICEID) != Level::Benign) return;
  if (!insertInvoiceCopy(target)) return;
  ULONG newID = ARIB.InvoiceID;
  copyLines(invoiceID, newID);
  copyCommissions(invoiceID, newID);
  copyNotes(invoiceID, newID);
  copyAttachments(invoiceID, newID);
}

// ---- the invoice list's selection ----

void BrowseARBatchWindow::toggleSelected() {
  if (Invoices.Records() == 0 || !Invoices.UpdateViewRecord()) return;
  if (!Selected.erase(ARIB.InvoiceID)) Selected.insert(ARIB.InvoiceID);
  Invoices.FETCH();
}

// "Select All" and "Invert" take the batch's invoices from the file, not
// from the rows the list holds; a read that fails is told and leaves the
// selection as it was.
void BrowseARBatchWindow::selectAllEntries(bool select) {
  if (!select) {
    Selected.clear();
  } else if (std::optional<std::vector<ULONG>> ids = highlightedBatchInvoiceIDs()) {
    Selected = std::set<ULONG>(ids->begin(), ids->end());
  }
  Invoices.FETCH();
}

void BrowseARBatchWindow::invertSelection() {
  if (std::optional<std::vector<ULONG>> ids = highlightedBatchInvoiceIDs()) {
    std::set<ULONG> inverted;
    for (ULONG id : *ids) {
      if (!Selected.count(id)) inverted.insert(id);
    }
    Selected = inverted;
  }
  Invoices.FETCH();
}

std::optional<std::vector<ULONG>> BrowseARBatchWindow::highlightedBatchInvoiceIDs() {
  if (Highlighted.BatchID == 0) return std::vector<ULONG>{};
  std::optional<std::vector<ULONG>> ids = BatchInvoiceIDs(Highlighted.BatchID);
  if (!ids) MESSAGE(ERROR() + " Getting ARInvB|The selection was not changed.", "Invoices Not Selected", Icon::Hand);
  return ids;
}

}  // namespace kv
