// The notes and attachments of the trade invoice form: attaching files
// (chosen in the file dialog or dropped on the Attachments tab), deleting
// and opening them, adding notes through the note form, printing and
// sending the notes, and tagging them.
#include "customers/UpdateARCustAttachments.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/OwnerNotes.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARInvAttachmentsInternal {

constexpr const char* ownerKind = "ARInvB";

bool readOnly() { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

}  // namespace UpdateARInvAttachmentsInternal

// ---- rules ----

SendToTarget InvoiceNotesSendTo(std::string_view invoiceNo, ULONG customerId, std::string_view customerName,
                                std::string_view dataFolder) {
  return {"Notes for Invoice " + CLIP(invoiceNo) + " from Customer (" + std::to_string(customerId) + ") " +
              std::string(customerName),
          CLIP(dataFolder) + "\\Blenmar\\AR Invoice Notes", false, "?LIST:2"};
}

// ---- the buttons ----

// -1 when the control is not one of the notes' or attachments' buttons;
// otherwise the level the event ends with. The list buttons that the
// framework works (change and delete of a note, change of an attachment)
// are only refused here for a read-only user.
int UpdateARInvWindow::takeNoteOrAttachmentCommand(int field) {
  using namespace UpdateARInvAttachmentsInternal;
  if (int level = takeAttachmentButton(field); level >= 0) return level;
  if (field == control("?INSERT:3")) {
    if (!readOnly()) addNote();
  } else if (field == control("?CHANGE:2") || field == control("?CHANGE:3") || field == control("?DELETE:3")) {
    return readOnly() ? Level::Notify : -1;
  } else if (field == control("?PRINTNOTES")) {
    printNotes();
  } else if (field == control("?SENDTO")) {
    sendNotes();
  } else if (field == control("?TAGALLNOTES")) {
    tagAllNotes();
  } else if (field == control("?UNTAGALLNOTES")) {
    untagAllNotes();
  } else {
    return -1;
  }
  return Level::Notify;
}

// ---- attaching ----

// A viewed invoice takes no attachments.
bool UpdateARInvWindow::attachesInView() const { return false; }

// Captions name the invoice's customer as it is on file.
std::string UpdateARInvWindow::attachmentCustomerName() {
  readInvoiceCustomer();
  return std::string(ARC.CustomerName.view());
}

// The list shows the last attachment added, with its picture.
void UpdateARInvWindow::showAddedAttachments() {
  AttachmentBrowse.Reset(true);
  Control& list = QuickWindow["?IMAGELIST"];
  list.selected = static_cast<int>(AttachmentRows.records());
  POST(Event::NewSelection, list.number());
  Reset();
}

void UpdateARInvWindow::deleteAttachment() {
  if (viewOnly() || AttachmentRows.records() == 0 || !AttachmentBrowse.UpdateViewRecord()) return;
  if (!DeleteAttachmentAfterAsking()) return;
  AttachmentBrowse.Reset(true);
  POST(Event::NewSelection, control("?IMAGELIST"));
  Reset();
}

void UpdateARInvWindow::openAttachment() {
  if (AttachmentRows.records() == 0 || !AttachmentBrowse.UpdateViewRecord()) return;
  OpenAttachment(QuickWindow);
}

// ---- notes ----

// The note form learns whose note it adds from JOBFIELD and REPORTFILTER;
// REPORTFILTER is emptied afterwards, since after an event it names the
// serial numbers of a new line.
void UpdateARInvWindow::addNote() {
  using namespace UpdateARInvAttachmentsInternal;
  if (viewOnly()) return;
  JOBFIELD = ownerKind;
  REPORTFILTER = std::to_string(ARIB.InvoiceID);
  NoteBrowse.Ask(InsertRecord);
  REPORTFILTER = "";
  Reset();
}

void UpdateARInvWindow::printNotes() {
  Update();
  PrintNotesOf(UpdateARInvAttachmentsInternal::ownerKind, std::to_string(ARIB.InvoiceID));
}

void UpdateARInvWindow::sendNotes() {
  Update();
  readInvoiceCustomer();
  SendTo = InvoiceNotesSendTo(ARIB.InvoiceNo.view(), ARIB.CustomerID, ARC.CustomerName.view(), ApplicationDataFolder());
  SendListContents(SendTo, "UpdateARInv");
}

void UpdateARInvWindow::tagAllNotes() {
  Update();
  TagAllNotesOf(NoteOwnerKind.view(), NoteOwner.view());
  afterNoteTags();
}

void UpdateARInvWindow::untagAllNotes() {
  Update();
  TAGQUE2.Free();
  afterNoteTags();
}

// The list keeps its row and shows the tags as they are now.
void UpdateARInvWindow::afterNoteTags() {
  TaggedNotes = static_cast<int>(TAGQUE2.records());
  NoteTagsChanged = true;
  int row = NoteBrowse.Choice();
  NoteBrowse.Reset(true);
  if (row > 0 && static_cast<std::size_t>(row) <= NoteRows.records()) QuickWindow["?LIST:2"].selected = row;
}

}  // namespace kv
