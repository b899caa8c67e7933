// The attachments every invoice entry form handles alike: the attach,
// delete and open buttons, files dropped on the attachments tab or chosen in
// the file dialog, and their captions.
#include "customers/UpdateARCustAttachments.h"
#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/InvoiceEntryForm.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace InvoiceEntryFormAttachmentsInternal {

constexpr std::size_t captionSize = 50;
constexpr const char* ownerKind = "ARInvB";

bool readOnly() { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

}  // namespace InvoiceEntryFormAttachmentsInternal

// The customer name is what the cut usually shortens: "Invoice #1001 to Customer (17) " takes 31
// characters, which leaves 19 for the name. A shorter caption comes back whole.
std::string InvoiceAttachmentCaption(std::string_view path, std::string_view captionMode, std::string_view invoiceNo,
                                     ULONG customerId, std::string_view customerName) {
  using namespace InvoiceEntryFormAttachmentsInternal;
  if (captionMode == "F") return AttachedFileName(path).substr(0, captionSize);
  std::string caption = "Invoice";
  if (!CLIP(invoiceNo).empty()) caption += " #" + CLIP(invoiceNo);
  caption += " to Customer (" + std::to_string(customerId) + ") " + CLIP(customerName);
  return caption.substr(0, captionSize);
}

// An attachment button answers Level::Notify even when the read-only check stopped it, so -1 means
// only that the control is none of these. Opening skips that check and stays available to
// read-only users.
int InvoiceEntryForm::takeAttachmentButton(int field) {
  using namespace InvoiceEntryFormAttachmentsInternal;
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

void InvoiceEntryForm::attachDroppedFiles(const std::string& dropId) {
  using namespace InvoiceEntryFormAttachmentsInternal;
  std::vector<std::string> files = DroppedFiles(dropId);
  // The read-only check stands last, so it is not run for an empty drop or for a viewed document
  // that takes no attachments.
  if (files.empty() || (viewOnly() && !attachesInView()) || readOnly()) return;
  if (AskToAttachDropped(files.size(), "invoice")) addAttachments(files);
}

// Makes no read-only check of its own; takeAttachmentButton does that before calling, and another
// caller would have to do the same.
void InvoiceEntryForm::attachChosenFiles() {
  using namespace InvoiceEntryFormAttachmentsInternal;
  if (viewOnly() && !attachesInView()) return;
  // An empty company name is taken to mean that the set-up is not in SYS yet; the attachment
  // folder below comes from the same record.
  if (SYS.CompanyName.empty()) ReadCompanySetUp();
  PDFFILENAME = "";
  addAttachments(ChooseFilesToAttach(CLIP(SYS.AttachmentFolder.view())));
}

void InvoiceEntryForm::addAttachments(const std::vector<std::string>& files) {
  using namespace InvoiceEntryFormAttachmentsInternal;
  if (files.empty()) return;
  Update();
  // Emptied first, so that the queue holds the paths of this batch alone.
  RXQUEUE.Free();
  for (const std::string& file : files) {
    RXQUEUE.Line = file;
    RXQUEUE.Add();
  }
  // The number, customer and name are taken once, before AttachFiles starts, so all captions of
  // the batch agree even if ARIB changes meanwhile. Only the path and the caption mode come from
  // AttachFiles.
  std::string number(ARIB.InvoiceNo.view());
  ULONG customer = ARIB.CustomerID;
  std::string name = attachmentCustomerName();
  AttachFiles(files, ownerKind, ARIB.InvoiceID, [&](std::string_view path, std::string_view mode) {
    return InvoiceAttachmentCaption(path, mode, number, customer, name);
  });
  showAddedAttachments();
}

}  // namespace kv
