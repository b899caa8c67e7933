// BrowseARBatch: "Accounts Receivable Invoices", the invoice batch list.
//
// The batches stand in their manual order beside the unposted invoices of
// the highlighted batch. Every batch is listed for every user; a batch that
// its owner secured keeps its invoices from the others (BrowseARBatchTags).
// Opening the list removes the invoices that a program left unsaved when it
// died (UnpostedInvoiceDelete), renumbers the unposted lines and makes
// backup copies of the unposted invoice files, which are made again every
// minute; each copy replaces the old one only when it is complete.
//
// DECIMALVARIABLE may name a batch to highlight on entry; it is 0 on
// return. The forms open by number: 1 the batch form, 2 the invoice form of
// the billing kind (2 and 3 progress and retention billing, 4 finance
// charges, others the trade invoice form).
#include <cmath>
#include <string>

#include "frame/BatchTags.h"
#include "frame/CompanySetUp.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "invoices/batches/ManualBatchOrder.h"
#include "invoices/batches/RenumberUnpostedLines.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/data/BackupCopy.h"
#include "platform/runtime/BillingKind.h"
#include "platform/runtime/PathMap.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/data/TallyMatching.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseARBatchInternal {

constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;
constexpr int BatchColumns = 4;
constexpr int TagColumn = 1;
constexpr int RepeatColumn = 3;
constexpr int InvoiceColumns = 11;
constexpr int AltI = KeyCode::Alt + 'I';
constexpr const char* setUpSection = "Blenmar Korvane";
// The batch rows the list shows at the window's designed height.
constexpr long batchesShownAtDesignedHeight = 13;

// The forms of the billing kinds; every kind not listed is a trade invoice.
const char* invoiceFormOf(BYTE kind) {
  switch (kind) {
    case 2:
    case 3: return "UpdateARBill";
    case 4: return "FinanceChargeBill";
    default: return "UpdateARInv";
  }
}

std::string typeFlagOf(BYTE type) {
  if (IsInvoiceType(type, InvoiceType::RetentionBilling)) return "R";
  return IsInvoiceType(type, InvoiceType::ProgressBilling) ? "P" : "T";
}

// The payment line under the invoice list.
std::string paymentDescriptionOf(const ARINVBRecord& invoice) {
  if (invoice.PREPAID != 1) return "";
  if (CLIP(invoice.CheckNo.view()) != "Card") return "* Prepaid, Check #" + CLIP(invoice.CheckNo.view());
  return "* Prepaid by Credit Card";
}

}  // namespace BrowseARBatchInternal

std::vector<FieldRef> BatchListRow::kvFields() {
  return {fieldRef(TagStr), fieldRef(BatchID), fieldRef(RepeatMark), fieldRef(Description),
          fieldRef(UserID), fieldRef(SECURE),  fieldRef(HasInvoices)};
}

std::vector<FieldRef> BatchInvoiceRow::kvFields() {
  return {fieldRef(AttachmentIcon), fieldRef(InvoiceID),   fieldRef(CustomerID), fieldRef(CustomerName),
          fieldRef(InvoiceNo),      fieldRef(Description), fieldRef(TypeFlag),   fieldRef(INVOICEDATE),
          fieldRef(PayStatus),      fieldRef(JobID),       fieldRef(AMOUNT)};
}

// ---- the batch list ----

int BatchListBrowse::TakeEvent() {
  using namespace BrowseARBatchInternal;
  Window* shown = CurrentWindow();
  if (shown && shown->event() == Event::HeaderPressed && shown->field() == ListControl &&
      (shown->headerColumn() == TagColumn || shown->headerColumn() == RepeatColumn)) {
    return Level::Benign;
  }
  return BROWSECLASS::TakeEvent();
}

int BatchListBrowse::VALIDATERECORD() {
  if (tagMode_ == 0) return RecordOK;
  bool tagged = BatchTagged(ARB.BatchID);
  return (tagMode_ == 1) == tagged ? RecordOK : RecordFiltered;
}

void BatchListBrowse::SETQUEUERECORD() {
  BROWSECLASS::SETQUEUERECORD();
  ARBATCHRecord batch = ARB;
  rows_.TagStr = BatchTagged(batch.BatchID) ? "*" : "";
  rows_.RepeatMark = batch.REPEATING == 1 ? "R" : "";
  rows_.UserID = batch.UserID.view();
  rows_.SECURE = batch.SECURE;
  rows_.HasInvoices = CountBatchInvoices(batch.BatchID).value_or(0) > 0 ? 1 : 0;
  ARB = batch;
}

