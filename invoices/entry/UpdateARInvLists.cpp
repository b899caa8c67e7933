// The lists of the trade invoice form: its lines (or draw lines), sales
// commissions, attachments and notes, each limited to the invoice, and what
// the line lists sum when they are read.
#include "frame/CompanySetUp.h"
#include "invoices/entry/UpdateARInv.h"

#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/KeptRecord.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/TagQueue.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WholeComputation.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

namespace UpdateARInvListsInternal {

// Each list hands one of these numbers over as its AskProcedure; they must differ so that a
// request tells which form is wanted.
constexpr int LineForm = 10;
constexpr int CommissionForm = 11;
constexpr int AttachmentForm = 12;
constexpr int NoteForm = 13;
constexpr int DrawLineForm = 14;
constexpr int boldWeight = 700;
constexpr int normalWeight = 400;

std::string leftAligned(std::string_view text) { return TRIM(text); }

}  // namespace UpdateARInvListsInternal

// ---- rules ----

std::string InvoiceLineDescription(const ARDETBRecord& line, bool ticketDescriptions) {
  using namespace UpdateARInvListsInternal;
  // A text line shows the start of its own text and never gets the date, ticket or location in
  // front.
  if (line.TEXTFLAG) return CLIP(line.TEXT.view().substr(0, 100));
  std::string description = CLIP(line.Description.view().substr(0, 100));
  if (!ticketDescriptions) return description;
  std::string text;
  // With ticket descriptions on, the filled parts are joined by dashes: a date of March 15, 2024,
  // ticket 4711, location Yard and description Gravel give "03/15/24 - 4711 - Yard - Gravel". A
  // part that is empty leaves out its dash too.
  if (line.DATE != ::kv::DATE()) text = FORMAT(Value(line.DATE), "@d01") + " -";
  // When nothing stands before it, the joined text starts with a blank, which leftAligned removes.
  if (!line.TicketNumber.empty()) text = leftAligned(CLIP(text) + " " + CLIP(line.TicketNumber.view())) + " -";
  if (!line.JobLocation.empty()) text = leftAligned(CLIP(text) + " " + CLIP(line.JobLocation.view())) + " -";
  text = leftAligned(CLIP(text) + " " + description);
  // The parts in front can push the text past 100 characters, so the joined text is cut again and
  // the end of the description is what goes.
  return text.substr(0, 100);
}

std::optional<std::string> SubtotalLineText(std::string_view text, const Decimal& subtotal) {
  std::size_t at = text.find("Total: $");
  if (at == std::string_view::npos) return std::nullopt;
  // Seven of the marker's eight characters are kept, up to the blank; the picture supplies the
  // dollar sign. With a subtotal of 1250, "Phase 1 Total: $900.00" becomes "Phase 1 Total:
  // $1,250.00", and whatever followed the old marker is replaced.
  std::string kept(text.substr(0, at + 7));
  return kept + TRIM(FORMAT(Value(subtotal), "@n$-19.2b"));
}

std::vector<FieldRef> InvoiceLineRow::kvFields() {
  return {fieldRef(LineDescription), fieldRef(QUANTITY), fieldRef(UNITPRICE), fieldRef(AMOUNT),
          fieldRef(TaxFlag),         fieldRef(Description), fieldRef(TEXT),    fieldRef(TEXTFLAG),
          fieldRef(DETAILID),        fieldRef(INVOICEID),   fieldRef(SEQUENCENO)};
}

std::vector<FieldRef> InvoiceDrawLineRow::kvFields() {
  return {fieldRef(Description),     fieldRef(CONTRACTAMOUNT), fieldRef(CURRENTPERCENT), fieldRef(PRIORPERCENT),
          fieldRef(PERCENTCOMPLETE), fieldRef(TOTALAMOUNT),    fieldRef(TEXT),           fieldRef(TEXTFLAG),
          fieldRef(DETAILID),        fieldRef(INVOICEID),      fieldRef(SEQUENCENO)};
}

std::vector<FieldRef> InvoiceCommissionRow::kvFields() {
  return {fieldRef(EmployeeNumberName), fieldRef(COMMISSIONAMOUNT), fieldRef(InvoicePosted),
          fieldRef(EmployeeID),         fieldRef(RecordID),         fieldRef(INVOICEID)};
}

// ---- the lists ----

