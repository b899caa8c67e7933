// BrowseARRecpt: "Receipts Entry", the receipts list.
//
// The receipt batches stand beside the unposted receipts of the highlighted
// batch. Opening the list repairs what earlier work may have left behind
// (ReceiptStartUpRepair.h). The forms open by number: 1 the receipt form of
// the chosen kind, 2 the batch form; they find the list's values through
// CurrentReceiptList.
#include <algorithm>
#include <string>

#include "cards/MaskStoredCardNumbers.h"
#include "frame/BatchTags.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/data/TallyMatching.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/LBFMT.h"
#include "receipts/entry/ReceiptCardPayment.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/BrowseARRecptWindow.h"
#include "receipts/entry/DeleteReceipt.h"
#include "receipts/entry/ReceiptInvoiceColumn.h"
#include "receipts/entry/ReceiptStartUpRepair.h"

namespace kv {

namespace BrowseARRecptInternal {

constexpr int CtrlAltR = KeyCode::Ctrl + KeyCode::Alt + 'R';
constexpr int AltI = KeyCode::Alt + 'I';

// The installation setting, in the set-up INI, that shows "Export Posted
// Receipts"; the button is hidden unless it is "1".
constexpr const char* setUpSection = "Blenmar Korvane";
constexpr const char* exportSetting = "PostedReceiptExportEnabled";

// Only the exact text "1" shows the button: a missing setting falls back to "0", and a value such
// as "yes" leaves it hidden too.
bool exportsPostedReceipts() { return GETINI(setUpSection, exportSetting, "0", SetUpIniFile()) == "1"; }

constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;

// The receipt's links to invoices, for its invoice column.
std::vector<std::string> linkedInvoiceNumbers(ULONG receipt) {
  // Works in two passes: the links of the receipt are walked first and only their invoice IDs
  // kept, then each invoice is read by its ID. Both record buffers are put back at the end,
  // because this runs while the list is filling its rows.
  std::vector<std::string> numbers;
  ARINVREBRecord keptLink = ARIRB;
  ARINVRecord keptInvoice = ARI;
  CLEAR(ARINVREB);
  ARIRB.ReceiptNumber = receipt;
  SET(ARIRB.KEYRECEIPTNUMBER, ARIRB.KEYRECEIPTNUMBER);
  std::vector<ULONG> invoices;
  // The key keeps a receipt's links together, so the walk ends at the first link of another
  // receipt or at the end of the file.
  for (NEXT(ARINVREB); ERRORCODE() == 0 && ARIRB.ReceiptNumber == receipt; NEXT(ARINVREB)) {
    invoices.push_back(ARIRB.InvoiceID);
  }
  for (ULONG id : invoices) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    // A link whose invoice cannot be read still adds an entry, an empty one, so the result has as
    // many entries as the receipt has links.
    numbers.push_back(ERRORCODE() == 0 ? CLIP(ARI.InvoiceNo.view()) : std::string());
  }
  ARIRB = keptLink;
  ARI = keptInvoice;
  return numbers;
}

// Gives an empty name when the customer cannot be read, and leaves the ARCUST buffer as it found
// it.
std::string customerName(ULONG customer) {
  ARCUSTRecord kept = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  std::string name = ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
  ARC = kept;
  return name;
}

}  // namespace BrowseARRecptInternal

// The order counts: ReceiptBatchBrowse::ROWCOLORS reads HoldsReceipts by its position, index 4, so
// a field put in before it would change what makes a row bold.
std::vector<FieldRef> ReceiptBatchRow::kvFields() {
  return {fieldRef(TagStr), fieldRef(BATCHID), fieldRef(Description), fieldRef(UserID), fieldRef(HoldsReceipts)};
}

std::vector<FieldRef> ReceiptRow::kvFields() {
  return {fieldRef(ReceiptNumber), fieldRef(CUSTOMERID), fieldRef(PayerName),  fieldRef(BrowseInvNo),
          fieldRef(RECEIPTDATE),   fieldRef(CHECKNUMBER), fieldRef(DepositRef), fieldRef(GLACCOUNT),
          fieldRef(AMOUNT)};
}

