// The lists of the billing form: the earlier invoices whose retention this
// retention billing bills (with the in-place edit of the share of one),
// the billing's commissions, attachments and notes, each read afresh when
// the form refreshes, and the buttons beside them.
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/UpdateARBill.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/KeptRecord.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/RetentionReconciliation.h"

namespace kv {

namespace UpdateARBillListsInternal {

// These numbers go to Run to choose the form that opens, so each must match the number Run knows
// that form by.
constexpr int CommissionForm = 6;
constexpr int AttachmentForm = 7;
constexpr int NoteForm = 8;
constexpr int boldWeight = 700;
constexpr int normalWeight = 400;
// Attachments and notes are found by this text together with the invoice ID, and it is handed on
// in JOBFIELD for new and printed notes. With a different text here, the lists would no longer
// find records stored under this one.
constexpr const char* ownerKind = "ARInvB";

// The 1-based row a list shows selected, 0 when none.
std::size_t selectedRow(const Control& list, std::size_t rows) {
  // The signed test comes first, so a zero or negative selection never reaches the cast. A
  // selection past the end also counts as none: 3 selected with 2 rows gives 0.
  return list.selected >= 1 && static_cast<std::size_t>(list.selected) <= rows ? static_cast<std::size_t>(list.selected)
                                                                                : 0;
}

}  // namespace UpdateARBillListsInternal

std::vector<FieldRef> BillCommissionRow::kvFields() {
  return {fieldRef(EmployeeInfo), fieldRef(COMMISSIONAMOUNT), fieldRef(InvoicePosted), fieldRef(COMMISSIONID),
          fieldRef(INVOICEID)};
}

std::vector<FieldRef> BillAttachmentRow::kvFields() {
  return {fieldRef(Caption), fieldRef(FileDate), fieldRef(Kind), fieldRef(RecordID)};
}

std::vector<FieldRef> BillNoteRow::kvFields() {
  return {fieldRef(TagStr), fieldRef(Date), fieldRef(Heading), fieldRef(Note), fieldRef(RecordID)};
}

// The controls hold pointers to the window's own row queues, so refilling a queue is enough and
// nothing has to be attached again.
void UpdateARBillWindow::setUpLists() {
  QuickWindow["?LIST"].queue = &RetentionRows;
  QuickWindow["?LIST:2"].queue = &CommissionRows;
  QuickWindow["?IMAGELIST"].queue = &AttachmentRows;
  QuickWindow["?LIST:3"].queue = &NoteRows;
  for (const char* banded : {"?LIST", "?LIST:2", "?IMAGELIST"}) {
    // Odd rows, starting with the first, take the band colour and even rows the defaults. The
    // colour is read from GLO on each call, not captured here.
    QuickWindow[banded].cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
  }
  // The retention rows must be filled before this runs, or no first row is selected.
  if (RetentionRows.Records() > 0) QuickWindow["?LIST"].selected = 1;
  Reset(true);
}

// The lists read afresh, the retention total, the tab captions.
void UpdateARBillWindow::Reset(bool force) {
  // During an accept-all pass nothing is read again, and the base class Reset is skipped too.
  if (inAcceptAllPass()) return;
  // The customer is read only when the buffer holds a different one. A billing without a customer
  // leaves the buffer as it stands.
  if (ARIB.CustomerID != 0 && !(ARC.CustomerID == ARIB.CustomerID)) {
    CLEAR(ARCUST);
    ARC.CustomerID = ARIB.CustomerID;
    // Clearing on failure also removes the ID just set, so the buffer does not pass for the
    // billing's customer and the next Reset tries again.
    if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) CLEAR(ARCUST);
  }
  TOTALRETENTIONTOBEBILLED = totalShares();
  fillCommissionRow();
  // This must follow fillCommissionRow, because the commission tab's weight depends on the rows
  // filled there.
  showTabCaptions();
  sortLists();
  FrameWindowManager::Reset(force);
}

