/*
 * Keeps two browse lists, over IMAGES and NOTES, in step with the receipt number in the ARRB
 * buffer and turns the form's events into work on them. SetUp has to succeed first, as it opens
 * the files and binds the lists. TakeEvent then passes accepted buttons to takeCommand and on to
 * takeNoteCommand, where -1 leaves the event to the form's other handling. Most row commands load
 * the highlighted row with UpdateViewRecord, because the routines they call work on the shared IMG
 * and NOTE buffers. Note tags live in the global queue TAGQUE2, keyed by the note's RECORDID.
 */
#include "receipts/entry/ReceiptAttachmentTabs.h"

#include "customers/OwnerAttachmentsRemoval.h"
#include "customers/UpdateARCustAttachments.h"
#include "frame/AttachmentFiles.h"
#include "frame/AttachmentPreview.h"
#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/OwnerNotes.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ReceiptAttachmentTabsInternal {

constexpr std::size_t captionSize = 50;
// Seconds LOGOUT may wait for its locks before RemoveAll gives up.
constexpr double removeLockWait = 5;
constexpr int boldWeight = 700;
// Both receipt forms show the Attachments tab second on their sheet.
constexpr int attachmentsTab = 2;
constexpr int normalWeight = 400;
// A click in this column of the invoice receipt form's note list tags the note.
constexpr int noteTagColumn = 1;
// Asked anew at each changing command, unlike ViewOnly, which SetUp fixes for the life of the
// form.
bool readOnly() { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

}  // namespace ReceiptAttachmentTabsInternal

std::string ReceiptAttachmentCaption(std::string_view path, std::string_view captionMode, ULONG customerId,
                                     std::string_view customerName) {
  using namespace ReceiptAttachmentTabsInternal;
  // Only an exact "F" selects the file's name; a blank or lower-case mode falls through to the
  // customer caption.
  if (captionMode == "F") return AttachedFileName(path).substr(0, captionSize);
  std::string caption = "Receipt from Customer (" + std::to_string(customerId) + ") " + CLIP(customerName);
  // The cut falls on the name, as it comes last: for customer 12 the words before it take 27
  // characters, which leaves 23 for the name.
  return caption.substr(0, captionSize);
}

SendToTarget ReceiptNotesSendTo(ReceiptFormKind form, std::string_view depositRef, ULONG customerId,
                                std::string_view customerName, std::string_view dataFolder) {
  std::string title = form == ReceiptFormKind::Invoice
                          ? "Notes for Receipt " + CLIP(depositRef) + " from Customer (" + std::to_string(customerId) +
                                ") " + CLIP(customerName)
                          : "Notes for Miscellaneous Receipt from Customer " + CLIP(customerName);
  return {title, CLIP(dataFolder) + "\\Blenmar\\AR Receipt Notes", false, "?NOTELIST"};
}

ReceiptAttachmentTabs::ReceiptAttachmentTabs(WINDOWMANAGER& manager, Window& window, ReceiptFormKind kind,
                                             int attachmentForm, int noteForm)
    : Manager(manager), Form(window), Kind(kind), AttachmentFormNumber(attachmentForm), NoteFormNumber(noteForm) {}

