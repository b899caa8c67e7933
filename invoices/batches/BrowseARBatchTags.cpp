// The batch list's tags, in-use marks and secure batches: which batches a
// user tags for printing and posting, who has a batch in use, and whose
// invoices another user may see or change.
#include <string>

#include "frame/BatchTags.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

bool BrowseARBatchWindow::writeBatch() {
  PUT(ARBATCH);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Saving ARBatch", "Batch Not Saved", Icon::Hand);
  return false;
}

// The IDs of the batches the list's view admits, in its order.
std::vector<USHORT> BrowseARBatchWindow::listedBatchIDs() {
  std::vector<USHORT> ids;
  CLEAR(ARBATCH);
  ReadInKeyOrder(ARB.KeySortID, [&] {
    if (Batches.VALIDATERECORD() == BROWSECLASS::RecordOK) ids.push_back(ARB.BatchID);
  });
  return ids;
}

// Before work in the highlighted batch: another user's in-use mark asks
// whether to go on. True to go on; the batch is in the buffer.
bool BrowseARBatchWindow::askInUse() {
  if (!readBatch(Highlighted.BatchID)) return false;
  std::string holder = CLIP(ARB.InUseBy.view());
  // A mark left by a user who is not signed on in the company is stale.
  if (holder.empty() || holder == CLIP(UserID.view()) || BatchTagged(ARB.BatchID) || !SignedOnInCompany(holder)) {
    return true;
  }
  return ProceedInBatchInUse("invoice batch", holder);
}

void BrowseARBatchWindow::markInUse() {
  BatchListShared& shared = SharedBatchList();
  if (CLIP(ARB.InUseBy.view()) == CLIP(UserID.view()) && shared.PendingInUseBatch == ARB.BatchID) return;
  ARB.InUseBy = UserID.view();
  shared.PendingInUseBatch = ARB.BatchID;
  writeBatch();
}

// While a form adds invoices, each one saved shows in the list behind it at
// once. The form's record buffers are its own again after.
BrowseARBatchWindow::EntrySavedShown::EntrySavedShown(BrowseARBatchWindow& list) {
  SharedInvoiceEntry().EntrySaved = [&list] {
    const ARINVBRecord invoice = ARIB;
    const ARBATCHRecord batch = ARB;
    const ARCUSTRecord customer = ARC;
    {
      CurrentWindowScope behind(*list.window);
      list.refreshBatches();
      list.showBatch(list.Highlighted.BatchID);
      list.Invoices.FETCH();
      list.Invoices.ReadLastPage();
      list.window->showState();
    }
    ARIB = invoice;
    ARB = batch;
    ARC = customer;
  };
}

BrowseARBatchWindow::EntrySavedShown::~EntrySavedShown() { SharedInvoiceEntry().EntrySaved = nullptr; }

void BrowseARBatchWindow::addEntry() {
  if (refusedReadOnly()) return;
  if (Highlighted.BatchID == 0) {
    MESSAGE("You cannot enter invoices unless a valid |batch is created and highlighted.", "Missing Invoice Batch",
            Icon::Exclamation);
    return;
  }
  if (BatchSecuredAgainst(Highlighted, UserID.view()) || !askInUse()) return;
  markInUse();
  // A row left with invoice ID 0 by an interrupted save goes first.
  CLEAR(ARINVB);
  ARIB.InvoiceID = 0;
  GET(ARINVB, ARIB.KEYINVOICEID);
  if (ERRORCODE() == 0) DELETE(ARINVB);
  // The kind of the new invoice is asked with the batch's default kind
  // preselected; the answer comes back as the billing kind.
  REPORTFILTER = CLIP(Highlighted.DEFAULTINVOICETYPE.view());
  GLOBALRESPONSE = RequestCancelled;
  if (!CallProcedure("SelectInvBill") || GLOBALRESPONSE != RequestCompleted) return;
  CLEAR(ARINVB);
  ARIB.BatchNo = ShownBatchNo.view();
  {
    EntrySavedShown shown(*this);
    Run(InvoiceForm, InsertRecord);
  }
  refreshBatches();
  showBatch(Highlighted.BatchID);
  Invoices.FETCH();
  entryHighlighted();
}

