// The attachments of the billing form: attaching files (chosen in the file
// dialog or dropped on the Attachments tab), deleting and opening them, and
// the picture of the highlighted one. A view may still attach, delete and
// open; only a read-only user may not change them.
#include "customers/UpdateARCustAttachments.h"
#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/UpdateARBill.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARBillAttachmentsInternal {

constexpr const char* ownerKind = "ARInvB";
constexpr const char* attachFilter =
    "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|"
    "Web Pages|*.htm*;*.php";

bool readOnly() { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

}  // namespace UpdateARBillAttachmentsInternal

// -1 when the control is not one of the attachments' buttons.
int UpdateARBillWindow::takeAttachmentCommand(int field) {
  using namespace UpdateARBillAttachmentsInternal;
  if (field == control("?INSERTIMAGE")) {
    if (!readOnly()) attachChosenFiles();
  } else if (field == control("?DELETEIMAGE")) {
    if (!readOnly()) deleteAttachment();
  } else if (field == control("?OPENIMAGE") || field == control("?IMAGEREGION")) {
    openAttachment();
  } else {
    return -1;
  }
  return Level::Notify;
}

void UpdateARBillWindow::attachDroppedFiles(const std::string& dropId) {
  using namespace UpdateARBillAttachmentsInternal;
  std::vector<std::string> files = DroppedFiles(dropId);
  if (files.empty() || readOnly()) return;
  std::string what = files.size() > 1 ? "these files" : "this file";
  if (MESSAGE("Would you like to attach " + what + "|to this invoice?", "Attach?", Icon::Question,
              Button::YES | Button::NO, Button::YES) != Button::YES) {
    return;
  }
  addAttachments(files);
}

// The dialog opens in the company's attachment folder when it has one.
void UpdateARBillWindow::attachChosenFiles() {
  using namespace UpdateARBillAttachmentsInternal;
  if (SYS.CompanyName.empty()) ReadCompanySetUp();
  FileDialogRequest dialog;
  dialog.title = "Select one or more files to Attach";
  dialog.fileName = CLIP(SYS.AttachmentFolder.view());
  dialog.mask = attachFilter;
  dialog.multiple = true;
  PDFFILENAME = "";
  addAttachments(FILEDIALOG(dialog));
}

// Each file becomes an attachment of the billing; the list then shows the
// last one with its picture.
void UpdateARBillWindow::addAttachments(const std::vector<std::string>& files) {
  using namespace UpdateARBillAttachmentsInternal;
  if (files.empty()) return;
  Update();
  RXQUEUE.Free();
  for (const std::string& file : files) {
    RXQUEUE.Line = file;
    RXQUEUE.Add();
  }
  std::string number(ARIB.InvoiceNo.view());
  ULONG customer = ARIB.CustomerID;
  std::string name(LOCALCUSTOMERNAME.view());
  AttachFiles(files, ownerKind, ARIB.InvoiceID, [&](std::string_view path, std::string_view mode) {
    return InvoiceAttachmentCaption(path, mode, number, customer, name);
  });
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