bool ReceiptAttachmentTabs::SetUp(bool viewOnly) {
  ViewOnly = viewOnly;
  // Held in a member so that the files stay open as long as the tabs do. On failure the return
  // comes before either list is bound.
  files_.emplace({&RELATE::IMAGES, &RELATE::NOTES});
  if (!files_->opened()) return false;
  // The ranges below are given references to these members, not local strings, so they must live
  // as long as the browses.
  AttachmentOwnerKind = std::string(ReceiptOwnerKind);
  NoteOwnerKind = std::string(ReceiptOwnerKind);
  // A receipt keeps its number while its form is open.
  NoteOwner = std::to_string(ARRB.ReceiptNumber);
  AttachmentBrowse.Init(control("?IMAGELIST"), AttachmentRows, AttachmentView, Manager);
  AttachmentBrowse.AddSortOrder(IMG.KEYTYPENUMERICID);
  AttachmentBrowse.AddRange("IMG:Type", fieldRef(AttachmentOwnerKind));
  // Attachments are ranged on the number in ARRB itself, while notes are keyed by text and need
  // the copy in NoteOwner.
  AttachmentBrowse.AddRange("IMG:NUMERICID", fieldRef(ARRB.ReceiptNumber));
  AttachmentBrowse.AddResetField(fieldRef(ARRB.ReceiptNumber));
  AttachmentBrowse.AddField(fieldRef(IMG.CAPTION), fieldRef(AttachmentRows.Caption));
  AttachmentBrowse.AddField(fieldRef(IMG.FILEDATE), fieldRef(AttachmentRows.FileDate));
  AttachmentBrowse.AddField(fieldRef(IMG.IMAGETYPE), fieldRef(AttachmentRows.Kind));
  AttachmentBrowse.AddField(fieldRef(IMG.Type), fieldRef(AttachmentRows.Type));
  AttachmentBrowse.AddField(fieldRef(IMG.NUMERICID), fieldRef(AttachmentRows.NumericID));
  AttachmentBrowse.AddField(fieldRef(IMG.RECORDID), fieldRef(AttachmentRows.RecordID));
  AttachmentBrowse.AskProcedure = AttachmentFormNumber;

  // Tags last only while the form is open.
  TAGQUE2.Free();
  if (Kind == ReceiptFormKind::Invoice) {
    setUpNoteList(TaggedNoteRows);
    // The mark is worked out from TAGQUE2 while NOTE holds the row being filled. A change of tags
    // therefore shows only after the list is filled again, which afterNoteTags sees to.
    NoteBrowse.RowFilled = [this] {
      TaggedNoteRows.TagStr = IsTagged(TAGQUE2, static_cast<LONG>(NOTE.RECORDID)) ? "*" : "";
    };
  } else {
    setUpNoteList(NoteRows);
  }
  for (const char* list : {"?IMAGELIST", "?NOTELIST"}) {
    Form[list].cellColors = [](int row, int) {
      CellColors colors;
      // Rows 1, 3, 5 and so on get the bar colour; a colour of zero means no bars, and the default
      // colours stand.
      if (row % 2 == 1 && GLO.LISTBOXGREENBAR) colors.background = GLO.LISTBOXGREENBAR;
      return colors;
    };
  }
  ShowTabCaptions();
  // A view shows the lists without their buttons.
  if (ViewOnly) {
    // Disabling buttons does not stop a drop on the tab, so the attaching methods and the delete
    // command test ViewOnly for themselves.
    for (const char* button : {"?INSERTIMAGE", "?CHANGE:2", "?DELETEIMAGE", "?INSERT:3", "?CHANGE:3", "?DELETE:3"}) {
      Form[button].disabled = true;
    }
    return true;
  }
  // The attachment list gets only its change button, because takeCommand carries out insert and
  // delete itself. The note list handles all three of its buttons once takeCommand has let them
  // through.
  AttachmentBrowse.ChangeControl = control("?CHANGE:2");
  NoteBrowse.InsertControl = control("?INSERT:3");
  NoteBrowse.ChangeControl = control("?CHANGE:3");
  NoteBrowse.DeleteControl = control("?DELETE:3");
  return true;
}

// A template because the two forms' rows are of different types, only one of which has a tag
// column. The browse fills the queue it is given, so that must be a member and not a local.
template <class Row>
void ReceiptAttachmentTabs::setUpNoteList(Queue<Row>& rows) {
  NoteBrowse.Init(control("?NOTELIST"), rows, NoteView, Manager);
  NoteBrowse.AddSortOrder(NOTE.KEYENTITYID);
  NoteBrowse.AddRange("NOTE:Filename", fieldRef(NoteOwnerKind));
  NoteBrowse.AddRange("NOTE:EntityID", fieldRef(NoteOwner));
  NoteBrowse.AddResetField(fieldRef(NoteOwner));
  NoteBrowse.AddField(fieldRef(NOTE.Date), fieldRef(rows.Date));
  NoteBrowse.AddField(fieldRef(NOTE.HEADING), fieldRef(rows.Heading));
  NoteBrowse.AddField(fieldRef(NOTE.NOTE), fieldRef(rows.Note));
  NoteBrowse.AddField(fieldRef(NOTE.EntityID), fieldRef(rows.EntityID));
  NoteBrowse.AddField(fieldRef(NOTE.RECORDID), fieldRef(rows.RecordID));
  NoteBrowse.AddField(fieldRef(NOTE.Filename), fieldRef(rows.Filename));
  NoteBrowse.AskProcedure = NoteFormNumber;
}