// The batch's own user is never shut out, and a batch with SECURE 0 shuts out nobody. Trailing
// blanks are cut from both names first, since the stored one is a fixed-length field.
bool ReceiptBatchSecuredAgainst(const ARBATCHRRecord& batch, std::string_view user) {
  return batch.SECURE != 0 && CLIP(batch.UserID.view()) != CLIP(user);
}

// ---- the lists ----

int ReceiptBatchBrowse::VALIDATERECORD() {
  if (tagMode_ == 0) return RecordOK;
  // Mode 1 keeps the tagged batches and any other mode but 0 the untagged ones. In mode 2, for
  // instance, a tagged batch compares false with true and is filtered out, while an untagged one
  // compares false with false and stays.
  return (tagMode_ == 1) == BatchTagged(ARBR.BATCHID) ? RecordOK : RecordFiltered;
}

// Adds the two columns that are not fields of the batch record, the tag star and the mark for a
// batch with receipts. One read by the batch key answers the second, however many receipts the
// batch has.
void ReceiptBatchBrowse::SETQUEUERECORD() {
  BROWSECLASS::SETQUEUERECORD();
  rows_.TagStr = BatchTagged(ARBR.BATCHID) ? "*" : "";
  ARRCPTBRecord kept = ARRB;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = ARBR.BATCHID;
  SET(ARRB.KEYBATCHID, ARRB.KEYBATCHID);
  NEXT(ARRCPTB);
  // The batch must be compared as well as the error code: for an empty batch 7 the read may
  // succeed and bring the first receipt of batch 8.
  rows_.HoldsReceipts = ERRORCODE() == 0 && ARRB.BATCHID == ARBR.BATCHID ? 1 : 0;
  ARRB = kept;
}

CellColors ReceiptBatchBrowse::ROWCOLORS(int row, int column) const {
  CellColors colors = BROWSECLASS::ROWCOLORS(row, column);
  // Rows count from 1. Only columns 2 and 3 get a weight of their own; the others, and rows
  // outside the list, keep the colours of the base class.
  if (row < 1 || row > Records() || column < 2 || column > 3) return colors;
  colors.weight = RowValues(row)[4].toInt64() != 0 ? BrowseARRecptInternal::BoldWeight
                                                   : BrowseARRecptInternal::RegularWeight;
  return colors;
}

// Ties the list to the batch variable of the window, not to a fixed number: the range limits the
// rows to that batch, and the reset field lets a plain Reset notice that the variable has changed.
// The payer and invoice columns have no AddField here because SETQUEUERECORD works them out.
void ReceiptBrowse::SetUp(int list, VIEWMANAGER& view, WINDOWMANAGER& manager, USHORT& batch) {
  Init(list, rows_, view, manager);
  AddSortOrder(ARRCPTBRecord::KEYBATCHID);
  locator_.Init(fieldRef(ARRB.ReceiptNumber));
  AddLocator(locator_);
  AddRange("ARRB:BATCHID", fieldRef(batch));
  AddResetField(fieldRef(batch));
  AddField(fieldRef(ARRB.ReceiptNumber), fieldRef(rows_.ReceiptNumber));
  AddField(fieldRef(ARRB.CUSTOMERID), fieldRef(rows_.CUSTOMERID));
  AddField(fieldRef(ARRB.RECEIPTDATE), fieldRef(rows_.RECEIPTDATE));
  AddField(fieldRef(ARRB.CHECKNUMBER), fieldRef(rows_.CHECKNUMBER));
  AddField(fieldRef(ARRB.DepositRef), fieldRef(rows_.DepositRef));
  AddField(fieldRef(ARRB.GLACCOUNT), fieldRef(rows_.GLACCOUNT));
  AddField(fieldRef(ARRB.AMOUNT), fieldRef(rows_.AMOUNT));
  // A click on a heading sorts the receipts by that column; the third click
  // on it goes back to receipt-number order within the batch.
  InitSortHeader();
}