void UpdateARInvWindow::setUpLists() {
  using namespace UpdateARInvListsInternal;
  bool editable = Request != ViewRecord;
  // Off unless the set-up file holds "1". Every row that fillLineRow fills uses it, so it is read
  // before the lists are.
  TicketDescriptions = GETINI("Blenmar Korvane", "TicketLineDescriptions", "0", SetUpIniFile()) == "1";
  // Notes are filed under their owner's ID as text, so the number is turned into a string. It is a
  // member because the note list keeps a reference to it as its range and reset field.
  NoteOwner = std::to_string(ARIB.InvoiceID);

  LineBrowse.Init(control("?LINEITEMLIST"), LineRows, LineView, *this);
  LineBrowse.AddSortOrder(ARDB.KEYINVOICEID);
  // The range refers to the invoice's ID field itself, and the same field is the reset field, so
  // the list follows the invoice the form holds.
  LineBrowse.AddRange("ARDB:INVOICEID", fieldRef(ARIB.InvoiceID));
  LineBrowse.AddResetField(fieldRef(ARIB.InvoiceID));
  LineBrowse.AddField(fieldRef(ARDB.QUANTITY), fieldRef(LineRows.QUANTITY));
  LineBrowse.AddField(fieldRef(ARDB.UNITPRICE), fieldRef(LineRows.UNITPRICE));
  LineBrowse.AddField(fieldRef(ARDB.AMOUNT), fieldRef(LineRows.AMOUNT));
  LineBrowse.AddField(fieldRef(ARDB.Description), fieldRef(LineRows.Description));
  LineBrowse.AddField(fieldRef(ARDB.TEXT), fieldRef(LineRows.TEXT));
  LineBrowse.AddField(fieldRef(ARDB.TEXTFLAG), fieldRef(LineRows.TEXTFLAG));
  LineBrowse.AddField(fieldRef(ARDB.DETAILID), fieldRef(LineRows.DETAILID));
  LineBrowse.AddField(fieldRef(ARDB.INVOICEID), fieldRef(LineRows.INVOICEID));
  LineBrowse.AddField(fieldRef(ARDB.SEQUENCENO), fieldRef(LineRows.SEQUENCENO));
  // RowFilled works out the columns that are not plain file fields, the description and the tax
  // flag; Loaded sums the invoice.
  LineBrowse.RowFilled = [this] { fillLineRow(); };
  LineBrowse.Loaded = [this] { sumLines(); };
  LineBrowse.AskProcedure = LineForm;

  // The draw list reads the same file over the same range as the line list but through its own
  // view and with other columns; its sums also set the retention.
  DrawBrowse.Init(control("?LINEITEMLISTDRAW"), DrawRows, DrawView, *this);
  DrawBrowse.AddSortOrder(ARDB.KEYINVOICEID);
  DrawBrowse.AddRange("ARDB:INVOICEID", fieldRef(ARIB.InvoiceID));
  DrawBrowse.AddResetField(fieldRef(ARIB.InvoiceID));
  DrawBrowse.AddField(fieldRef(ARDB.Description), fieldRef(DrawRows.Description));
  DrawBrowse.AddField(fieldRef(ARDB.CONTRACTAMOUNT), fieldRef(DrawRows.CONTRACTAMOUNT));
  DrawBrowse.AddField(fieldRef(ARDB.CURRENTPERCENT), fieldRef(DrawRows.CURRENTPERCENT));
  DrawBrowse.AddField(fieldRef(ARDB.PRIORPERCENT), fieldRef(DrawRows.PRIORPERCENT));
  DrawBrowse.AddField(fieldRef(ARDB.PERCENTCOMPLETE), fieldRef(DrawRows.PERCENTCOMPLETE));
  DrawBrowse.AddField(fieldRef(ARDB.TOTALAMOUNT), fieldRef(DrawRows.TOTALAMOUNT));
  DrawBrowse.AddField(fieldRef(ARDB.TEXT), fieldRef(DrawRows.TEXT));
  DrawBrowse.AddField(fieldRef(ARDB.TEXTFLAG), fieldRef(DrawRows.TEXTFLAG));
  DrawBrowse.AddField(fieldRef(ARDB.DETAILID), fieldRef(DrawRows.DETAILID));
  DrawBrowse.AddField(fieldRef(ARDB.INVOICEID), fieldRef(DrawRows.INVOICEID));
  DrawBrowse.AddField(fieldRef(ARDB.SEQUENCENO), fieldRef(DrawRows.SEQUENCENO));
  DrawBrowse.Loaded = [this] { sumDrawLines(); };
  DrawBrowse.AskProcedure = DrawLineForm;

  CommissionView = std::make_unique<VIEWMANAGER>(ARINVC);
  CommissionBrowse.Init(control("?LIST"), CommissionRows, *CommissionView, *this);
  CommissionBrowse.AddSortOrder(ARIC.KEYINVOICEID);
  CommissionBrowse.AddRange("ARIC:INVOICEID", fieldRef(ARIB.InvoiceID));
  CommissionBrowse.AddResetField(fieldRef(ARIB.InvoiceID));
  // Posted commissions are hidden here, and totalCommissions leaves them out by the same test. The
  // two must agree, or the total would not match the rows.
  CommissionBrowse.SetFilter("(ARIC:InvoicePosted=0)");
  CommissionBrowse.AddField(fieldRef(ARIC.COMMISSIONAMOUNT), fieldRef(CommissionRows.COMMISSIONAMOUNT));
  CommissionBrowse.AddField(fieldRef(ARIC.InvoicePosted), fieldRef(CommissionRows.InvoicePosted));
  CommissionBrowse.AddField(fieldRef(ARIC.EmployeeID), fieldRef(CommissionRows.EmployeeID));
  CommissionBrowse.AddField(fieldRef(ARIC.COMMISSIONID), fieldRef(CommissionRows.RecordID));
  CommissionBrowse.AddField(fieldRef(ARIC.INVOICEID), fieldRef(CommissionRows.INVOICEID));
  CommissionBrowse.RowFilled = [this] { fillCommissionRow(); };
  CommissionBrowse.Loaded = [this] { totalCommissions(); };
  CommissionBrowse.AskProcedure = CommissionForm;

  AttachmentBrowse.Init(control("?IMAGELIST"), AttachmentRows, AttachmentView, *this);
  AttachmentBrowse.AddSortOrder(IMG.KEYTYPENUMERICID);
  // Attachments are keyed by kind of owner and number together, so both are needed to keep out
  // those of other records that have the same number.
  AttachmentBrowse.AddRange("IMG:Type", fieldRef(AttachmentOwnerKind));
  AttachmentBrowse.AddRange("IMG:NUMERICID", fieldRef(ARIB.InvoiceID));
  AttachmentBrowse.AddResetField(fieldRef(ARIB.InvoiceID));
  AttachmentBrowse.SetFilter("(IMG:Type='ARInvB')");
  AttachmentBrowse.InitSortHeader();
  AttachmentBrowse.AddField(fieldRef(IMG.CAPTION), fieldRef(AttachmentRows.Caption));
  AttachmentBrowse.AddField(fieldRef(IMG.FILEDATE), fieldRef(AttachmentRows.FileDate));
  AttachmentBrowse.AddField(fieldRef(IMG.IMAGETYPE), fieldRef(AttachmentRows.Kind));
  AttachmentBrowse.AddField(fieldRef(IMG.Type), fieldRef(AttachmentRows.Type));
  AttachmentBrowse.AddField(fieldRef(IMG.NUMERICID), fieldRef(AttachmentRows.NumericID));
  AttachmentBrowse.AddField(fieldRef(IMG.RECORDID), fieldRef(AttachmentRows.RecordID));
  AttachmentBrowse.AskProcedure = AttachmentForm;

  NoteBrowse.Init(control("?LIST:2"), NoteRows, NoteView, *this);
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
  // The star is looked up in the same tag queue that tagNote changes, so a row shows its new state
  // when it is filled again.
  NoteBrowse.RowFilled = [this] { NoteRows.TagStr = IsTagged(TAGQUE2, static_cast<LONG>(NOTE.RECORDID)) ? "*" : ""; };
  NoteBrowse.AskProcedure = NoteForm;

  // A view shows the lists without their buttons.
  if (!editable) return;
  LineBrowse.InsertControl = control("?INSERT:ARDETB");
  LineBrowse.ChangeControl = control("?CHANGE:ARDETB");
  LineBrowse.DeleteControl = control("?DELETE:ARDETB");
  DrawBrowse.InsertControl = control("?INSERT:ARDETB:DRAW");
  DrawBrowse.ChangeControl = control("?CHANGE:ARDETB:DRAW");
  DrawBrowse.DeleteControl = control("?DELETE:ARDETB:DRAW");
  CommissionBrowse.InsertControl = control("?INSERT");
  CommissionBrowse.ChangeControl = control("?CHANGE");
  CommissionBrowse.DeleteControl = control("?DELETE");
  // For attachments only the change button is connected here, with no insert or delete button.
  AttachmentBrowse.ChangeControl = control("?CHANGE:2");
  NoteBrowse.InsertControl = control("?INSERT:3");
  NoteBrowse.ChangeControl = control("?CHANGE:3");
  NoteBrowse.DeleteControl = control("?DELETE:3");
}