// Call it once ARRB holds the new receipt's number. The tags are freed and NoteOwner is changed
// before the resets, since refilling the lists reads both.
void ReceiptAttachmentTabs::FollowReceipt() {
  TAGQUE2.Free();
  NoteOwner = std::to_string(ARRB.ReceiptNumber);
  AttachmentBrowse.Reset(true);
  NoteBrowse.Reset(true);
  ShowTabCaptions();
}

// Files are taken only while the Attachments tab shows; the buttons of the
// two tabs come before the lists' own handling of them.
int ReceiptAttachmentTabs::TakeEvent(ULONG customerID, std::string_view customerName) {
  using namespace ReceiptAttachmentTabsInternal;
  if (EVENT() == Event::Drop) {
    if (Form["?SHEET1"].selected == attachmentsTab && !DROPID().empty()) {
      attachDroppedFiles(DROPID(), customerID, customerName);
    }
    // A drop ends here even when another tab shows or nothing was attached.
    return Level::Notify;
  }
  if (EVENT() == Event::Accepted) return takeCommand(FIELD(), customerID, customerName);
  // The event still falls through to -1, so the list's own handling of the selection follows.
  if (EVENT() == Event::NewSelection && FIELD() == control("?IMAGELIST")) showAttachmentPicture();
  // A click on a note's tag column tags it as "Tag" does.
  if (EVENT() == Event::NewSelection && FIELD() == control("?NOTELIST") && Kind == ReceiptFormKind::Invoice &&
      Form.clickedColumn() == noteTagColumn) {
    tagNote();
  }
  return -1;
}

int ReceiptAttachmentTabs::takeCommand(int field, ULONG customerID, std::string_view customerName) {
  using namespace ReceiptAttachmentTabsInternal;
  if (field == control("?INSERTIMAGE")) {
    if (!readOnly()) attachChosenFiles(customerID, customerName);
  } else if (field == control("?DELETEIMAGE")) {
    if (readOnly() || ViewOnly) return Level::Notify;
    // Loads the highlighted record into IMG, which the delete routine works on without being
    // passed a row.
    if (AttachmentRows.records() == 0 || !AttachmentBrowse.UpdateViewRecord()) return Level::Notify;
    if (DeleteAttachmentAfterAsking()) {
      AttachmentBrowse.Reset(true);
      // The posted selection makes showAttachmentPicture run again, so that the deleted
      // attachment's picture does not stay on the form.
      POST(Event::NewSelection, control("?IMAGELIST"));
      ShowTabCaptions();
    }
  } else if (field == control("?OPENIMAGE") || field == control("?IMAGEREGION")) {
    // Opening changes nothing in the list, so it is allowed in a view and under read-only alike.
    if (AttachmentRows.records() > 0 && AttachmentBrowse.UpdateViewRecord()) OpenAttachment(Form);
  } else if (field == control("?INSERT:3")) {
    // The note form learns whose note it adds from JOBFIELD and REPORTFILTER.
    if (readOnly()) return Level::Notify;
    // Both must be set before -1 is returned, because the browse opens the note form while
    // handling this same event.
    JOBFIELD = std::string(ReceiptOwnerKind);
    REPORTFILTER = std::to_string(ARRB.ReceiptNumber);
    return -1;
  } else if (field == control("?CHANGE:2") || field == control("?CHANGE:3") || field == control("?DELETE:3")) {
    return readOnly() ? Level::Notify : -1;
  } else {
    return takeNoteCommand(field, customerID, customerName);
  }
  return Level::Notify;
}