CellColors BatchListBrowse::ROWCOLORS(int row, int column) const {
  using namespace BrowseARBatchInternal;
  CellColors colors;
  if (row < 1 || row > Records() || column < 1 || column > BatchColumns) return colors;
  if (column > 1) colors.weight = RowValues(row)[6].toInt64() ? BoldWeight : RegularWeight;
  if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
  return colors;
}

// ---- the invoice list ----

void BatchInvoiceBrowse::SetUp(int list, VIEWMANAGER& view, WINDOWMANAGER& manager, STRING<10>& batchNo) {
  Init(list, rows_, view, manager);
  AddSortOrder(ARINVBRecord::KEYBATCHNO);
  locator_.Init(fieldRef(ARIB.InvoiceID));
  AddLocator(locator_);
  AddRange("ARIB:BatchNo", fieldRef(batchNo));
  AddResetField(fieldRef(batchNo));
  InitSortHeader();
  AddField(fieldRef(ARIB.InvoiceID), fieldRef(rows_.InvoiceID));
  AddField(fieldRef(ARIB.CustomerID), fieldRef(rows_.CustomerID));
  AddField(fieldRef(ARIB.InvoiceNo), fieldRef(rows_.InvoiceNo));
  AddField(fieldRef(ARIB.Description), fieldRef(rows_.Description));
  AddField(fieldRef(ARIB.INVOICEDATE), fieldRef(rows_.INVOICEDATE));
  AddField(fieldRef(ARIB.JobID), fieldRef(rows_.JobID));
  AddField(fieldRef(ARIB.AMOUNT), fieldRef(rows_.AMOUNT));
}

void BatchInvoiceBrowse::SETQUEUERECORD() {
  using namespace BrowseARBatchInternal;
  BROWSECLASS::SETQUEUERECORD();
  rows_.AttachmentIcon = ARIB.ATTACHMENTS == 1 ? 1 : 2;
  rows_.TypeFlag = typeFlagOf(ARIB.TYPE);
  rows_.PayStatus = ARIB.PREPAID == 1 ? "Paid*" : "Open";
  ARCUSTRecord kept = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  rows_.CustomerName = ERRORCODE() == 0 ? std::string(ARC.CustomerName.view()) : std::string();
  ARC = kept;
}

CellColors BatchInvoiceBrowse::ROWCOLORS(int row, int column) const {
  using namespace BrowseARBatchInternal;
  CellColors colors;
  if (row < 1 || row > Records() || column < 1 || column > InvoiceColumns) return colors;
  if (chosen(row, 1)) colors.foreground = SelectedText;
  if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
  return colors;
}

// ---- the window ----

BrowseARBatchWindow::BrowseARBatchWindow(Window& window)
    : BatchListWindow(window,
                      {.procedure = "BrowseARBatch",
                       .batchForm = BatchForm,
                       .batchList = "?BATCHLIST",
                       .entryList = "?INVOICELIST",
                       .entryCount = "LOC:INVOICECOUNTDISPLAY",
                       .entryTotal = "LOC:BATCHTOTAL",
                       .insertEntry = "?INSERTINVOICE",
                       .changeEntry = "?CHANGEINVOICE",
                       .deleteEntry = "?DELETEINVOICE",
                       .resetColumns = "?RESETCOLUMNS",
                       .proof = "?PROOFLIST",
                       .post = "?POST",
                       .sendToFile = "AR Invoice Batch",
                       .files = {&RELATE::ARBATCH, &RELATE::ARINVB, &RELATE::ARDETB, &RELATE::ARCUST,
                                 &RELATE::CSAUTHB, &RELATE::SYSTEMS, &RELATE::NOTES, &RELATE::IMAGES,
                                 &RELATE::LBFMT, &RELATE::NETUSER, &RELATE::ARINVC}},
                      Batches, Invoices, ARBATCH) {}

void BrowseARBatchWindow::releaseOnClose() {
  releaseTaggedBatches();
  GLOBALREPORTLIMIT = 0;
}

void BrowseARBatchWindow::bindOwnNames() { Names.bindVariable("LOC:PAYMENTDESCRIPTION", PaymentDescription); }

