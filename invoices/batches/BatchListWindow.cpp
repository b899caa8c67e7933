/*
 * Drives a window of two linked lists and leaves the work on the data to virtual steps of the
 * derived list. Init opens the files, finds the control numbers that the event methods compare
 * against, and ends with the first listing. From then on keys and many menu choices are posted as
 * Accepted events on buttons, so that TAKEACCEPTED starts the work for both. Adding or changing a
 * batch runs its form, refreshes the list, finds the batch again by ID and highlights it anew.
 * Each refill of the entries calls back through Loaded to renew the count and total.
 */
#include "invoices/batches/BatchListWindow.h"

#include "cards/CardReversal.h"
#include "customers/ActiveCustomerList.h"
#include "frame/PostingOutcomeLine.h"
#include "frame/PrintDestinationPopup.h"
#include "frame/SendToList.h"
#include "frame/ReadOnlyRefusal.h"
#include "frame/UserListFormat.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/kits/SendToWindow.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BatchListWindowInternal {

constexpr int AltI = KeyCode::Alt + 'I';

// Bound variables are named without the question mark that use names carry: "LOC:BATCHTOTAL" gives
// "?LOC:BATCHTOTAL".
std::string controlOf(std::string_view name) { return "?" + std::string(name); }

}  // namespace BatchListWindowInternal

void BatchEntryBrowse::RESETFROMVIEW() {
  // Loaded is empty until Init assigns it, and calling an empty std::function would throw.
  if (Loaded) Loaded();
}

bool BatchEntryBrowse::chosen(int row, std::size_t idColumn) const {
  // Rows count from 1 but columns from 0. The range check stands first so that RowValues is asked
  // only for a row the list holds.
  return row >= 1 && row <= Records() && selected_.count(static_cast<ULONG>(RowValues(row)[idColumn].toInt64()));
}

// The base class reads kind.procedure before kind is moved into kind_, because bases are
// initialized before members. The lists and the file are held by reference and must outlive their
// use here.
BatchListWindow::BatchListWindow(Window& window, BatchListKind kind, BROWSECLASS& batches, BatchEntryBrowse& entries,
                                 File& batchFile)
    : FrameWindowManager(kind.procedure),
      QuickWindow(window),
      kind_(std::move(kind)),
      batches_(batches),
      entries_(entries),
      batchFile_(batchFile) {
  RemembersPosition = true;
}

int BatchListWindow::Init() {
  if (int level = InitFrame()) return level;
  bindNames();
  // Leaving here keeps filesOpened_ false, which tells Kill to store nothing and close no files.
  if (!openFiles()) return Level::Notify;
  setUpLists();
  // entriesLoaded uses control numbers that stay 0 until findControls has run, so the first
  // listing waits for setUpOnOpen.
  entries_.Loaded = [this] { entriesLoaded(); };
  OpenFrameWindow(QuickWindow, &Names);
  findControls();
  findOwnControls();
  AddItem(closeButton, RequestCompleted);
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(kind_.procedure);
  alertKeys();
  showControls();
  FirstField = batchList;
  applyColumnFormat();
  // A batch may hold any number of entries: the list reads a page of them
  // at a time.
  entries_.PageByKey();
  setUpOnOpen();
  return Level::Benign;
}

int BatchListWindow::Kill() {
  // Runs before TAGQUE is emptied, so that a list can still go by its tags when it releases
  // batches.
  releaseOnClose();
  if (filesOpened_) {
    storeOnClose();
    storeColumnFormat();
  }
  CONFIRMATIONNO = "";
  TAGQUE.Free();
  int level = FrameWindowManager::Kill();
  // The files close last, after the list's own steps and the frame's Kill have run.
  if (filesOpened_) closeFiles();
  return level;
}

void BatchListWindow::bindNames() {
  Names.bindVariable(kind_.entryCount, EntryCountDisplay);
  Names.bindVariable("LOC:BATCHCOUNTDISPLAY", BatchCountDisplay);
  Names.bindVariable(kind_.entryTotal, EntryTotal);
  Names.bindVariable("LOC:POSTINGRESULT", PostingResult);
  bindOwnNames();
}

bool BatchListWindow::openFiles() {
  files_.emplace(kind_.files);
  filesOpened_ = files_->opened();
  return filesOpened_;
}