// The lists that grow with the invoice read a page at a time, once the
// window shows how many rows a page holds.
void UpdateARInvWindow::pageLists() {
  // A braced list in a loop needs one element type, so the lists of derived types are cast to the
  // common base; the attachment list already has that type.
  for (BROWSECLASS* list : {static_cast<BROWSECLASS*>(&LineBrowse), static_cast<BROWSECLASS*>(&DrawBrowse),
                            static_cast<BROWSECLASS*>(&CommissionBrowse), &AttachmentBrowse,
                            static_cast<BROWSECLASS*>(&NoteBrowse)}) {
    list->PageByKey();
  }
}

void UpdateARInvWindow::fillLineRow() {
  LineRows.LineDescription = InvoiceLineDescription(ARDB, TicketDescriptions);
  // Any mark other than zero shows as "T", but never on a text line.
  LineRows.TaxFlag = !ARDB.TEXTFLAG && ARDB.TAXABLE != 0 ? "T" : "";
}

// Every line of the invoice once: the subtotal and the taxable amount, the
// group subtotals of an automatically billed invoice, and the commissionable
// amount that followed the subtotal.
void UpdateARInvWindow::sumLines() {
  // Taken before the sums overwrite it, because followCommissionableAmount needs the old subtotal
  // to see whether the commissionable amount was tied to it.
  Decimal oldSubtotal = ARIB.PRETAXAMOUNT;
  if (!scanInvoiceLines()) return;
  WholeComputation sums;
  sums.keep(ARIB).keep(Amounts);
  if (!sums.run([&] {
        ARIB.PRETAXAMOUNT = LineSubtotal;
        Amounts.TAXABLE = LineTaxable;
      })) {
    // A refusal ends the method here, so the commissionable amount does not follow a subtotal that
    // was not accepted.
    tellAmountsRefusal(LinesRefusal, sums.refusal());
    return;
  }
  LinesRefusal.clear();
  followCommissionableAmount(oldSubtotal);
}