void ReceiptBrowse::SETQUEUERECORD() {
  using namespace BrowseARRecptInternal;
  BROWSECLASS::SETQUEUERECORD();
  // The receipt is copied before the lookups and put back after them, so the ARRB buffer still
  // holds the row's own receipt when the list goes on.
  ARRCPTBRecord receipt = ARRB;
  // A receipt with customer 0 has no ARCUST record to look up, so its MiscSource text stands as
  // the payer.
  rows_.PayerName = receipt.CUSTOMERID ? customerName(receipt.CUSTOMERID) : CLIP(receipt.MiscSource.view());
  rows_.BrowseInvNo = ReceiptInvoiceColumn(linkedInvoiceNumbers(receipt.ReceiptNumber));
  ARRB = receipt;
}

CellColors ReceiptBrowse::ROWCOLORS(int row, int column) const {
  CellColors colors = BROWSECLASS::ROWCOLORS(row, column);
  // Only the text colour of a chosen row changes; the background stays as the base class gave it.
  if (chosen(row, 0)) colors.foreground = SelectedText;
  return colors;
}

// ---- the window ----

BrowseARRecptWindow::BrowseARRecptWindow(Window& window)
    : BatchListWindow(window,
                      {.procedure = "BrowseARRecpt",
                       .batchForm = BatchForm,
                       .batchList = "?BROWSE:4",
                       .entryList = "?BROWSE:1",
                       .entryCount = "LOC:RECEIPTCOUNTDISPLAY",
                       .entryTotal = "LOC:RECEIPTTOTAL",
                       .insertEntry = "?INSERTRECEIPT",
                       .changeEntry = "?CHANGERECEIPT",
                       .deleteEntry = "?DELETERECEIPT",
                       .resetColumns = "?RESETLIST",
                       .proof = "?PROOFLISTBUTTON",
                       .post = "?POSTBUTTON",
                       .sendToFile = "Receipt Batch",
                       .moveSelectedText = "Move Selected\tDrag+Drop",
                       .copySelectedText = "Copy Selected\tDrag+Ctrl+Drop",
                       .sendToOnlyWithEntries = true,
                       .files = {&RELATE::ARBATCHR, &RELATE::ARRCPTB, &RELATE::ARRCPT, &RELATE::ARINVREB,
                                 &RELATE::ARINV, &RELATE::ARCUST, &RELATE::ARRETREC, &RELATE::NETUSER,
                                 &RELATE::USERFILE, &RELATE::NOTES, &RELATE::IMAGES, &RELATE::SYSTEMS,
                                 &RELATE::LBFMT}},
                      Batches, Receipts, ARBATCHR) {}

// Both names lead to the same variable, so the bar and the percentage beside it move together when
// repairByHand sets it.
void BrowseARRecptWindow::bindOwnNames() {
  Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
  Names.bindVariable("LOC:PROGRESSPERCENT", PercentComplete);
}

// The card numbers are masked only in files that opened.
bool BrowseARRecptWindow::openFiles() {
  if (!BatchListWindow::openFiles()) return false;
  MaskStoredCardNumbers();
  return true;
}

// Prepares both lists before anything is read. The tag and the receipts mark of a batch row are
// missing here because SETQUEUERECORD fills them. AskProcedure is the number Run later receives
// and turns into the name of a form.
void BrowseARRecptWindow::setUpLists() {
  Batches.Init(QuickWindow.number("?BROWSE:4"), BatchRows, BatchView, *this);
  Batches.AddSortOrder(ARBATCHRRecord::KEYBATCHID);
  Batches.AddField(fieldRef(ARBR.BATCHID), fieldRef(BatchRows.BATCHID));
  Batches.AddField(fieldRef(ARBR.Description), fieldRef(BatchRows.Description));
  Batches.AddField(fieldRef(ARBR.UserID), fieldRef(BatchRows.UserID));
  Batches.AskProcedure = BatchForm;

  // ShownBatch goes in by reference: batchHighlighted changes it, and the receipts list follows
  // without being set up again.
  Receipts.SetUp(QuickWindow.number("?BROWSE:1"), ReceiptView, *this, ShownBatch);
  Receipts.AskProcedure = ReceiptForm;
}

