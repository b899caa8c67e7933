// Moving and copying receipts between batches from the receipts list:
// "Move" or "Copy" takes the chosen receipts (the rows selected in the
// receipt list, else the highlighted one), "Paste" gives them to the
// highlighted batch; dragging them onto a batch row moves them there, with
// Ctrl held at the drop it copies them.
//
// A move keeps everything attached to the receipt (its invoice links, the
// invoices' in-process marks, notes, attachments): they follow the receipt
// number, which stays. Only a miscellaneous receipt is copied, as a new
// receipt with its own notes and attachments (each with a stored file of
// its own): an invoice may be in process for one receipt only.
//
// A read-only user moves nothing, and neither the batch the receipts come
// from nor the one they go to may be another owner's secure batch. All the
// writes of one paste go in one transaction.
#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileStepChecks.h"
#include "platform/data/KeyPositions.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/BatchReceiptNumbers.h"
#include "receipts/entry/BrowseARRecptWindow.h"

namespace kv {

namespace BrowseARRecptTransferInternal {

// The wait for the locks of the files a paste writes.
constexpr double transferLockWait = 5;

void copyNotes(ULONG from, ULONG to) {
  CLEAR(NOTES);
  NOTE.Filename = "ARRcptB";
  NOTE.EntityID = std::to_string(from);
  std::string entity = NOTE.EntityID.str();
  // The rows are listed before any is added.
  KeyPositions notes = PositionsWhile(NOTE.KEYENTITYID, NOTES, [&] {
    return UPPER(CLIP(NOTE.Filename.view())) == "ARRCPTB" && CLIP(NOTE.EntityID.view()) == entity;
  });
  if (notes.failed) ThrowOnFileError("Getting Notes");
  for (std::int64_t position : notes.positions) {
    GET(NOTES, position);
    ThrowOnFileError("Getting Notes");
    if (ACCESS::NOTES.TryPrimeAutoInc() != Level::Benign) ThrowOnFileError("Autoincrementing Notes");
    NOTE.EntityID = std::to_string(to);
    if (ACCESS::NOTES.TryInsert() != Level::Benign) ThrowOnFileError("Inserting Notes");
  }
}

// Each attachment of the copy keeps a stored file of its own: the
// original's is written out and stored again under the new record.
void copyAttachments(ULONG from, ULONG to) {
  CLEAR(IMAGES);
  IMG.Type = "ARRcptB";
  IMG.NUMERICID = from;
  KeyPositions images = PositionsWhile(IMG.KEYTYPENUMERICID, IMAGES, [&] {
    return UPPER(CLIP(IMG.Type.view())) == "ARRCPTB" && IMG.NUMERICID == from;
  });
  if (images.failed) ThrowOnFileError("Getting Images");
  for (std::int64_t position : images.positions) {
    GET(IMAGES, position);
    ThrowOnFileError("Getting Images");
    EXTRACTIMAGEFILE();
    std::string extracted = CLIP(PDFFILENAME.view());
    if (ACCESS::IMAGES.TryPrimeAutoInc() != Level::Benign) ThrowOnFileError("Autoincrementing Images");
    IMG.NUMERICID = to;
    if (!extracted.empty() && extracted != CLIP(IMG.FILENAME.view())) IMG.FILENAME = extracted;
    if (ACCESS::IMAGES.TryInsert() != Level::Benign) ThrowOnFileError("Inserting Images");
    if (!extracted.empty()) STOREIMAGEFILE();
  }
}

// A receipt another station removed meanwhile is passed over.
bool readReceipt(ULONG number) {
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = number;
  GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return false;
  ThrowOnFileError("Getting ARRcptB");
  return true;
}

void moveReceipt(ULONG number, USHORT target) {
  if (!readReceipt(number)) return;
  ARRB.BATCHID = target;
  PUT(ARRCPTB);
  ThrowOnFileError("Saving ARRcptB");
}

void copyReceipt(ULONG number, USHORT target) {
  if (!readReceipt(number)) return;
  if (ACCESS::ARRCPTB.TryPrimeAutoInc() != Level::Benign) ThrowOnFileError("Autoincrementing ARRcptB");
  ULONG copy = ARRB.ReceiptNumber;
  if (!readReceipt(number)) return;
  ARRB.ReceiptNumber = copy;
  ARRB.BATCHID = target;
  if (ACCESS::ARRCPTB.TryInsert() != Level::Benign) ThrowOnFileError("Inserting ARRcptB");
  copyNotes(number, copy);
  copyAttachments(number, copy);
}

// Invoice receipts are refused before anything is written, each with its
// message; the miscellaneous ones are left.
std::vector<ULONG> copyable(const std::vector<ULONG>& chosen) {
  std::vector<ULONG> kept;
  for (ULONG number : chosen) {
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    if (ERRORCODE() != 0) {
      kept.push_back(number);  // the paste reads it again and tells what failed
      continue;
    }
    if (ARRB.MISCRECEIPT != 0) {
      kept.push_back(number);
      continue;
    }
    MESSAGE("Receipts applied to invoices cannot be copied from|one batch to another because the system does not|"
            "allow a second receipt to be applied to an invoice |until the first receipt has been posted.",
            "Cannot Duplicate Receipt", Icon::Asterisk);
  }
  return kept;
}

}  // namespace BrowseARRecptTransferInternal

// "Copy" or "Move": the receipts are taken now, the target at "Paste".
void BrowseARRecptWindow::startTransfer(const char* mode) {
  if (refusedReadOnly() || refusedSourceBatch()) return;
  PasteMode = mode;
  SourceBatch = Highlighted.BATCHID;
  collectSelection();
}

void BrowseARRecptWindow::collectSelection() {
  Selection.assign(Selected.begin(), Selected.end());
  if (Selection.empty() && highlightedReceipt()) Selection.push_back(ARRB.ReceiptNumber);
}

// The receipts of another owner's secure batch stay where they are.
bool BrowseARRecptWindow::refusedSourceBatch() {
  if (!ReceiptBatchSecuredAgainst(Highlighted, UserID.view())) return false;
  MESSAGE("The receipts of this batch can only be moved or copied by user " + CLIP(Highlighted.UserID.view()) + ".",
          "Secure Batch", Icon::Asterisk);
  return true;
}

void BrowseARRecptWindow::paste() {
  if (refusedReadOnly() || PasteMode.empty()) return;
  if (Batches.Records() == 0 || !Batches.UpdateViewRecord()) return;
  transferTo(ARBR);
}

// A drop on a batch row: a plain drop moves, a drop with Ctrl copies; a
// drop on the receipts' own batch does nothing.
void BrowseARRecptWindow::dropEntries(int row, bool copying) {
  if (row < 1 || row > Batches.Records()) return;
  USHORT target = static_cast<USHORT>(Batches.RowValues(row)[1].toInt64());
  if (target == Highlighted.BATCHID) return;
  if (refusedReadOnly() || refusedSourceBatch()) return;
  PasteMode = copying ? "Copy" : "Move";
  SourceBatch = Highlighted.BATCHID;
  collectSelection();
  CLEAR(ARBATCHR);
  ARBR.BATCHID = target;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Getting ARBatchR|Nothing was moved or copied.", "Receipts Not Moved", Icon::Hand);
    endTransfer();
    return;
  }
  transferTo(ARBR);
}