void BatchListWindow::closeFiles() { files_.reset(); }

void BatchListWindow::findControls() {
  using namespace BatchListWindowInternal;
  batchList = control(kind_.batchList);
  entryList = control(kind_.entryList);
  entryCount = control(controlOf(kind_.entryCount));
  batchCount = control("?LOC:BATCHCOUNTDISPLAY");
  insertEntryButton = control(kind_.insertEntry);
  changeEntryButton = control(kind_.changeEntry);
  deleteEntryButton = control(kind_.deleteEntry);
  insertBatchButton = control("?INSERTBATCH");
  changeBatchButton = control("?CHANGEBATCH");
  deleteBatchButton = control("?DELETEBATCH");
  tagButton = control("?DASTAG");
  tagAllButton = control("?DASTAGALL");
  untagAllButton = control("?DASUNTAGALL");
  revTagsButton = control("?DASREVTAG");
  showTagsButton = control("?DASSHOWTAG");
  copyButton = control("?COPYSELECTED");
  moveButton = control("?MOVESELECTED");
  pasteButton = control("?PASTEITEMS");
  sendToButton = control("?SENDTO");
  resetColumnsButton = control(kind_.resetColumns);
  printButton = control("?PRINT");
  proofButton = control(kind_.proof);
  postButton = control(kind_.post);
  trainingButton = control("?TRAINING");
  closeButton = control("?CLOSE");
  helpButton = control("?HELP");
}

// Keys alerted on the window are answered in TAKEWINDOWEVENT, those alerted on a control in
// TAKEFIELDEVENT. A new key needs a branch in the matching method.
void BatchListWindow::alertKeys() {
  using namespace BatchListWindowInternal;
  for (int key : {AltI, KeyCode::F10}) window->alert(key);
  (*window)[batchList].alerts.insert(KeyCode::Space);
  (*window)[batchList].alerts.insert(KeyCode::MouseRight);
  (*window)[entryList].alerts.insert(KeyCode::MouseRight);
  (*window)[printButton].alerts.insert(KeyCode::MouseRight);
  alertOwnKeys();
}

void BatchListWindow::showControls() {
  (*window)[entryCount].hidden = GLO.RECORDCOUNTS != 1;
  (*window)[batchCount].hidden = GLO.RECORDCOUNTS != 1;
  (*window)[resetColumnsButton].hidden = !PRESERVEWINDOWLOCATIONS;
  (*window)[showTagsButton].text = "Show All";
  showOwnControls();
}

// The repairs run before the lists are first read, so that they show what
// the repairs left; the tags of an earlier list are gone.
void BatchListWindow::setUpOnOpen() {
  FillActiveCustomers();
  CONFIRMATIONNO = "LBC";
  repairOnOpen();
  // Card reversals that did not go through are sent again.
  RetryQueuedCardTransactions();
  TAGQUE.Free();
  // Mode 0 lists batches whether tagged or not. With the tags just emptied, a leftover mode 1
  // would leave no batch to show.
  TagMode = 0;
  refreshBatches();
  afterFirstListing();
  // Comes last because afterFirstListing may have moved the highlight to another batch.
  batchHighlighted();
}