// The numbers found here are what the button, key and progress code below compares and indexes
// with, so this has to run before alertOwnKeys and showOwnControls.
void BrowseARRecptWindow::findOwnControls() {
  receiptGroup = control("?RECEIPTGROUP");
  lienButton = control("?LIENRELEASE");
  reconcileButton = control("?RECONCILE");
  unreconcileButton = control("?UNRECONCILE");
  exportPostedButton = control("?EXPORT");
  depositButton = control("?PRINTDEPOSIT");
  progressPrompt = control("?PROGRESSPROMPT");
  progressBar = control("?PERCENTCOMPLETE");
  progressPercent = control("?LOC:PROGRESSPERCENT");
}

void BrowseARRecptWindow::alertOwnKeys() {
  // This must be the same key that takeOwnWindowKey tests for, or the repair by hand cannot be
  // reached.
  window->alert(BrowseARRecptInternal::CtrlAltR);
  (*window)[depositButton].alerts.insert(KeyCode::MouseRight);
}

void BrowseARRecptWindow::showOwnControls() {
  (*window)[exportPostedButton].hidden = !BrowseARRecptInternal::exportsPostedReceipts();
}

// The start-up repairs run before the lists are first read, so that they
// show what the repairs left.
void BrowseARRecptWindow::repairOnOpen() {
  RemoveDuplicateRetentionRows();
  RepairInvoiceMarks();
  readCompanyRecord();
  // Each opening of the list starts with no default deposit reference and with today's date for
  // receipts, whatever was used the last time.
  Shared.DefaultDepositRef.clear();
  Shared.DefaultReceiptDate = TODAY();
}

void BrowseARRecptWindow::refreshWindow() {
  // The batch number is noted first because reading the batches again may move the highlight. Zero
  // means no batch was highlighted, and then there is none to go back to.
  USHORT batch = Highlighted.BATCHID;
  refreshBatches();
  if (batch) showBatch(batch);
  batchHighlighted();
  // batchHighlighted asks only for an unforced Reset, which may leave the rows alone when the
  // batch is still the same; the FETCH brings in receipts added, changed or removed within it.
  Receipts.FETCH();
}

// The ARBR buffer is overwritten either way: after a failed read it no longer holds the batch that
// was there before.
bool BrowseARRecptWindow::readBatch(USHORT batchID) {
  CLEAR(ARBATCHR);
  ARBR.BATCHID = batchID;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  return ERRORCODE() == 0;
}

void BrowseARRecptWindow::clearBatchBuffer() { CLEAR(ARBATCHR); }

USHORT BrowseARRecptWindow::bufferedBatchID() const { return ARBR.BATCHID; }

// The batch form refuses the ID of another listed batch.
void BrowseARRecptWindow::beforeBatchChange(USHORT batchID) {
  // The batch's own ID is taken out so that the form accepts it unchanged. With batches 3, 5 and 8
  // listed and 5 being changed, the form refuses 3 and 8.
  Shared.OtherBatchList = listedBatchIDs();
  std::erase(Shared.OtherBatchList, batchID);
}

ULONG BrowseARRecptWindow::bufferedEntryID() const { return ARRB.ReceiptNumber; }

// Carries the highlight over to the receipts. The record is copied to Highlighted because the ARBR
// buffer is shared and later reads replace it, while adding, changing and deleting receipts still
// need the batch's ID and security.
void BrowseARRecptWindow::batchHighlighted() {
  // Clearing first makes a list without batches yield batch 0, which addEntry refuses and
  // tallyShownEntries counts as empty.
  CLEAR(ARBATCHR);
  if (Batches.Records() > 0) Batches.UpdateViewRecord();
  Highlighted = ARBR;
  // The comparison has to come before ShownBatch is overwritten, and ShownBatch has to be set
  // before the Reset that reads by it. The locator is cleared only on a real change, so a refresh
  // of the same batch keeps what was typed.
  if (ShownBatch != Highlighted.BATCHID) Receipts.ResetLocator();
  ShownBatch = Highlighted.BATCHID;
  Receipts.Reset(false);
  showBatchSecurity();
}