// The billing's commissions not yet posted, with the employee's name, and
// their total.
void UpdateARBillWindow::fillCommissionRow() {
  using namespace UpdateARBillListsInternal;
  // The scan and the name lookup below overwrite the shared ARIC and PRE buffers, so both are kept
  // for the whole function.
  KeptRecord<ARINVCRecord> keep(ARIC);
  KeptRecord<PREMPRecord> keepEmployee(PRE);
  CommissionRows.Free();
  Decimal total;
  CLEAR(ARINVC);
  ARIC.INVOICEID = ARIB.InvoiceID;
  ScanResult scan = ScanMatching(ARIC.KEYINVOICEID, 1, [&] {
    // This return leaves only the callback, so the scan goes on. A posted commission enters
    // neither the list nor the total.
    if (ARIC.InvoicePosted != 0) return;
    CLEAR(PREMP);
    PRE.EmployeeID = ARIC.EmployeeID;
    // An employee who cannot be read still gets a row, with the number and no name: employee 17
    // shows as "(17) ".
    std::string name = ACCESS::PREMP.TryFetch(PRE.KEYEMPLOYEEID) == Level::Benign ? CLIP(PRE.FullName.view()) : "";
    CommissionRows.EmployeeInfo = "(" + std::to_string(ARIC.EmployeeID) + ") " + name;
    CommissionRows.COMMISSIONAMOUNT = ARIC.COMMISSIONAMOUNT;
    CommissionRows.InvoicePosted = ARIC.InvoicePosted;
    CommissionRows.COMMISSIONID = ARIC.COMMISSIONID;
    CommissionRows.INVOICEID = ARIC.INVOICEID;
    CommissionRows.Add();
    total += ARIC.COMMISSIONAMOUNT;
  });
  // If the scan fails, the earlier total stays, although the list already holds whatever rows were
  // read.
  if (!scan.failed()) TOTALCOMMISSION = total;
}

// Attachments and notes of the billing, and the tab captions in bold for
// what the billing has.
void UpdateARBillWindow::showTabCaptions() {
  using namespace UpdateARBillListsInternal;
  KeptRecord<IMAGESRecord> keepImage(IMG);
  KeptRecord<NOTESRecord> keepNote(NOTE);
  AttachmentRows.Free();
  CLEAR(IMAGES);
  IMG.Type = ownerKind;
  IMG.NUMERICID = ARIB.InvoiceID;
  ScanResult images = ScanMatching(IMG.KEYTYPENUMERICID, 2, [&] {
    AttachmentRows.Caption = IMG.CAPTION;
    AttachmentRows.FileDate = IMG.FILEDATE;
    AttachmentRows.Kind = IMG.IMAGETYPE;
    AttachmentRows.RecordID = IMG.RECORDID;
    AttachmentRows.Add();
  });
  (void)images;
  NoteRows.Free();
  CLEAR(NOTES);
  NOTE.Filename = ownerKind;
  // Notes keep their owner's ID as text, while attachments above match it as a number.
  NOTE.EntityID = std::to_string(ARIB.InvoiceID);
  ScanResult notes = ScanMatching(NOTE.KEYENTITYID, 2, [&] {
    // The star is worked out only while the list is filled, so a change of tags shows after the
    // next Reset.
    NoteRows.TagStr = IsTagged(TAGQUE2, NOTE.RECORDID) ? "*" : "";
    NoteRows.Date = NOTE.Date;
    NoteRows.Heading = NOTE.HEADING;
    // The row carries at most the first 255 characters. Editing reads the whole note again by its
    // RecordID.
    NoteRows.Note = NOTE.NOTE.view().substr(0, 255);
    NoteRows.RecordID = NOTE.RECORDID;
    NoteRows.Add();
  });
  (void)notes;
  HasAttachments = AttachmentRows.Records() > 0;
  auto weight = [](bool holds) { return holds ? boldWeight : normalWeight; };
  // Only unposted commissions are in these rows, so a billing whose commissions are all posted
  // keeps a normal caption.
  QuickWindow["?TAB3"].font.style = weight(CommissionRows.Records() > 0);
  QuickWindow["?TAB4"].font.style = weight(HasAttachments);
  QuickWindow["?TAB5"].font.style = weight(NoteRows.Records() > 0);
}