void BrowseARBatchWindow::setUpLists() {
  Batches.ListControl = QuickWindow.number("?BATCHLIST");
  Batches.Init(Batches.ListControl, BatchRows, BatchView, *this);
  Batches.AddSortOrder(ARBATCHRecord::KeySortID);
  Batches.AddField(fieldRef(ARB.BatchID), fieldRef(BatchRows.BatchID));
  Batches.AddField(fieldRef(ARB.Description), fieldRef(BatchRows.Description));
  Batches.AskProcedure = BatchForm;
  Batches.InitSortHeader();

  Invoices.SetUp(QuickWindow.number("?INVOICELIST"), InvoiceView, *this, ShownBatchNo);
  Invoices.AskProcedure = InvoiceForm;
}

void BrowseARBatchWindow::findOwnControls() {
  DesignedHeight = window->height;
  invoiceGroup = control("?INVOICEGROUP");
  importButton = control("?IMPORT");
  exportButton = control("?EXPORT");
  editByRefButton = control("?EDITBYREF");
  financeButton = control("?FINANCECHARGES");
  recoverButton = control("?RECOVER");
  mergeButton = control("?MERGE");
  combineButton = control("?COMBINE");
  changeDatesButton = control("?CHANGEDATES");
  printTaggedButton = control("?PRINTTAGGED");
  moveUpButton = control("?MOVEUP");
  moveTopButton = control("?MOVETOP");
  moveDownButton = control("?MOVEDOWN");
  moveBottomButton = control("?MOVEBOTTOM");
  manualSortButton = control("?MANUALSORT");
}

void BrowseARBatchWindow::alertOwnKeys() { window->alert(KeyCode::Insert); }

// Merge and Combine are installation choices, never both.
void BrowseARBatchWindow::showOwnControls() {
  using namespace BrowseARBatchInternal;
  std::string iniFile = SetUpIniFile();
  bool merge = GETINI(setUpSection, "MergeInvoicesEnabled", "0", iniFile) == "1";
  bool combine = !merge && GETINI(setUpSection, "CombineInvoicesEnabled", "0", iniFile) == "1";
  (*window)[mergeButton].hidden = !merge;
  (*window)[combineButton].hidden = !combine;
  InvoiceListWidth = (*window)[entryList].width;
}

void BrowseARBatchWindow::repairOnOpen() {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  shared.TimeAndMaterialJobID = "";
  shared.TimeAndMaterialState = 0;
  shared.CloseRequest = false;
  removeAbandonedInvoices();
  RenumberUnpostedLines();
  if (!ReadCompanySetUp()) {
    MESSAGE("Systems Read Error " + std::to_string(ERRORCODE()) + "||" + ERROR());
  }
}

void BrowseARBatchWindow::afterFirstListing() {
  positionOnRequestedBatch();
  backUpUnpostedFiles(false);
}

// An invoice that a program left unsaved when it died goes, with what it
// owns, before its lines would be renumbered and backed up.
void BrowseARBatchWindow::removeAbandonedInvoices() {
  std::vector<ULONG> removed;
  std::string failure;
  if (!RemoveAbandonedInvoices(removed, failure)) TellWriteFailure(failure, "Invoice Repair");
}

// A caller may name the batch to highlight (1 names none).
void BrowseARBatchWindow::positionOnRequestedBatch() {
  long requested = static_cast<long>(std::lround(Decimal(DECIMALVARIABLE).toDouble()));
  DECIMALVARIABLE = Decimal();
  if (requested > 1) showBatch(static_cast<USHORT>(requested));
}

// Copies of the unposted invoice files beside them. When the timer makes
// them, an empty file leaves its copy as it was. A copy that cannot be made
// is told: the old copy is still there, and nobody must count on it being
// current.
void BrowseARBatchWindow::backUpUnpostedFiles(bool skipEmpty) {
  std::string folder = CLIP(DATAPATH.view());
  for (auto [file, name] : {std::pair<File*, const char*>{&ARINVB, "ARInvBBak.tps"}, {&ARDETB, "ARDetBBak.tps"}}) {
    if (skipEmpty && RECORDS(*file) <= 0) continue;
    std::string backup = LocalFileName(folder + "\\" + name);
    if (!BackUpTable(*file, backup)) {
      TellWriteFailure("The backup copy " + backup + " could not be written: " + ERROR(), "Backup Copy Not Made");
    }
  }
}