// A list without batches shows no receipts, whatever a receipt of batch 0
// may hold.
std::optional<MatchingTally> BrowseARRecptWindow::tallyShownEntries() {
  // The tally reads through the shared ARRB buffer, so the receipt there is saved and put back.
  ARRCPTBRecord kept = ARRB;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = ShownBatch;
  std::optional<MatchingTally> tally = TallyMatching(ARRB.KEYBATCHID, 1, &ARRB.AMOUNT);
  ARRB = kept;
  // A failed tally stays empty, so the caller can tell it from a count of zero; only a successful
  // one is replaced for batch 0.
  if (tally && ShownBatch == 0) tally = MatchingTally{};
  return tally;
}

// Opens the form for a number: the batch form for BatchForm, otherwise the miscellaneous receipt
// form when the kind is "M" and the customer receipt form for every other kind. Callers must
// therefore set ReceiptKindChoice before asking for a receipt.
int BrowseARRecptWindow::Run(int number, int request) {
  const char* form = number == BatchForm ? "UpdateARBatchR"
                     : Shared.ReceiptKindChoice == "M" ? "UpdateARMiscRecpt"
                                                       : "UpdateARRecpt";
  if (number == ReceiptForm && Shared.ReceiptKindChoice != "M" && Request == ViewRecord) return RequestCancelled;
  GLOBALREQUEST = static_cast<BYTE>(request);
  // Set beforehand, so that a form that leaves without giving an answer counts as cancelled.
  GLOBALRESPONSE = RequestCancelled;
  // While this object lives, the form can reach the list's shared values; it must be in place
  // before the call and lasts until Run returns.
  ReceiptListScope scope(Shared);
  CallProcedure(form);
  return GLOBALRESPONSE;
}

// The batch a form had in use is free again once the form is back.
int BrowseARRecptWindow::TAKEEVENT() {
  releaseInUse();
  return BatchListWindow::TAKEEVENT();
}

void BrowseARRecptWindow::postedInBackground() {
  POSTTYPE = 0;
  refreshWindow();
}

bool BrowseARRecptWindow::takeOwnWindowKey(int key) {
  if (key != BrowseARRecptInternal::CtrlAltR) return false;
  repairByHand();
  return true;
}

bool BrowseARRecptWindow::printsWithPopup(int field) const { return field == printButton || field == depositButton; }

// Each button is compared before refusedReadOnly is asked, so the read-only check is made only for
// the button pressed. When it refuses, no branch is taken and the result is false.
bool BrowseARRecptWindow::takeOwnButton(int field) {
  if (field == depositButton) printDepositTickets();
  else if (field == lienButton) lienRelease();
  else if (field == reconcileButton && !refusedReadOnly()) openPostedReceipts("ReconcileBrowse");
  else if (field == unreconcileButton && !refusedReadOnly()) openPostedReceipts("Unreconcile");
  else if (field == exportPostedButton) openPostedReceipts("ExportPostedReceipts");
  else return false;
  return true;
}

// The work on posted receipts may change what the batches and receipts
// show, so both lists are read again when it is done.
void BrowseARRecptWindow::openPostedReceipts(const char* procedure) {
  CallProcedure(procedure);
  refreshWindow();
}

// The video goes to its player; the focus then moves on, off the button.
void BrowseARRecptWindow::playTraining() {
  PLAYTRAINING("ARRecEnt");
  PRESSKEY(KeyCode::Tab);
}

// The row count is tested first, since an empty list has no row to load. After true, ARRB holds
// the highlighted receipt, and the change, delete and print routines read it from there.
bool BrowseARRecptWindow::highlightedReceipt() { return Receipts.Records() > 0 && Receipts.UpdateViewRecord(); }

// ---- batches ----