// A draw invoice's retention follows its subtotal at the retention rate.
void UpdateARInvWindow::sumDrawLines() {
  if (!scanInvoiceLines()) return;
  // The set-up is read first because the retention rule below depends on SYS.AIABillType.
  ReadCompanySetUp();
  WholeComputation sums;
  sums.keep(ARIB).keep(Amounts);
  if (!sums.run([&] {
        ARIB.PRETAXAMOUNT = LineSubtotal;
        Amounts.TAXABLE = LineTaxable;
        // The retention is only recalculated for a draw invoice of this bill type with a subtotal
        // and a rate; otherwise the amount already there stays. A subtotal of 10,000 at a rate of
        // 10 gives 1,000.
        if (ARIB.AIADRAW == 1 && SYS.AIABillType == 1 && LineSubtotal != Decimal(0) && ARIB.RETENTIONRATE != 0) {
          ARIB.RETENTION = PercentOfAmount(LineSubtotal, ARIB.RETENTIONRATE);
        }
      })) {
    tellAmountsRefusal(LinesRefusal, sums.refusal());
    return;
  }
  LinesRefusal.clear();
}

// Reads the invoice's lines in their order; false, storing no sum, when the
// reading failed.
bool UpdateARInvWindow::scanInvoiceLines() {
  using namespace UpdateARInvListsInternal;
  // Puts the form's own line back into ARDB on every way out, the failed read included.
  KeptRecord<ARDETBRecord> keep(ARDB);
  InvoiceLineSums sums;
  Decimal group;
  // A view writes nothing, not even the group subtotals.
  bool autoBilled = ARIB.AUTOBILLPOSITION != 0 && Request != ViewRecord;
  CLEAR(ARDETB);
  ARDB.INVOICEID = ARIB.InvoiceID;
  // With the rest of the record cleared, the key holds only the invoice ID, so the reading starts
  // at the invoice's first line.
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  for (NEXT(ARDETB); ERRORCODE() == 0 && ARDB.INVOICEID == ARIB.InvoiceID; NEXT(ARDETB)) {
    AddLineToSums(sums, ARDB, TaxableMarks::OneOrThree);
    if (!autoBilled) continue;
    if (!ARDB.TEXTFLAG) {
      // Lines add to the group until a text line with the total marker takes it. Lines of 100 and
      // 250, a total, a line of 40 and a second total give $350.00 and $40.00. Other text lines
      // leave the group running.
      AddLineToGroupSubtotal(group, ARDB);
      continue;
    }
    std::optional<std::string> text = SubtotalLineText(CLIP(ARDB.TEXT.view()), group);
    if (!text) continue;
    ARDB.TEXT = *text;
    if (ACCESS::ARDETB.TryUpdate() != Level::Benign) MESSAGE(ERROR() + " Saving ARDetB");
    // The next group starts at zero even when the write failed; the failure has been told and the
    // reading goes on.
    group = Decimal(0);
  }
  // Running out of records is the normal end for the last invoice in the file, and reaching
  // another invoice leaves no error. Any other code means the sums are incomplete.
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) return false;
  // Stored only after a complete reading, so a failed one leaves the last good sums, from which
  // pasteLines also starts.
  LineSubtotal = sums.subtotal;
  LineTaxable = sums.taxable;
  return true;
}