// The send-to button of both forms; the tag and print buttons, which only
// the invoice receipt form's layout has.
int ReceiptAttachmentTabs::takeNoteCommand(int field, ULONG customerID, std::string_view customerName) {
  // Field 0 is no control, so it is turned away before being compared with buttons that one form's
  // layout lacks.
  if (field == 0) return -1;
  if (field == control("?SENDTO")) {
    sendNotes(customerID, customerName);
  } else if (field == control("?PRINTNOTES")) {
    PrintNotesOf(ReceiptOwnerKind, NoteOwner.view());
  } else if (field == control("?TAGNOTE")) {
    tagNote();
  } else if (field == control("?TAGALLNOTES")) {
    TagAllNotesOf(ReceiptOwnerKind, NoteOwner.view());
    afterNoteTags();
  } else if (field == control("?UNTAGALLNOTES")) {
    TAGQUE2.Free();
    afterNoteTags();
  } else {
    return -1;
  }
  return Level::Notify;
}

void ReceiptAttachmentTabs::sendNotes(ULONG customerID, std::string_view customerName) {
  SendTo = ReceiptNotesSendTo(Kind, ARRB.DepositRef.view(), customerID, customerName, ApplicationDataFolder());
  SendListContents(SendTo, Kind == ReceiptFormKind::Invoice ? "UpdateARRecpt" : "UpdateARMiscRecpt");
}

void ReceiptAttachmentTabs::tagNote() {
  // Without a highlighted row NOTE could still hold some other note, and its RECORDID would be
  // tagged instead.
  if (NoteBrowse.Choice() == 0 || !NoteBrowse.UpdateViewRecord()) return;
  ToggleTag(TAGQUE2, static_cast<LONG>(NOTE.RECORDID));
  afterNoteTags();
}

// The list keeps its row and shows the tags as they are now.
void ReceiptAttachmentTabs::afterNoteTags() {
  // Taken before the reset, which may move the highlight. It is put back only if the row still
  // exists: row 5 of a list that now has 4 is not selected.
  int row = NoteBrowse.Choice();
  NoteBrowse.Reset(true);
  std::size_t shown = Kind == ReceiptFormKind::Invoice ? TaggedNoteRows.records() : NoteRows.records();
  if (row > 0 && static_cast<std::size_t>(row) <= shown) Form["?NOTELIST"].selected = row;
}

void ReceiptAttachmentTabs::attachDroppedFiles(const std::string& dropId, ULONG customerID,
                                               std::string_view customerName) {
  using namespace ReceiptAttachmentTabsInternal;
  std::vector<std::string> files = DroppedFiles(dropId);
  // ViewOnly is tested first, so a drop on a view is ignored without the read-only check being
  // made.
  if (files.empty() || ViewOnly || readOnly()) return;
  if (!AskToAttachDropped(files.size(), "receipt")) return;
  addAttachments(files, customerID, customerName);
}

// The dialog opens in the company's attachment folder when it has one.
void ReceiptAttachmentTabs::attachChosenFiles(ULONG customerID, std::string_view customerName) {
  if (ViewOnly) return;
  SYSTEMSRecord company;
  (void)ReadCompanySetUpInto(company);
  PDFFILENAME = "";
  addAttachments(ChooseFilesToAttach(CLIP(company.AttachmentFolder.view())), customerID, customerName);
}

void ReceiptAttachmentTabs::addAttachments(const std::vector<std::string>& files, ULONG customerID,
                                           std::string_view customerName) {
  if (files.empty()) return;
  // A copy of its own, so the captions do not depend on the caller's buffer staying unchanged
  // while files are attached.
  std::string name(customerName);
  AttachFiles(files, ReceiptOwnerKind, ARRB.ReceiptNumber, [&](std::string_view path, std::string_view mode) {
    return ReceiptAttachmentCaption(path, mode, customerID, name);
  });
  AttachmentBrowse.Reset(true);
  Control& list = Form["?IMAGELIST"];
  // Rows count from 1, so the record count is the last row's number. The event posted next brings
  // up that row's picture.
  list.selected = static_cast<int>(AttachmentRows.records());
  POST(Event::NewSelection, list.number());
  ShowTabCaptions();
}