// "&Receipts" empties the batch, "&Batch" removes it as well; either in
// one transaction, so that a failure leaves every receipt in place.
void BrowseARRecptWindow::deleteBatch() {
  if (refusedReadOnly() || Batches.Records() == 0 || !Batches.UpdateViewRecord()) return;
  // A copy is kept because the checks and the deletion below may use the shared buffer, while the
  // batch number is needed until the end.
  ARBATCHRRecord batch = ARBR;
  if (ReceiptBatchSecuredAgainst(batch, UserID.view())) {
    MESSAGE("This batch can only be deleted by user " + CLIP(batch.UserID.view()) + ".", "Unable to Delete Batch",
            Icon::Asterisk);
    return;
  }
  // Card payments are reversed one receipt at a time, each asked for.
  if (BatchHasCardPayments(batch.BATCHID)) {
    MESSAGE("A credit card payment has been processed for one or more|receipts in this batch. Please delete credit "
            "card receipts|individually before attempting to delete the batch.",
            "Unable to Delete Batch", Icon::Asterisk);
    return;
  }
  int choice = MESSAGE(
      "This will delete any unposted receipts in the highlighted Receipt|Batch.  If you desire, it can also delete "
      "the batch itself.||Do you wish to delete just the receipts, or both the receipts |and the batch?",
      "Confirm Receipt Batch Delete", Icon::Question, "&Receipts|&Batch|&Cancel");
  // The answer is the position of the button: 1 for the receipts, 2 for the batch as well. Cancel,
  // or anything else, leaves without deleting.
  if (choice != 1 && choice != 2) return;
  std::string failure;
  if (!DeleteReceiptBatch(batch.BATCHID, choice == 2, failure)) {
    MESSAGE(failure + "|Nothing was deleted.", "Batch Not Deleted", Icon::Hand);
    return;
  }
  refreshBatches();
  // After choice 1 the batch still exists and is highlighted again; after choice 2 it is gone, and
  // the highlight stays where the refreshed list put it.
  if (choice == 1) showBatch(batch.BATCHID);
  batchHighlighted();
}

// ---- receipts ----

void BrowseARRecptWindow::rebuildDepositRefs() {
  Shared.ReceiptFromReconcile = 0;
  Shared.DepositRefQueue.clear();
  // changeEntry loads the highlighted receipt before calling this and reads its kind afterwards,
  // so the buffer must come back unchanged.
  ARRCPTBRecord kept = ARRB;
  SET(ARRCPTB);
  for (NEXT(ARRCPTB); ERRORCODE() == 0; NEXT(ARRCPTB)) {
    std::pair<std::string, std::string> pair{CLIP(ARRB.DepositRef.view()), CLIP(ARRB.GLACCOUNT.view())};
    if (std::find(Shared.DepositRefQueue.begin(), Shared.DepositRefQueue.end(), pair) ==
        Shared.DepositRefQueue.end()) {
      Shared.DepositRefQueue.push_back(pair);
    }
  }
  ARRB = kept;
}

// Refuses in turn a read-only user, a missing batch, a batch secured by another user and one in
// use; then the kind is chosen and its form opened. Nothing is written before these checks have
// passed.
void BrowseARRecptWindow::addEntry() {
  if (refusedReadOnly()) return;
  if (Highlighted.BATCHID == 0) {
    MESSAGE("You cannot enter receipts unless a valid batch is created and highlighted.", "Missing Invoice Batch",
            Icon::Exclamation);
    return;
  }
  if (ReceiptBatchSecuredAgainst(Highlighted, UserID.view())) return;
  if (!askInUse() || !markInUse()) return;
  CLEAR(ARRCPTB);
  // A receipt stored under number 0 is removed, and finding none is no error. This comes before
  // rebuildDepositRefs, which reads the whole file and would otherwise list that receipt's deposit
  // reference.
  ARRB.ReceiptNumber = 0;
  GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
  if (ERRORCODE() == 0) DELETE(ARRCPTB);
  rebuildDepositRefs();
  // Emptied first, so that a kind left from an earlier receipt is not taken for an answer when the
  // choice is closed without one.
  Shared.ReceiptKindChoice.clear();
  ReceiptListScope scope(Shared);
  CallProcedure("SelectRecType");
  if (Shared.ReceiptKindChoice.empty()) return;
  // The form gets its batch through the record buffer, so the buffer is cleared and given the
  // batch after the kind was chosen, just before the form opens.
  CLEAR(ARRCPTB);
  ARRB.BATCHID = Highlighted.BATCHID;
  Run(ReceiptForm, InsertRecord);
  Receipts.FETCH();
}