bool BatchListWindow::refusedReadOnly() const { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

void BatchListWindow::refreshBatches() {
  batches_.FETCH();
  // Under any other setting showControls hides the count, so it is not kept current.
  if (GLO.RECORDCOUNTS == 1) {
    BatchCountDisplay = RecordCountText(batches_.Records());
    DISPLAY(batchCount);
  }
}

void BatchListWindow::showBatch(USHORT batchID) {
  // Reading the batch first makes POSITION name its record. A batch that is not on file leaves the
  // highlight alone, but the batch buffer has been overwritten either way.
  if (readBatch(batchID)) batches_.ShowRecord(POSITION(batchFile_));
}

// The count and the total, asked of the file in one query per refill; a
// query that fails leaves both as they were.
void BatchListWindow::entriesLoaded() {
  std::optional<MatchingTally> tally = tallyShownEntries();
  if (!tally) return;
  EntryTotal = tally->total;
  EntryCountDisplay = RecordCountText(static_cast<long>(tally->count));
  (*window)[sendToButton].disabled = tally->count == 0;
  DISPLAY(control(BatchListWindowInternal::controlOf(kind_.entryTotal)));
  DISPLAY(entryCount);
}

void BatchListWindow::addBatch() {
  if (refusedReadOnly()) return;
  clearBatchBuffer();
  if (Run(kind_.batchForm, InsertRecord) != RequestCompleted) return;
  // The form leaves the new batch in the buffer. Its ID is taken before the refresh, which reads
  // other batches through that same buffer.
  USHORT added = bufferedBatchID();
  refreshBatches();
  showBatch(added);
  batchHighlighted();
}

void BatchListWindow::changeBatch() {
  // UpdateViewRecord brings the highlighted row's record into the buffer, where the next line
  // looks for the ID.
  if (batches_.Records() == 0 || !batches_.UpdateViewRecord()) return;
  USHORT batch = bufferedBatchID();
  beforeBatchChange(batch);
  if (Run(kind_.batchForm, ChangeRecord) != RequestCompleted) return;
  // The form may leave another ID in the buffer, and that one is then shown. If batch 12 comes
  // back as 15, 15 is highlighted; if the buffer comes back with 0, 12 is kept.
  if (bufferedBatchID()) batch = bufferedBatchID();
  refreshBatches();
  showBatch(batch);
  batchHighlighted();
}

// The highlighted batch's entries to the send-to window, which takes the
// rows the list holds: the list holds every entry of the batch while the
// window is open.
void BatchListWindow::sendEntryList() {
  SendToParameters p;
  p.listControl = kind_.entryList;
  p.heading = sendToHeading();
  p.module = kind_.procedure;
  p.defaultFileName = CLIP(ApplicationDataFolder()) + "\\Blenmar\\" + std::string(kind_.sendToFile);
  // The window is called by name and takes no arguments, so its parameters must stand in this
  // global before the call.
  SendToWindowParameters = p;
  entries_.HoldEveryRow();
  CallProcedure("SENDTO_WINDOW");
  // Returns to the paging that Init chose, so that a large batch does not stay loaded in full.
  entries_.PageAgain();
}

// The user's own column widths of the entry list, kept per user where
// window positions are kept; the designed ones stay for the reset button.
void BatchListWindow::applyColumnFormat() {
  std::vector<int>& widths = (*window)[entryList].columnWidths;
  // Taken before the saved widths are laid over the same vector. In the other order the reset
  // button would bring back the user's widths instead of the designed ones.
  DesignedColumnFormat = ListColumnFormat(widths);
  if (PRESERVEWINDOWLOCATIONS) ApplySavedListFormat(widths, UserID.view(), kind_.procedure);
}

void BatchListWindow::storeColumnFormat() {
  if (!PRESERVEWINDOWLOCATIONS) return;
  SaveListFormat(UserID.view(), kind_.procedure, ListColumnFormat((*window)[entryList].columnWidths));
}

void BatchListWindow::refusePosting(const std::string& text, std::string_view caption, std::string_view icon) {
  RefusePosting(*window, PostingResult, text, caption, icon);
}

void BatchListWindow::showPostingOutcome(const std::string& line) { ShowPostingOutcome(*window, PostingResult, line); }

int BatchListWindow::TAKEWINDOWEVENT() {
  using namespace BatchListWindowInternal;
  // There is no return here: the focus event still goes on to the frame.
  if (EVENT() == Event::GainFocus && POSTTYPE == 99) postedInBackground();
  if (EVENT() == Event::AlertKey) {
    int key = KEYCODE();
    // 0 means the key belongs to neither button. It is then offered to the list's own keys, and if
    // unclaimed it goes to the frame.
    int button = key == KeyCode::F10 ? closeButton : key == AltI ? insertEntryButton : 0;
    if (button) {
      POST(Event::Accepted, button);
      return Level::Notify;
    }
    if (takeOwnWindowKey(key)) return Level::Notify;
  }
  return FrameWindowManager::TAKEWINDOWEVENT();
}

int BatchListWindow::TAKEFIELDEVENT() {
  int field = FIELD();
  int event = EVENT();
  // The two selection branches fall through to the frame's handling at the end, while the key,
  // drop and pop-up branches return Notify and stop there.
  if (field == batchList && event == Event::NewSelection) {
    batchHighlighted();
  } else if (field == entryList && event == Event::NewSelection) {
    entryHighlighted();
  } else if (field == batchList && event == Event::AlertKey && KEYCODE() == KeyCode::Space) {
    POST(Event::Accepted, tagButton);
    return Level::Notify;
  } else if (field == batchList && event == Event::Drop && DROPID() == "FromList") {
    // Ctrl held at the drop asks for a copy; without it the entries are moved.
    dropEntries(window->dropRow(), (KEYCODE() & KeyCode::Ctrl) != 0);
    return Level::Notify;
  } else if (event == Event::AlertKey && KEYCODE() == KeyCode::MouseRight) {
    if (field == batchList) batchPopup();
    else if (field == entryList) entryPopup();
    else if (printsWithPopup(field)) printPopup(field);
    else return FrameWindowManager::TAKEFIELDEVENT();
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

int BatchListWindow::TAKEACCEPTED() {
  // A nonzero level from the frame ends the handling before any button's step runs.
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  int field = ACCEPTED();
  // An Accepted event on either list itself counts as a press of its change button.
  if (field == insertEntryButton) addEntry();
  else if (field == changeEntryButton || field == entryList) changeEntry();
  else if (field == deleteEntryButton) deleteEntry();
  else if (field == insertBatchButton) addBatch();
  else if (field == changeBatchButton || field == batchList) changeBatch();
  else if (field == deleteBatchButton) deleteBatch();
  else if (field == tagButton) tagBatch();
  else if (field == tagAllButton) tagAllBatches();
  else if (field == untagAllButton) untagAllBatches();
  else if (field == revTagsButton) reverseTags();
  else if (field == showTagsButton) showTagsStep();
  else if (field == copyButton) startTransfer("Copy");
  else if (field == moveButton) startTransfer("Move");
  else if (field == pasteButton) paste();
  else if (field == sendToButton) sendEntryList();
  else if (field == resetColumnsButton) ApplyListColumnFormat((*window)[entryList].columnWidths, DesignedColumnFormat);
  else if (field == printButton) printHighlighted();
  else if (field == proofButton) proofTagged();
  else if (field == postButton) postTagged();
  else if (field == trainingButton) playTraining();
  else if (field == helpButton) PRESSKEY(KeyCode::F1);
  else takeOwnButton(field);
  return Level::Benign;
}

// ---- pop-up menus ----

void BatchListWindow::batchPopup() {
  POPUPCLASS popup;
  popup.AddItem("Paste", "Paste");
  // Posting to the button, not calling paste directly, sends the menu choice down the same path as
  // a click.
  if (popup.Ask() == "Paste") POST(Event::Accepted, pasteButton);
}

void BatchListWindow::entryPopup() {
  POPUPCLASS popup;
  // The record must be in the buffer before bufferedEntryID is asked on the next line. Without
  // rows, or when the read fails, the item reads "Select" and is disabled.
  bool rows = entries_.Records() > 0 && entries_.UpdateViewRecord();
  popup.AddItem(rows && Selected.count(bufferedEntryID()) ? "Deselect" : "Select", "Tag");
  popup.SetItemEnable("Tag", rows);
  popup.AddItem("Invert", "Invert");
  popup.AddItem("Select All", "SelectAll");
  popup.AddItem("Deselect All", "DeselectAll");
  popup.AddItem("-", "");
  popup.AddItem(kind_.moveSelectedText, "Move");
  popup.AddItem(kind_.copySelectedText, "Copy");
  popup.AddItem("SendTo", "SendTo");
  std::string choice = popup.Ask();
  // The selection choices call their steps directly, since the common controls include no buttons
  // for them.
  if (choice == "Tag") toggleSelected();
  else if (choice == "Invert") invertSelection();
  else if (choice == "SelectAll") selectAllEntries(true);
  else if (choice == "DeselectAll") selectAllEntries(false);
  else if (choice == "Move") POST(Event::Accepted, moveButton);
  else if (choice == "Copy") POST(Event::Accepted, copyButton);
  else if (choice == "SendTo" && !(kind_.sendToOnlyWithEntries && (*window)[sendToButton].disabled)) {
    POST(Event::Accepted, sendToButton);
  }
}

// The right mouse button on a printing button: preview, print directly, or
// nothing.
void BatchListWindow::printPopup(int button) {
  if (PrintDestinationPopup()) POST(Event::Accepted, button);
}

}  // namespace kv