// ---- the buttons ----

int UpdateARBillWindow::takeListCommand(int field) {
  if (field == control("?CHANGERETENTION") || field == control("?LIST")) return changeRetentionPressed();
  if (field == control("?RETENTIONEDIT")) return retentionEdited();
  if (field == control("?INSERTCOMMISSION")) return commissionCommand(InsertRecord);
  if (field == control("?CHANGECOMMISSION")) return commissionCommand(ChangeRecord);
  if (field == control("?DELETECOMMISSION")) return commissionCommand(DeleteRecord);
  if (field == control("?INSERTNOTE")) return noteCommand(InsertRecord);
  if (field == control("?CHANGENOTE")) return noteCommand(ChangeRecord);
  if (field == control("?DELETENOTE")) return noteCommand(DeleteRecord);
  if (field == control("?CHANGEIMAGE")) return changeAttachmentPressed();
  if (field == control("?DASTAG")) return tagNotes(0);
  if (field == control("?DASTAGALL")) return tagNotes(1);
  if (field == control("?DASUNTAGALL")) return tagNotes(2);
  if (field == control("?PRINTNOTES")) return printNotesPressed();
  if (field == control("?LOOKUPTEXT")) return standardMemoPressed();
  // Tells the caller that the field is none of the controls handled here.
  return -1;
}