// Opening a receipt for a change writes the invoices it applies to: a
// read-only user only views it.
void BrowseARRecptWindow::changeEntry() {
  if (!highlightedReceipt()) return;
  if (ReceiptBatchSecuredAgainst(Highlighted, UserID.view())) return;
  rebuildDepositRefs();
  // The kind follows from the receipt itself here, with no question asked; Run opens the
  // miscellaneous form for "M" and the customer form for "I".
  Shared.ReceiptKindChoice = ARRB.MISCRECEIPT == 1 ? "M" : "I";
  // Viewing takes no in-use mark and needs no new reading of the list, so this path ends before
  // both.
  if (ARREADONLY) {
    Run(ReceiptForm, ViewRecord);
    return;
  }
  if (!askInUse() || !markInUse()) return;
  Run(ReceiptForm, ChangeRecord);
  Receipts.FETCH();
}

void BrowseARRecptWindow::deleteEntry() {
  if (refusedReadOnly() || !highlightedReceipt()) return;
  // The number is taken at once, because the questions and the card check that follow may change
  // what the ARRB buffer holds.
  ULONG receipt = ARRB.ReceiptNumber;
  if (ReceiptBatchSecuredAgainst(Highlighted, UserID.view())) return;
  if (!askInUse()) return;
  if (MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
              "&Yes|&No") != 1) {
    return;
  }
  // The check reports a failed read separately from its answer. Without this, an unreadable
  // authorisation file would look like a receipt without a card payment, and the warning about the
  // reversal would be skipped.
  bool readable = true;
  const bool paidByCard = ReceiptHasCardPayment(receipt, readable);
  if (!readable) {
    MESSAGE(ERROR() + " Getting CSAuthB|The receipt was not deleted.", "Receipt Not Deleted", Icon::Hand);
    return;
  }
  if (paidByCard && MESSAGE("A card transaction has already been authorized|for this receipt. If you delete the "
                            "receipt, the |transaction will be reversed.||Are you sure you want to delete this "
                            "receipt?",
                            "Confirm Delete", Icon::Question, "&Yes|&No") != 1) {
    return;
  }
  std::string failure;
  if (!DeleteReceipt(receipt, failure)) {
    MESSAGE(failure + "|The receipt was not deleted.", "Receipt Not Deleted", Icon::Hand);
    return;
  }
  refreshWindow();
}

// Ctrl+Alt+R: the repair of the in-process marks, with its progress shown.
void BrowseARRecptWindow::repairByHand() {
  if (refusedReadOnly()) return;
  if (MESSAGE("This process will open all appropriate invoices for|entry of receipts.  Do you wish to proceed?",
              "Proceed with Process?", Icon::Question, Button::YES | Button::NO, Button::YES) != Button::YES) {
    return;
  }
  // The total is every invoice in the file, taken once before the repair starts, and serves only
  // to scale the progress.
  long invoices = RECORDS(ARINV);
  long seen = 0;
  PercentComplete = 0;
  for (int c : {progressPrompt, progressBar, progressPercent}) (*window)[c].hidden = false;
  RepairInvoiceMarks([&] {
    ++seen;
    // Whole-number division: step 50 of 200 shows 25, and step 1 of 3 shows 33. With no invoices
    // on file it shows 100 instead of dividing by zero.
    PercentComplete = invoices > 0 ? static_cast<LONG>(seen * 100 / invoices) : 100;
    // The window's events are not handled while the repair runs, so the bar is redrawn from here.
    DISPLAY(progressBar);
  });
  MESSAGE("The program has ensured that all open invoices that show on the AR Aging Report|and are not already in "
          "process of being reconciled by an unposted receipt, are|now available for reconciliation.",
          "Process Complete");
  for (int c : {progressPrompt, progressBar, progressPercent}) (*window)[c].hidden = true;
}