bool BrowseARBatchWindow::readBatch(USHORT batchID) {
  CLEAR(ARBATCH);
  ARB.BatchID = batchID;
  GET(ARBATCH, ARB.KEYBATCHID);
  return ERRORCODE() == 0;
}

void BrowseARBatchWindow::clearBatchBuffer() { CLEAR(ARBATCH); }

USHORT BrowseARBatchWindow::bufferedBatchID() const { return ARB.BatchID; }

ULONG BrowseARBatchWindow::bufferedEntryID() const { return ARIB.InvoiceID; }

std::string BrowseARBatchWindow::sendToHeading() const {
  return "Unposted AR Invoices in Batch (" + std::to_string(Highlighted.BatchID) + ") " +
         CLIP(Highlighted.Description.view());
}

// A new batch is highlighted: its invoices, its security, no invoice chosen.
void BrowseARBatchWindow::batchHighlighted() {
  CLEAR(ARBATCH);
  if (Batches.Records() > 0) Batches.UpdateViewRecord();
  // The invoices chosen for a move or copy belong to the batch they were
  // chosen in.
  if (ARB.BatchID != Highlighted.BatchID) {
    Selected.clear();
    Invoices.ResetLocator();
  }
  Highlighted = ARB;
  // A list without batches shows no invoices: no invoice carries this text.
  ShownBatchNo = Highlighted.BatchID ? BatchNoText(Highlighted.BatchID) : std::string("\x01");
  Invoices.Reset(false);
  showBatchSecurity();
  entryHighlighted();
}

void BrowseARBatchWindow::entryHighlighted() {
  using namespace BrowseARBatchInternal;
  PaymentDescription = "";
  if (Invoices.Records() > 0 && Invoices.UpdateViewRecord()) PaymentDescription = paymentDescriptionOf(ARIB);
  DISPLAY(control("?LOC:PAYMENTDESCRIPTION"));
}

std::optional<MatchingTally> BrowseARBatchWindow::tallyShownEntries() {
  ARINVBRecord kept = ARIB;
  CLEAR(ARINVB);
  ARIB.BatchNo = ShownBatchNo.view();
  std::optional<MatchingTally> tally = TallyMatching(ARIB.KEYBATCHNO, 1, &ARIB.AMOUNT);
  ARIB = kept;
  return tally;
}

int BrowseARBatchWindow::Run(int number, int request) {
  using namespace BrowseARBatchInternal;
  if (Request == ViewRecord) return RequestCancelled;
  const char* form = number == BatchForm     ? "UpdateARBatch"
                     : number == InvoiceForm ? invoiceFormOf(SharedBatchList().BillingKind)
                                             : nullptr;
  if (!form) return RequestCancelled;
  // The billing form takes a new billing's type from the kind.
  if (number == InvoiceForm) BILLINGKIND = SharedBatchList().BillingKind;
  GLOBALREQUEST = static_cast<BYTE>(request);
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(form);
  return GLOBALRESPONSE;
}

// Marks the batch that a command took into use, and shows a batch's first
// added or last deleted invoice in its weight.
int BrowseARBatchWindow::TAKEEVENT() {
  markPendingInUse();
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  if (shared.BatchListRefresh) {
    shared.BatchListRefresh = false;
    refreshBatches();
  }
  return BatchListWindow::TAKEEVENT();
}

void BrowseARBatchWindow::markPendingInUse() {
  BatchListShared& shared = SharedBatchList();
  if (!shared.PendingInUseBatch) return;
  ARBATCHRecord kept = ARB;
  CLEAR(ARBATCH);
  ARB.BatchID = shared.PendingInUseBatch;
  GET(ARBATCH, ARB.KEYBATCHID);
  if (ERRORCODE() == 0 && CLIP(ARB.InUseBy.view()) != CLIP(UserID.view())) {
    ARB.InUseBy = UserID.view();
    writeBatch();
  }
  ARB = kept;
  shared.PendingInUseBatch = 0;
}

int BrowseARBatchWindow::TAKEWINDOWEVENT() {
  if (EVENT() == Event::Timer) backUpUnpostedFiles(true);
  if (EVENT() == Event::OpenWindow) fitHeightToBatches();
  int level = BatchListWindow::TAKEWINDOWEVENT();
  if (EVENT() == Event::Sized) rescaleInvoiceColumns();
  return level;
}