void BrowseARBatchWindow::changeEntry() {
  if (Request == ViewRecord || refusedReadOnly() || BatchSecuredAgainst(Highlighted, UserID.view())) return;
  if (!highlightedInvoice()) return;
  ARINVBRecord invoice = ARIB;
  if (!askInUse()) return;
  markInUse();
  ARIB = invoice;
  openInvoiceByKind(ChangeRecord);
}

// Turns over the tag of the highlighted batch; false when it stays as it
// was.
bool BrowseARBatchWindow::tagBatch() {
  if (Batches.Records() == 0 || !Batches.UpdateViewRecord()) return false;
  USHORT batch = ARB.BatchID;
  if (!readBatch(batch)) return false;
  if (BatchSecuredAgainst(ARB, UserID.view())) {
    MESSAGE("This batch can only be tagged by user " + CLIP(ARB.UserID.view()) + ".", "Unable to Tag Batch",
            Icon::Asterisk);
    return false;
  }
  bool tagged = BatchTagged(batch);
  if (!tagged) {
    Highlighted.BatchID = batch;
    if (!askInUse()) return false;
    ARB.InUseBy = UserID.view();
  } else {
    ARB.InUseBy = "";
  }
  writeBatch();
  if (tagged) RemoveBatchTag(batch);
  else AddBatchTag(batch);
  refreshBatches();
  showBatch(batch);
  return true;
}

void BrowseARBatchWindow::tagAllBatches() {
  std::vector<USHORT> listed = listedBatchIDs();
  for (USHORT id : listed) {
    if (!readBatch(id)) continue;
    std::string holder = CLIP(ARB.InUseBy.view());
    if (!holder.empty() && holder != CLIP(UserID.view()) && !BatchTagged(id)) {
      MESSAGE("At least one Invoice Batch is currently in use by another user", "Cannot Tag All",
              Icon::Exclamation);
      return;
    }
  }
  TAGQUE.Free();
  for (USHORT id : listed) {
    if (!readBatch(id)) continue;
    // A batch secured by another owner is neither marked nor tagged.
    if (BatchSecuredAgainst(ARB, UserID.view())) continue;
    ARB.InUseBy = UserID.view();
    writeBatch();
    AddBatchTag(id);
  }
  refreshBatches();
}

// Every tagged batch loses its in-use mark, whoever holds it now.
void BrowseARBatchWindow::releaseTaggedBatches() {
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    if (!readBatch(static_cast<USHORT>(TAGQUE.ID)) || CLIP(ARB.InUseBy.view()).empty()) continue;
    ARB.InUseBy = "";
    writeBatch();
  }
}

void BrowseARBatchWindow::untagAllBatches() {
  releaseTaggedBatches();
  TAGQUE.Free();
  refreshBatches();
}

// The tags turn over; no in-use mark changes.
void BrowseARBatchWindow::reverseTags() {
  std::vector<USHORT> listed = listedBatchIDs();
  std::vector<USHORT> untagged;
  for (USHORT id : listed) {
    if (!BatchTagged(id)) untagged.push_back(id);
  }
  TAGQUE.Free();
  for (USHORT id : untagged) AddBatchTag(id);
  refreshBatches();
}

void BrowseARBatchWindow::showTagsStep() {
  TagMode = (TagMode + 1) % 3;
  Control& button = (*window)[showTagsButton];
  button.text = ShowTagTexts[TagMode];
  button.tip = ShowTagTexts[TagMode];
  DISPLAY(showTagsButton);
  USHORT batch = Highlighted.BatchID;
  refreshBatches();
  showBatch(batch);
  batchHighlighted();
}

// Another owner's secure batch: its invoices may be seen but not changed
// (1) or not seen at all (2).
void BrowseARBatchWindow::showBatchSecurity() {
  Control& group = (*window)[invoiceGroup];
  bool secured = BatchSecuredAgainst(Highlighted, UserID.view());
  if (secured) {
    std::string verb = Highlighted.SECURE == 2 ? "viewed" : "modified";
    group.text = "Invoices in Highlighted Batch can only be " + verb + " by user " +
                 CLIP(Highlighted.UserID.view());
  } else {
    group.text = "Invoices in Highlighted Batch";
  }
  group.disabled = secured;
  for (int button : {insertEntryButton, changeEntryButton, deleteEntryButton}) {
    (*window)[button].disabled = secured;
  }
  (*window)[entryList].hidden = BatchHiddenFrom(Highlighted, UserID.view());
  DISPLAY(invoiceGroup);
}

}  // namespace kv