// ---- the company record and the list's format ----

// The company record is read again each time the list opens: the
// distribution of receipts' amounts the list last left there.
void BrowseARRecptWindow::readCompanyRecord() {
  if (ReadCompanySetUpRecord() != SetUpRecord::Read) {
    MESSAGE("Systems Read Error" + std::to_string(ERRORCODE()) + "||" + ERROR(), "Systems", Icon::Hand);
    return;
  }
  // Both values start out equal, so storeDistributionMode can tell by comparing them whether the
  // distribution was changed while the list was open. After a failed read neither is touched.
  StoredDistribution = SYS.ReceiptDistribution;
  Shared.DistributionMode = StoredDistribution;
}

void BrowseARRecptWindow::storeDistributionMode() {
  if (Shared.DistributionMode == StoredDistribution) return;
  // The record is read again just before the write, so that the PUT changes the distribution alone
  // and does not put back old values of other settings.
  if (ReadCompanySetUpRecord() == SetUpRecord::Read) {
    SYS.ReceiptDistribution = Shared.DistributionMode;
    PUT(SYSTEMS);
  }
  if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving Systems", "Systems");
}

// ---- printing ----

// The highlighted receipt alone goes to the printout as its number plus
// 0.9; 0 prints every receipt of the highlighted batch.
void BrowseARRecptWindow::printHighlighted() {
  if (!highlightedReceipt()) {
    MESSAGE("No Receipts have been entered.", "No Receipt", Icon::Asterisk);
    return;
  }
  ULONG receipt = ARRB.ReceiptNumber;
  int choice = MESSAGE("Do you want to print the Highlighted receipt or All|receipts in the highlighted batch?",
                       "Print Highlighted or All", Icon::Question, "&Highlighted|&All|&Cancel");
  if (choice != 1 && choice != 2) {
    // Cancelling sets the preview flag to 1, as the end of a printout does, so the choice made for
    // this printout does not carry over to the next.
    GLO.PRINTPREVIEW = 1;
    return;
  }
  // Choosing the highlighted receipt 1234 passes 1234.9, and choosing all passes 0. The sum is
  // done in decimals, so the .9 that marks a single receipt stays exact.
  DECIMALVARIABLE = choice == 1 ? Decimal(static_cast<long long>(receipt)) + *Decimal::parse("0.9") : Decimal();
  // The receipt is printed only when the first procedure could be called.
  if (CallProcedure("CREATEARINVPRTREC")) CallProcedure("PrintCashReceipt");
  GLO.PRINTPREVIEW = 1;
}

// With nothing tagged the highlighted batch is tagged first; a batch
// without receipts has nothing to list (and stays tagged).
void BrowseARRecptWindow::proofTagged() {
  // The highlighted batch is tagged only when no tag exists; tags already set are left as they
  // are. If the tagging fails, nothing is opened.
  if (TAGQUE.Records() == 0 && !tagBatch()) return;
  if (Receipts.Records() == 0) {
    MESSAGE("No receipts have been entered for Proof Listing.", "No Receipts", Icon::Exclamation);
    return;
  }
  CallProcedure("BrowseARReceiptProofLimits");
  refreshWindow();
}

void BrowseARRecptWindow::printDepositTickets() {
  if (TAGQUE.Records() == 0 && !tagBatch()) return;
  CallProcedure("SelectDepositTicket");
  GLO.PRINTPREVIEW = 1;
}

void BrowseARRecpt() {
  // Both globals are cleared before the window is built, so that a request or an answer left by
  // earlier work does not reach this list.
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  Window QuickWindow("zunar$zunarrcp", "P156$QUICKWINDOW");
  BrowseARRecptWindow manager(QuickWindow);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(BrowseARRecpt);

}  // namespace kv
