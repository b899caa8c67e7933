// The receipts list's tags, in-use marks and secure batches: which batches
// a user tags for deposit tickets, proof lists and posting, who has a batch
// in use, and whose receipts another user may see or change.
#include <algorithm>
#include <string>

#include "frame/BatchTags.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/BrowseARRecptWindow.h"

namespace kv {

namespace BrowseARRecptTagsInternal {

bool saveBatch() {
  PUT(ARBATCHR);
  if (ERRORCODE() == 0) return true;
  TellWriteFailure(ERROR() + " Saving ARBatchR", "Batch In Use");
  return false;
}

}  // namespace BrowseARRecptTagsInternal

std::vector<USHORT> BrowseARRecptWindow::listedBatchIDs() {
  std::vector<USHORT> ids;
  ARBATCHRRecord kept = ARBR;
  SET(ARBATCHR);
  for (NEXT(ARBATCHR); ERRORCODE() == 0; NEXT(ARBATCHR)) ids.push_back(ARBR.BATCHID);
  ARBR = kept;
  return ids;
}

// Tags or untags the highlighted batch; false when another user's secured
// batch refused the tag.
bool BrowseARRecptWindow::tagBatch() {
  using namespace BrowseARRecptTagsInternal;
  if (Highlighted.BATCHID == 0) return false;
  if (BatchTagged(Highlighted.BATCHID)) {
    RemoveBatchTag(Highlighted.BATCHID);
  } else {
    if (ReceiptBatchSecuredAgainst(Highlighted, UserID.view())) {
      MESSAGE("This batch can only be tagged by user " + CLIP(Highlighted.UserID.view()) + ".",
              "Unable to Tag Batch", Icon::Asterisk);
      return false;
    }
    AddBatchTag(Highlighted.BATCHID);
  }
  refreshWindow();
  return true;
}

void BrowseARRecptWindow::tagAllBatches() {
  using namespace BrowseARRecptTagsInternal;
  TAGQUE.Free();
  for (USHORT id : listedBatchIDs()) {
    if (readBatch(id) && !ReceiptBatchSecuredAgainst(ARBR, UserID.view())) AddBatchTag(id);
  }
  refreshWindow();
}

void BrowseARRecptWindow::untagAllBatches() {
  TAGQUE.Free();
  refreshWindow();
}

void BrowseARRecptWindow::reverseTags() {
  using namespace BrowseARRecptTagsInternal;
  std::vector<USHORT> tagged;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    tagged.push_back(TAGQUE.ID);
  }
  TAGQUE.Free();
  for (USHORT id : listedBatchIDs()) {
    if (std::find(tagged.begin(), tagged.end(), id) == tagged.end()) AddBatchTag(id);
  }
  refreshWindow();
}

void BrowseARRecptWindow::showTagsStep() {
  using namespace BrowseARRecptTagsInternal;
  TagMode = (TagMode + 1) % 3;
  (*window)[showTagsButton].text = ShowTagTexts[TagMode];
  refreshWindow();
}

// Another user's secure batch: level 1 shows its receipts without letting
// them be changed, level 2 hides them. The operations check the same rule,
// since a disabled control is no guard against a script or a key.
void BrowseARRecptWindow::showBatchSecurity() {
  bool other = CLIP(Highlighted.UserID.view()) != CLIP(UserID.view());
  std::string owner = CLIP(Highlighted.UserID.view());
  Control& group = (*window)[receiptGroup];
  if (other && Highlighted.SECURE == 1) {
    group.text = "Unposted Receipts in Highlighted Batch can only be modified by user " + owner;
    group.disabled = true;
    (*window)[entryList].hidden = false;
  } else if (other && Highlighted.SECURE == 2) {
    group.text = "Unposted Receipts in Highlighted Batch can only be viewed by user " + owner;
    group.disabled = true;
    (*window)[entryList].hidden = true;
  } else {
    group.text = "Unposted Receipts in Highlighted Batch";
    group.disabled = false;
    (*window)[entryList].hidden = false;
  }
}

bool BrowseARRecptWindow::askInUse() {
  using namespace BrowseARRecptTagsInternal;
  if (!readBatch(Highlighted.BATCHID)) return false;
  std::string holder = CLIP(ARBR.InUseBy.view());
  if (holder.empty() || holder == CLIP(UserID.view()) || BatchTagged(ARBR.BATCHID) ||
      !SignedOnInCompany(holder)) {
    return true;
  }
  return ProceedInBatchInUse("receipt batch", holder);
}

bool BrowseARRecptWindow::markInUse() {
  using namespace BrowseARRecptTagsInternal;
  if (!readBatch(Highlighted.BATCHID)) return false;
  ARBR.InUseBy = UserID.view();
  if (!saveBatch()) return false;
  HeldInUse = ARBR.BATCHID;
  return true;
}

void BrowseARRecptWindow::releaseInUse() {
  using namespace BrowseARRecptTagsInternal;
  if (!HeldInUse) return;
  ARBATCHRRecord kept = ARBR;
  if (readBatch(HeldInUse)) {
    ARBR.InUseBy = "";
    saveBatch();
  }
  ARBR = kept;
  HeldInUse = 0;
}

}  // namespace kv