// The in-place edit of the selected row's retention to be billed: the cell
// takes the share, and its end gives the share back to the row.
int UpdateARBillWindow::changeRetentionPressed() {
  using namespace UpdateARBillListsInternal;
  if (viewOnly() || ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  std::size_t row = selectedRow(QuickWindow["?LIST"], RetentionRows.records());
  if (row == 0) return Level::Notify;
  // The cell edits a copy; the row keeps its old share until retentionEdited writes it back.
  RETENTIONEDIT = RetentionRows.row(row).RetentionToBePosted;
  Control& cell = QuickWindow["?RETENTIONEDIT"];
  cell.hidden = false;
  // The cell is placed 10 units down per row, so row 3 puts it 30 below the top of the list.
  cell.y = QuickWindow["?LIST"].y + static_cast<int>(row) * 10;
  DISPLAY(control("?RETENTIONEDIT"));
  SELECT(control("?RETENTIONEDIT"));
  return Level::Notify;
}

// A share larger in size than the invoice's unbilled retention is cut back
// to it.
int UpdateARBillWindow::retentionEdited() {
  using namespace UpdateARBillListsInternal;
  // Hidden before any check, so the cell goes away even when no row takes the value.
  QuickWindow["?RETENTIONEDIT"].hidden = true;
  std::size_t row = selectedRow(QuickWindow["?LIST"], RetentionRows.records());
  if (row == 0 || inAcceptAllPass()) return Level::Notify;
  // Get loads the selected row into the queue's buffer, one field is changed there, and Put writes
  // it back. Without the Get, the other fields would come from whichever row was loaded last.
  RetentionRows.Get(static_cast<long>(row));
  // With 300 unbilled, an entry of 500 becomes 300 and an entry of 200 stays.
  RetentionRows.RetentionToBePosted = CappedRetentionShare(RETENTIONEDIT, RetentionRows.UnbilledRetention);
  RetentionRows.Put();
  // Adds up the shares again, so the total to be billed follows the edit.
  Reset(true);
  SELECT(control("?LIST"));
  return Level::Notify;
}

int UpdateARBillWindow::commissionCommand(int request) {
  using namespace UpdateARBillListsInternal;
  if (viewOnly() || ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  std::size_t row = selectedRow(QuickWindow["?LIST:2"], CommissionRows.records());
  // Change and delete need the record itself, so it is read by ID from the file. If it can no
  // longer be read, no form opens.
  if (request != InsertRecord) {
    if (row == 0) return Level::Notify;
    CLEAR(ARINVC);
    ARIC.COMMISSIONID = CommissionRows.row(row).COMMISSIONID;
    if (ACCESS::ARINVC.TryFetch(ARIC.KEYCOMMISSIONID) != Level::Benign) return Level::Notify;
  }
  DECIMALVARIABLE = Decimal(0);
  Run(CommissionForm, request);
  Reset(true);
  return Level::Notify;
}

int UpdateARBillWindow::noteCommand(int request) {
  using namespace UpdateARBillListsInternal;
  if (viewOnly() || ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  // A new note has no record to read, so its owner is passed through JOBFIELD and REPORTFILTER
  // instead.
  if (request == InsertRecord) {
    JOBFIELD = ownerKind;
    REPORTFILTER = std::to_string(ARIB.InvoiceID);
  } else {
    std::size_t row = selectedRow(QuickWindow["?LIST:3"], NoteRows.records());
    if (row == 0) return Level::Notify;
    CLEAR(NOTES);
    NOTE.RECORDID = NoteRows.row(row).RecordID;
    if (ACCESS::NOTES.TryFetch(NOTE.KEYRECORDID) != Level::Benign) return Level::Notify;
  }
  Run(NoteForm, request);
  // REPORTFILTER is shared with other procedures, so the invoice ID must not linger in it.
  REPORTFILTER = "";
  Reset(true);
  return Level::Notify;
}

int UpdateARBillWindow::changeAttachmentPressed() {
  using namespace UpdateARBillListsInternal;
  if (viewOnly()) return Level::Notify;
  std::size_t row = selectedRow(QuickWindow["?IMAGELIST"], AttachmentRows.records());
  if (row == 0) return Level::Notify;
  CLEAR(IMAGES);
  IMG.RECORDID = AttachmentRows.row(row).RecordID;
  if (ACCESS::IMAGES.TryFetch(IMG.KEYRECORDID) != Level::Benign) return Level::Notify;
  Run(AttachmentForm, ChangeRecord);
  Reset(true);
  return Level::Notify;
}

// 0 tags the selected note, 1 tags every note, 2 untags every note.
int UpdateARBillWindow::tagNotes(int how) {
  using namespace UpdateARBillListsInternal;
  if (viewOnly()) return Level::Notify;
  if (how == 2) {
    // Empties the whole tag queue without walking the rows, so no selection is needed.
    TAGQUE2.Free();
  } else {
    std::size_t selected = selectedRow(QuickWindow["?LIST:3"], NoteRows.records());
    if (how == 0 && selected == 0) return Level::Notify;
    for (std::size_t r = 1; r <= NoteRows.records(); ++r) {
      // One note's tag turns over; "Tag all" tags every note.
      if (how == 1) Tag(TAGQUE2, NoteRows.row(r).RecordID);
      else if (r == selected) ToggleTag(TAGQUE2, NoteRows.row(r).RecordID);
    }
  }
  Reset(true);
  return Level::Notify;
}

int UpdateARBillWindow::printNotesPressed() {
  JOBFIELD = UpdateARBillListsInternal::ownerKind;
  REPORTFILTER = std::to_string(ARIB.InvoiceID);
  CallProcedure("LimitPrintNotes");
  REPORTFILTER = "";
  return Level::Notify;
}

// A standard text becomes the memo.
int UpdateARBillWindow::standardMemoPressed() {
  if (viewOnly()) return Level::Notify;
  REPORTFILTER = "ARInv";
  GLOBALREQUEST = SelectRecord;
  // Set to cancelled beforehand, so a completed response left from an earlier call is not taken
  // for a choice.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("BROWSETEXT");
  if (GLOBALRESPONSE == RequestCompleted) {
    // The chosen text is taken from the NOTE buffer, so nothing may read another note between the
    // call and this line. At most 250 characters are kept, and they replace the memo in the record
    // buffer without saving it here.
    ARIB.MEMO = NOTE.NOTE.view().substr(0, 250);
    DISPLAY(control("?ARIB:MEMO"));
  }
  REPORTFILTER = "";
  return Level::Notify;
}

}  // namespace kv
