// The attachments of the billing form: what its list shows of the files
// attached, deleting and opening them, and the picture of the highlighted
// one. A view may still attach, delete and open; only a read-only user may
// not change them.
#include "customers/UpdateARCustAttachments.h"
#include "invoices/entry/UpdateARBill.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

bool UpdateARBillWindow::attachesInView() const { return true; }

// Captions name the customer the form shows.
std::string UpdateARBillWindow::attachmentCustomerName() { return std::string(LOCALCUSTOMERNAME.view()); }

// The list shows the last attachment added, with its picture.
void UpdateARBillWindow::showAddedAttachments() {
  Reset(true);
  QuickWindow["?IMAGELIST"].selected = static_cast<int>(AttachmentRows.records());
  showAttachmentPicture();
}

// The highlighted attachment into the IMAGES buffer; false when none is
// highlighted or it cannot be read.
bool UpdateARBillWindow::readSelectedAttachment() {
  int row = QuickWindow["?IMAGELIST"].selected;
  if (row < 1 || static_cast<std::size_t>(row) > AttachmentRows.records()) return false;
  CLEAR(IMAGES);
  IMG.RECORDID = AttachmentRows.row(static_cast<std::size_t>(row)).RecordID;
  return ACCESS::IMAGES.TryFetch(IMG.KEYRECORDID) == Level::Benign;
}

void UpdateARBillWindow::deleteAttachment() {
  Update();
  if (!readSelectedAttachment() || !DeleteAttachmentAfterAsking()) return;
  Reset(true);
  Control& list = QuickWindow["?IMAGELIST"];
  list.selected = std::min(list.selected, static_cast<int>(AttachmentRows.records()));
  showAttachmentPicture();
}

void UpdateARBillWindow::openAttachment() {
  Update();
  if (readSelectedAttachment()) OpenAttachment(QuickWindow);
}

// The picture of the highlighted attachment, fitted into the picture area.
void UpdateARBillWindow::showAttachmentPicture() {
  Control& picture = QuickWindow["?IMAGE"];
  picture.hidden = true;
  QuickWindow["?IMAGEREGION"].hidden = true;
  if (!readSelectedAttachment()) return;
  picture.text = AttachmentPicture();
  picture.hidden = false;
  FitAttachmentPicture(QuickWindow, true);
}

}  // namespace kv