void BrowseARRecptWindow::transferTo(const ARBATCHRRecord& target) {
  using namespace BrowseARRecptTransferInternal;
  if (ReceiptBatchSecuredAgainst(target, UserID.view())) {
    MESSAGE("The target batch is a secure batch belonging|to user " + CLIP(target.UserID.view()) +
                ". Please drag to another batch.",
            "Secure Batch", Icon::Asterisk);
    endTransfer();
    return;
  }
  bool copying = PasteMode == "Copy";
  std::vector<ULONG> chosen = copying ? copyable(Selection) : Selection;
  if (!chosen.empty() && target.BATCHID != SourceBatch) {
    LOGOUT(transferLockWait, ARRCPTB, NOTES, IMAGES);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving ARRcptB|No receipt was moved or copied.", "Receipts Not Moved", Icon::Hand);
    } else {
      try {
        for (ULONG number : chosen) copying ? copyReceipt(number, target.BATCHID) : moveReceipt(number, target.BATCHID);
        COMMIT();
        if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARRcptB", "Receipts Not Moved", Icon::Hand);
      } catch (const FileStepFailed& failed) {
        ROLLBACK();
        MESSAGE(failed.what + "|No receipt was moved or copied.", "Receipts Not Moved", Icon::Hand);
      }
    }
  }
  endTransfer();
  untagAllBatches();
}

void BrowseARRecptWindow::endTransfer() {
  PasteMode.clear();
  Selection.clear();
  Selected.clear();
  SourceBatch = 0;
}

// ---- the receipt list's selection ----

void BrowseARRecptWindow::toggleSelected() {
  if (!highlightedReceipt()) return;
  if (!Selected.erase(ARRB.ReceiptNumber)) Selected.insert(ARRB.ReceiptNumber);
  Receipts.FETCH();
}

// "Select All" and "Invert" take the batch's receipts from the file, not
// from the rows the list holds; a read that fails is told and leaves the
// selection as it was.
void BrowseARRecptWindow::selectAllEntries(bool select) {
  if (!select) {
    Selected.clear();
  } else if (std::optional<std::vector<ULONG>> numbers = shownBatchReceiptNumbers()) {
    Selected = std::set<ULONG>(numbers->begin(), numbers->end());
  }
  Receipts.FETCH();
}

void BrowseARRecptWindow::invertSelection() {
  if (std::optional<std::vector<ULONG>> numbers = shownBatchReceiptNumbers()) {
    std::set<ULONG> inverted;
    for (ULONG number : *numbers) {
      if (!Selected.count(number)) inverted.insert(number);
    }
    Selected = inverted;
  }
  Receipts.FETCH();
}

std::optional<std::vector<ULONG>> BrowseARRecptWindow::shownBatchReceiptNumbers() {
  if (ShownBatch == 0) return std::vector<ULONG>{};
  std::optional<std::vector<ULONG>> numbers = BatchReceiptNumbers(ShownBatch);
  if (!numbers) MESSAGE(ERROR() + " Getting ARRcptB|The selection was not changed.", "Receipts Not Selected", Icon::Hand);
  return numbers;
}

}  // namespace kv
