// The notes and attachments of the customer on the form: adding, changing
// and deleting notes through the note form, attaching files (chosen in the
// file dialog or dropped on the Attachments page), deleting and opening
// attachments.
#include "customers/UpdateARCust.h"
#include "customers/UpdateARCustAttachments.h"
#include "frame/ReadOnlyRefusal.h"
#include "frame/RunFileWithShell.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARCustNotesInternal {

bool readOnly() { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

}  // namespace UpdateARCustNotesInternal

// Level::Notify when the control was one of the notes' or attachments'
// buttons and has been handled.
int UpdateARCustWindow::takeNotesAndAttachments(int field) {
  using namespace UpdateARCustNotesInternal;
  if (field == control("?INSERTIMAGE")) {
    if (!readOnly()) attachChosenFiles();
  } else if (field == control("?DELETEIMAGE")) {
    if (!readOnly()) deleteAttachment();
  } else if (field == control("?OPENIMAGE") || field == control("?ATTACHMENTCLICKREGION")) {
    openAttachment();
  } else if (field == control("?CHANGEIMAGE")) {
    if (!readOnly() && AttachmentRows.records() > 0) AttachmentBrowse.Ask(ChangeRecord);
  } else if (field == control("?INSERTNOTE")) {
    if (!readOnly()) addNote();
  } else if (field == control("?CHANGENOTE") || field == control("?DELETENOTE")) {
    if (!readOnly() && NoteRows.records() > 0) NoteBrowse.Ask(field == control("?CHANGENOTE") ? ChangeRecord : DeleteRecord);
  } else if (field == control("?PRINTNOTES")) {
    Update();
    JOBFIELD = "Customer";
    REPORTFILTER = std::to_string(ARC.CustomerID);
    LIMITPRINTNOTES();
  } else {
    return Level::Benign;
  }
  return Level::Notify;
}

void UpdateARCustWindow::addNote() {
  JOBFIELD = CustomerOwnerKind;
  REPORTFILTER = std::to_string(ARC.CustomerID);
  NoteBrowse.Ask(InsertRecord);
}

// ---- attaching ----

void UpdateARCustWindow::attachDroppedFiles(const std::string& dropId) {
  using namespace UpdateARCustNotesInternal;
  std::vector<std::string> files = DroppedFiles(dropId);
  if (files.empty() || readOnly()) return;
  if (AskToAttachDropped(files.size(), "customer")) addAttachments(files);
}

// The dialog opens in the company's attachment folder when it has one.
void UpdateARCustWindow::attachChosenFiles() {
  using namespace UpdateARCustNotesInternal;
  if (SYS.CompanyName.empty()) ReadCompanySetUp();
  PDFFILENAME = "";
  addAttachments(ChooseFilesToAttach(CLIP(SYS.AttachmentFolder.view())));
}

void UpdateARCustWindow::addAttachments(const std::vector<std::string>& files) {
  if (files.empty()) return;
  RXQUEUE.Free();
  for (const std::string& file : files) {
    RXQUEUE.Line = file;
    RXQUEUE.Add();
  }
  AttachFilesToCustomer(files);
  AttachmentBrowse.Reset(true);
  Control& list = QuickWindow["?IMAGELIST"];
  list.selected = static_cast<int>(AttachmentRows.records());
  POST(Event::NewSelection, list.number());
}

// The record goes first and its stored copy after it: a copy that cannot
// be removed is only a spare file, while a record without its copy would
// be an attachment that cannot be opened.
void UpdateARCustWindow::deleteAttachment() {
  if (AttachmentRows.records() == 0 || !AttachmentBrowse.UpdateViewRecord()) return;
  if (MESSAGE("Are you sure you want to delete the highlighted attachment?", "Confirm Delete", Icon::Question,
              Button::YES | Button::NO, Button::YES) != Button::YES) {
    return;
  }
  if (ACCESS::IMAGES.Delete() != Level::Benign) return;
  if (GLO.OWNER.empty()) REMOVEIMAGEFILE();
  AttachmentBrowse.Reset(true);
  POST(Event::NewSelection, control("?IMAGELIST"));
}

// Documents open in the desktop's program for them; any other file (a
// program, a script, a web page) only when the user says so.
void UpdateARCustWindow::openAttachment() {
  if (AttachmentRows.records() == 0 || !AttachmentBrowse.UpdateViewRecord()) return;
  EXTRACTIMAGEFILE();
  std::string file = CLIP(PDFFILENAME.view());
  if (file.empty()) return;
  if (!OpensWithoutAsking(file) &&
      MESSAGE("The attachment " + AttachedFileName(file) +
                  " is not a document.|Opening it may start a program.  Do you want to open it?",
              "Open Attachment?", Icon::Question, Button::YES | Button::NO, Button::NO) != Button::YES) {
    return;
  }
  RunFileWithShell(&QuickWindow, file);
}

}  // namespace kv
