// The Attachments and Notes tabs of the miscellaneous receipt form: files
// attached with Add or dropped on the Attachments tab, opened and deleted,
// and the receipt's notes through the note form. The attaching, opening and
// deleting are the invoice forms' own routines, given the receipt as owner.
#include "customers/UpdateARCustAttachments.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/UpdateARMiscRecpt.h"

namespace kv {

namespace UpdateARMiscRecptAttachmentsInternal {

// Longest caption kept. Both kinds of caption are cut to it, and a shorter one passes through
// unchanged.
constexpr std::size_t captionSize = 50;
constexpr int attachmentsTab = 2;
// Pairs of a description and its masks, split by bars; semicolons join several masks within one
// pair, so a new file type needs both halves.
constexpr const char* attachFilter =
    "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|"
    "Web Pages|*.htm*;*.php";

bool readOnly() { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

}  // namespace UpdateARMiscRecptAttachmentsInternal

// Mode "F" captions the attachment with its file name, and any other mode builds a text from the
// customer. For customer 1042 the fixed words and the number take 29 characters, which leaves 21
// of the 50 for the name; a longer name loses its end. A non-customer receipt comes out with the
// number 0.
std::string ReceiptAttachmentCaption(std::string_view path, std::string_view captionMode, ULONG customerId,
                                     std::string_view customerName) {
  if (captionMode == "F") return AttachedFileName(path).substr(0, UpdateARMiscRecptAttachmentsInternal::captionSize);
  std::string caption = "Receipt from Customer (" + std::to_string(customerId) + ") " + CLIP(customerName);
  return caption.substr(0, UpdateARMiscRecptAttachmentsInternal::captionSize);
}

// Binds both lists to the receipt on the form. Attachments are ranged on owner kind and the
// numeric receipt number, notes on owner kind and the same number as text, which is why NoteOwner
// exists beside ARRB.ReceiptNumber and has to be kept in step with it.
void UpdateARMiscRecptWindow::setUpAttachmentLists() {
  AttachmentOwnerKind = std::string(ReceiptOwnerKind);
  NoteOwnerKind = std::string(ReceiptOwnerKind);
  NoteOwner = std::to_string(ARRB.ReceiptNumber);
  AttachmentBrowse.Init(control("?IMAGELIST"), AttachmentRows, AttachmentView, *this);
  AttachmentBrowse.AddSortOrder(IMG.KEYTYPENUMERICID);
  AttachmentBrowse.AddRange("IMG:Type", fieldRef(AttachmentOwnerKind));
  AttachmentBrowse.AddRange("IMG:NUMERICID", fieldRef(ARRB.ReceiptNumber));
  // The form can stay open and move on to another receipt, so a changed number has to make the
  // list reload.
  AttachmentBrowse.AddResetField(fieldRef(ARRB.ReceiptNumber));
  AttachmentBrowse.AddField(fieldRef(IMG.CAPTION), fieldRef(AttachmentRows.Caption));
  AttachmentBrowse.AddField(fieldRef(IMG.FILEDATE), fieldRef(AttachmentRows.FileDate));
  AttachmentBrowse.AddField(fieldRef(IMG.IMAGETYPE), fieldRef(AttachmentRows.Kind));
  AttachmentBrowse.AddField(fieldRef(IMG.Type), fieldRef(AttachmentRows.Type));
  AttachmentBrowse.AddField(fieldRef(IMG.NUMERICID), fieldRef(AttachmentRows.NumericID));
  AttachmentBrowse.AddField(fieldRef(IMG.RECORDID), fieldRef(AttachmentRows.RecordID));
  AttachmentBrowse.AskProcedure = AttachmentForm;

  NoteBrowse.Init(control("?NOTELIST"), NoteRows, NoteView, *this);
  NoteBrowse.AddSortOrder(NOTE.KEYENTITYID);
  NoteBrowse.AddRange("NOTE:Filename", fieldRef(NoteOwnerKind));
  NoteBrowse.AddRange("NOTE:EntityID", fieldRef(NoteOwner));
  NoteBrowse.AddResetField(fieldRef(NoteOwner));
  NoteBrowse.AddField(fieldRef(NOTE.Date), fieldRef(NoteRows.Date));
  NoteBrowse.AddField(fieldRef(NOTE.HEADING), fieldRef(NoteRows.Heading));
  NoteBrowse.AddField(fieldRef(NOTE.NOTE), fieldRef(NoteRows.Note));
  NoteBrowse.AddField(fieldRef(NOTE.EntityID), fieldRef(NoteRows.EntityID));
  NoteBrowse.AddField(fieldRef(NOTE.RECORDID), fieldRef(NoteRows.RecordID));
  NoteBrowse.AddField(fieldRef(NOTE.Filename), fieldRef(NoteRows.Filename));
  NoteBrowse.AskProcedure = NoteForm;
  for (const char* list : {"?IMAGELIST", "?NOTELIST"}) {
    QuickWindow[list].cellColors = [](int row, int) {
      CellColors colors;
      // A zero colour setting leaves the alternate rows in the list's default background.
      if (row % 2 == 1 && GLO.LISTBOXGREENBAR) colors.background = GLO.LISTBOXGREENBAR;
      return colors;
    };
  }
  // A view shows the lists without their buttons.
  if (Request == ViewRecord) {
    // The early return also leaves the lists without their change, insert and delete controls. The
    // open button is not among those disabled, so attachments can still be opened from a view.
    for (const char* button : {"?INSERTIMAGE", "?CHANGE:2", "?DELETEIMAGE", "?INSERT:3", "?CHANGE:3", "?DELETE:3"}) {
      QuickWindow[button].disabled = true;
    }
    return;
  }
  // Only Change is handed to the attachment list. Its insert and delete buttons are handled in
  // takeAttachmentCommand, because they attach chosen files and ask before deleting instead of
  // opening a form.
  AttachmentBrowse.ChangeControl = control("?CHANGE:2");
  NoteBrowse.InsertControl = control("?INSERT:3");
  NoteBrowse.ChangeControl = control("?CHANGE:3");
  NoteBrowse.DeleteControl = control("?DELETE:3");
}

// The note owner is renewed before the base class resets, so the note list is ranged on the
// current receipt. During the save's pass over the fields only that text is renewed and the rest
// of the reset is skipped.
void UpdateARMiscRecptWindow::Reset(bool force) {
  NoteOwner = std::to_string(ARRB.ReceiptNumber);
  if (inAcceptAllPass()) return;
  FrameWindowManager::Reset(force);
}

// Files are taken only while the Attachments tab shows; the buttons of the
// two tabs come before the lists' own handling of them.
int UpdateARMiscRecptWindow::TAKEEVENT() {
  if (EVENT() == Event::Drop) {
    if (QuickWindow["?SHEET1"].selected == UpdateARMiscRecptAttachmentsInternal::attachmentsTab &&
        !DROPID().empty()) {
      attachDroppedFiles(DROPID());
    }
    // A drop ends here even when another tab shows or nothing was attached.
    return Level::Notify;
  }
  if (EVENT() == Event::Accepted) {
    // A negative level means the button is not dealt with here and the event goes on to the
    // framework below.
    int level = takeAttachmentCommand(FIELD());
    if (level >= 0) {
      showDescriptions();
      return level;
    }
  }
  if (EVENT() == Event::NewSelection && FIELD() == control("?IMAGELIST")) {
    // The framework handles the selection first, so that the picture is read for the newly
    // highlighted row and not the one before it.
    int level = FrameWindowManager::TAKEEVENT();
    showAttachmentPicture();
    return level;
  }
  int level = FrameWindowManager::TAKEEVENT();
  if (EVENT() == Event::Accepted &&
      (FIELD() == control("?INSERT:3") || FIELD() == control("?CHANGE:3") || FIELD() == control("?DELETE:3") ||
       FIELD() == control("?CHANGE:2"))) {
    // These buttons are carried out by the framework call above, so the bold tab captions can only
    // be worked out again afterwards, when a first note may have been added or the last one
    // removed.
    showDescriptions();
  }
  return level;
}

// Returns Notify for a command finished or refused here, and -1 for one the lists must still carry
// out. Insert, change and delete of notes stop at Notify when the module is read-only, which keeps
// the lists from ever seeing them.
int UpdateARMiscRecptWindow::takeAttachmentCommand(int field) {
  using namespace UpdateARMiscRecptAttachmentsInternal;
  if (field == control("?INSERTIMAGE")) {
    if (!readOnly()) attachChosenFiles();
  } else if (field == control("?DELETEIMAGE")) {
    if (readOnly() || Request == ViewRecord) return Level::Notify;
    // The highlighted row's record has to be loaded first: the delete routine takes no argument
    // and works on the current record.
    if (AttachmentRows.records() == 0 || !AttachmentBrowse.UpdateViewRecord()) return Level::Notify;
    if (DeleteAttachmentAfterAsking()) {
      AttachmentBrowse.Reset(true);
      // Has TAKEEVENT show the picture of the row now highlighted, or hide it when none is left.
      POST(Event::NewSelection, control("?IMAGELIST"));
    }
  } else if (field == control("?OPENIMAGE") || field == control("?IMAGEREGION")) {
    if (AttachmentRows.records() > 0 && AttachmentBrowse.UpdateViewRecord()) OpenAttachment(QuickWindow);
  } else if (field == control("?INSERT:3")) {
    if (readOnly()) return Level::Notify;
    // These globals carry the owner kind and receipt number for the new note, so they are set
    // before -1 lets the list go on. The cost-code lookup also uses JOBFIELD and sets it again
    // itself before its pick list opens.
    JOBFIELD = std::string(ReceiptOwnerKind);
    REPORTFILTER = std::to_string(ARRB.ReceiptNumber);
    return -1;
  } else if (field == control("?CHANGE:2") || field == control("?CHANGE:3") || field == control("?DELETE:3")) {
    return readOnly() ? Level::Notify : -1;
  } else {
    return -1;
  }
  return Level::Notify;
}

void UpdateARMiscRecptWindow::attachDroppedFiles(const std::string& dropId) {
  using namespace UpdateARMiscRecptAttachmentsInternal;
  std::vector<std::string> files = DroppedFiles(dropId);
  // Tested from left to right, so the read-only check runs only when there are files and the form
  // is not a view.
  if (files.empty() || Request == ViewRecord || readOnly()) return;
  std::string what = files.size() > 1 ? "these files" : "this file";
  if (MESSAGE("Would you like to attach " + what + "|to this receipt?", "Attach?", Icon::Question,
              Button::YES | Button::NO, Button::YES) != Button::YES) {
    return;
  }
  addAttachments(files);
}

// The dialog opens in the company's attachment folder when it has one.
void UpdateARMiscRecptWindow::attachChosenFiles() {
  using namespace UpdateARMiscRecptAttachmentsInternal;
  if (Request == ViewRecord) return;
  // The set-up record is read through the shared SYS buffer, so its contents are put aside and
  // restored. The folder must be copied out before the restore; a failed read leaves it empty.
  SYSTEMSRecord kept = SYS;
  CLEAR(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  std::string folder = ERRORCODE() == 0 ? CLIP(SYS.AttachmentFolder.view()) : std::string();
  SYS = kept;
  FileDialogRequest dialog;
  dialog.title = "Select one or more files to Attach";
  dialog.fileName = folder;
  dialog.mask = attachFilter;
  dialog.multiple = true;
  PDFFILENAME = "";
  addAttachments(FILEDIALOG(dialog));
}

// Shared end of dropping and choosing files; an empty list changes nothing.
void UpdateARMiscRecptWindow::addAttachments(const std::vector<std::string>& files) {
  if (files.empty()) return;
  ULONG customer = ARRB.CUSTOMERID;
  std::string name = CLIP(LOCALCUSTOMER.view());
  AttachFiles(files, ReceiptOwnerKind, ARRB.ReceiptNumber, [&](std::string_view path, std::string_view mode) {
    return ReceiptAttachmentCaption(path, mode, customer, name);
  });
  // The reload comes before the count so that the new rows are in it: if the list then holds 5
  // rows, row 5 is selected, and the posted event brings up its picture.
  AttachmentBrowse.Reset(true);
  Control& list = QuickWindow["?IMAGELIST"];
  list.selected = static_cast<int>(AttachmentRows.records());
  POST(Event::NewSelection, list.number());
  showDescriptions();
  Reset();
}

// The picture of the highlighted attachment, fitted into the picture area.
void UpdateARMiscRecptWindow::showAttachmentPicture() {
  Control& picture = QuickWindow["?IMAGE"];
  // Hidden before anything is read, so that an empty list or a failed read does not leave the
  // previous attachment's picture showing.
  picture.hidden = true;
  QuickWindow["?IMAGEREGION"].hidden = true;
  if (AttachmentBrowse.Choice() == 0 || !AttachmentBrowse.UpdateViewRecord()) return;
  picture.text = AttachmentPicture();
  picture.hidden = false;
  FitAttachmentPicture(QuickWindow, AttachmentBrowse.Choice() != 0);
}

}  // namespace kv