// A commissionable amount that was the subtotal follows it; the commissions
// may then be adjusted.
void UpdateARInvWindow::followCommissionableAmount(const Decimal& oldSubtotal) {
  // Nothing happens when the subtotal is unchanged or when the commissionable amount had been set
  // apart from it. If the subtotal goes from 500 to 650, an amount of 500 becomes 650 while one of
  // 300 stays.
  if (LineSubtotal == oldSubtotal || Decimal(ARIB.COMMISSIONABLEAMOUNT) != oldSubtotal) return;
  ARIB.COMMISSIONABLEAMOUNT = LineSubtotal;
  // Only an invoice with commissions has any to adjust.
  if (CommissionRows.records() > 0) adjustCommissions();
  DISPLAY(control("?ARIB:COMMISSIONABLEAMOUNT"));
}

void UpdateARInvWindow::fillCommissionRow() {
  using namespace UpdateARInvListsInternal;
  // The employee lookup runs for each row filled, so the PRE buffer is restored every time.
  KeptRecord<PREMPRecord> keep(PRE);
  CLEAR(PREMP);
  PRE.EmployeeID = ARIC.EmployeeID;
  std::string number = "(" + std::to_string(ARIC.EmployeeID) + ") ";
  bool found = ACCESS::PREMP.TryFetch(PRE.KEYEMPLOYEEID) == Level::Benign;
  // A commission whose employee is not on file keeps its row and shows, for example, "(57) Not
  // Found".
  CommissionRows.EmployeeNumberName = number + (found ? CLIP(PRE.FullName.view()) : std::string("Not Found"));
}

// The total of the invoice's unposted commissions, whatever page the list shows.
void UpdateARInvWindow::totalCommissions() {
  using namespace UpdateARInvListsInternal;
  // The total is read from the file and not from the list's rows, which hold only a page; ARIC is
  // put back afterwards.
  KeptRecord<ARINVCRecord> keep(ARIC);
  Decimal total;
  CLEAR(ARINVC);
  ARIC.INVOICEID = ARIB.InvoiceID;
  SET(ARIC.KEYINVOICEID, ARIC.KEYINVOICEID);
  for (NEXT(ARINVC); ERRORCODE() == 0 && ARIC.INVOICEID == ARIB.InvoiceID; NEXT(ARINVC)) {
    if (ARIC.InvoicePosted == 0) total += Decimal(ARIC.COMMISSIONAMOUNT);
  }
  TOTALCOMMISSIONS = total;
}

// The tabs that hold something show their captions bold.
void UpdateARInvWindow::showTabCaptions() {
  using namespace UpdateARInvListsInternal;
  auto weight = [](bool holds) { return holds ? boldWeight : normalWeight; };
  // The captions depend on the rows the lists hold at this moment, so this belongs after they have
  // been read.
  HasAttachments = AttachmentRows.records() > 0;
  // Lines and draw lines share this tab, so either list having rows is enough.
  QuickWindow["?TAB1"].font.style = weight(LineRows.records() > 0 || DrawRows.records() > 0);
  QuickWindow["?TAB2"].font.style = weight(Decimal(ARIB.RETENTION) != Decimal(0) || Decimal(ARIB.DISCOUNT) != Decimal(0));
  QuickWindow["?TAB4"].font.style = weight(CommissionRows.records() > 0);
  QuickWindow["?TAB5"].font.style = weight(HasAttachments);
  QuickWindow["?TAB6"].font.style = weight(NoteRows.records() > 0);
}

void UpdateARInvWindow::tagNote() {
  Update();
  // The note's record must be in the NOTE buffer before its ID is tagged; without a selected row
  // no tag is changed.
  if (NoteBrowse.Choice() == 0 || !NoteBrowse.UpdateViewRecord()) return;
  ToggleTag(TAGQUE2, static_cast<LONG>(NOTE.RECORDID));
  afterNoteTags();
}

}  // namespace kv