// The picture of the highlighted attachment, fitted into the picture area.
void ReceiptAttachmentTabs::showAttachmentPicture() {
  Control& picture = Form["?IMAGE"];
  // Hidden first, so that an empty list or a row that cannot be loaded leaves no earlier picture
  // showing.
  picture.hidden = true;
  Form["?IMAGEREGION"].hidden = true;
  if (AttachmentBrowse.Choice() == 0 || !AttachmentBrowse.UpdateViewRecord()) return;
  picture.text = AttachmentPicture();
  picture.hidden = false;
  FitAttachmentPicture(Form, AttachmentBrowse.Choice() != 0);
}

bool ReceiptAttachmentTabs::HasAttachments() const {
  // The browse and the commands share this buffer, so it is put back afterwards. The position in
  // IMAGES is not, so a loop over that file must set its place again after this call.
  IMAGESRecord kept = IMG;
  CLEAR(IMAGES);
  IMG.Type = ReceiptOwnerKind;
  IMG.NUMERICID = ARRB.ReceiptNumber;
  SET(IMG.KEYTYPENUMERICID, IMG.KEYTYPENUMERICID);
  NEXT(IMAGES);
  // SET starts at the first record at or after the key, so NEXT may return another owner's: with
  // none for receipt 12, it may bring one of receipt 13. Both parts of the key are therefore
  // compared, the kind in upper case. A read error counts as no attachments.
  bool found = ERRORCODE() == 0 && UPPER(CLIP(IMG.Type.view())) == "ARRCPTB" && IMG.NUMERICID == ARRB.ReceiptNumber;
  IMG = kept;
  return found;
}

bool ReceiptAttachmentTabs::HasNotes() const {
  NOTESRecord kept = NOTE;
  const std::string entity = std::to_string(ARRB.ReceiptNumber);
  CLEAR(NOTES);
  NOTE.Filename = ReceiptOwnerKind;
  NOTE.EntityID = entity;
  SET(NOTE.KEYENTITYID, NOTE.KEYENTITYID);
  NEXT(NOTES);
  // The number is compared as whole text, since in text order "120" can follow "12" directly and
  // must not pass for it.
  bool found = ERRORCODE() == 0 && UPPER(CLIP(NOTE.Filename.view())) == "ARRCPTB" && CLIP(NOTE.EntityID.view()) == entity;
  NOTE = kept;
  return found;
}

void ReceiptAttachmentTabs::ShowTabCaptions() {
  using namespace ReceiptAttachmentTabsInternal;
  Form["?ATTACHMENTSTAB"].font.style = HasAttachments() ? boldWeight : normalWeight;
  Form["?NOTESTAB"].font.style = HasNotes() ? boldWeight : normalWeight;
}

void ReceiptAttachmentTabs::RemoveAll() {
  using namespace ReceiptAttachmentTabsInternal;
  // Number 0 stands for no receipt, and records filed under 0 must not be deleted on its account.
  if (ARRB.ReceiptNumber == 0) return;
  std::vector<IMAGESRecord> removed;
  std::string failure;
  // One transaction over both files, so the attachments and notes go together or not at all.
  LOGOUT(removeLockWait, {&IMAGES, &NOTES});
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Deleting Images Record", "Attachments Not Removed");
    return;
  }
  if (!RemoveOwnerAttachmentsAndNotes(ReceiptOwnerKind, ARRB.ReceiptNumber, removed, failure)) {
    // Rolled back before the message, so that no locks are held while it waits for the user. The
    // text is already in `failure`, which the rollback does not touch.
    ROLLBACK();
    TellWriteFailure(failure, "Attachments Not Removed");
    return;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Deleting Images Record", "Attachments Not Removed");
    return;
  }
  // Comes last because a rollback cannot bring back a deleted file: every failure above returns
  // with the stored copies still in place for the records that remain.
  RemoveStoredAttachmentCopies(removed);
}

}  // namespace kv