bool BrowseARBatchWindow::takeOwnWindowKey(int key) {
  if (key != KeyCode::Insert) return false;
  POST(Event::Accepted, insertEntryButton);
  return true;
}

bool BrowseARBatchWindow::takeOwnButton(int field) {
  if (field == moveUpButton || field == moveTopButton || field == moveDownButton || field == moveBottomButton) {
    moveBatch(field);
  } else if (field == manualSortButton) {
    Batches.SetColumnSort(0, false);
    refreshBatches();
    batchHighlighted();
  } else if (field == editByRefButton) {
    CallProcedure("EditByRef");
    Invoices.FETCH();
  } else if (field == mergeButton) {
    if (!refusedReadOnly()) {
      CallProcedure("MergeInvoices");
      Invoices.FETCH();
    }
  } else if (field == combineButton) {
    combineInvoices();
  } else if (field == recoverButton) {
    recoverInvoiceLines();
  } else if (field == financeButton) {
    financeCharges();
  } else if (field == importButton) {
    importInvoices();
  } else if (field == exportButton) {
    exportInvoices();
  } else if (field == changeDatesButton) {
    changeTaggedDates();
  } else if (field == printTaggedButton) {
    printTaggedInvoices();
  } else {
    return false;
  }
  return true;
}

void BrowseARBatchWindow::playTraining() { PLAYTRAINING("ARInvoices"); }

// ---- batches ----

void BrowseARBatchWindow::moveBatch(int button) {
  if (refusedReadOnly() || Batches.Records() == 0 || !Batches.UpdateViewRecord()) return;
  BatchMove move = button == moveUpButton     ? BatchMove::UpOne
                   : button == moveTopButton  ? BatchMove::ToTop
                   : button == moveDownButton ? BatchMove::DownOne
                                              : BatchMove::ToBottom;
  USHORT batch = ARB.BatchID;
  MoveBatch(ARB.SortID, move);
  refreshBatches();
  showBatch(batch);
  batchHighlighted();
}

// ---- invoices ----

bool BrowseARBatchWindow::highlightedInvoice() {
  return Invoices.Records() > 0 && Invoices.UpdateViewRecord();
}

void BrowseARBatchWindow::openInvoiceByKind(int request) {
  SharedBatchList().BillingKind = ARIB.TYPE;
  Run(InvoiceForm, request);
  refreshBatches();
  showBatch(Highlighted.BatchID);
  Invoices.FETCH();
  entryHighlighted();
}

// The combined invoice is the batch's newest: the list shows it.
void BrowseARBatchWindow::combineInvoices() {
  if (refusedReadOnly()) return;
  ARB = Highlighted;
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("CombineInvoices");
  bool combined = GLOBALRESPONSE == RequestCompleted;
  showBatch(Highlighted.BatchID);
  Invoices.FETCH();
  if (combined && Invoices.Records() > 0) {
    Invoices.ReadLastPage();
  }
  entryHighlighted();
}

void BrowseARBatchWindow::recoverInvoiceLines() {
  if (refusedReadOnly()) return;
  CallProcedure("RecoverInvoiceLines");
  refreshBatches();
  showBatch(Highlighted.BatchID);
  Invoices.FETCH();
  entryHighlighted();
}

// ---- the window's size and the invoice list's columns ----

// Windows open at their full height under OPENMAX; this one only when the
// batch list has more batches than its designed height shows.
void BrowseARBatchWindow::fitHeightToBatches() {
  using namespace BrowseARBatchInternal;
  if (OPENMAX != 1) return;
  window->height = Batches.Records() > batchesShownAtDesignedHeight ? MAXHEIGHT : DesignedHeight;
  Resizer.Resize();
}

// The resizer sizes the invoice list with the window; its first nine
// columns then take their share of the new width.
void BrowseARBatchWindow::rescaleInvoiceColumns() {
  Control& list = (*window)[entryList];
  if (InvoiceListWidth > 0 && list.width != InvoiceListWidth) {
    ScaleColumnWidths(list.columnWidths, InvoiceListWidth, list.width, 9);
  }
  InvoiceListWidth = list.width;
}

void BrowseARBatch() {
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  Window QuickWindow("zunar$zunarinv", "BROWSEARBATCH$QUICKWINDOW");
  BrowseARBatchWindow manager(QuickWindow);
  manager.Run();
  DECIMALVARIABLE = Decimal();
}

KV_EXPORTED_PROCEDURE(BrowseARBatch);

}  // namespace kv
