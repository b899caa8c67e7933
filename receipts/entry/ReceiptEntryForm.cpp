/*
 * Runs the life of a receipt form on the shared ARRB buffer: openReceipt prepares files and
 * record, openReceiptWindow then sets up the controls, and the TAKE... overrides route events
 * until Kill closes everything. Typed input changes ARRB directly, while deposit reference and
 * date defaults go to CurrentReceiptList(), from which the next receipt is primed. Derived forms
 * supply the file list, save checks and field handling through virtual hooks, and the int levels
 * returned tell the caller whether to go on, with Level::Benign meaning yes.
 */
#include "receipts/entry/ReceiptEntryForm.h"

#include <algorithm>

#include "frame/DateFieldKeys.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ReceiptApplications.h"
#include "receipts/entry/ReceiptListShared.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

namespace ReceiptEntryFormInternal {

// F2 in a field that has a look-up button presses that button; whether it did.
bool pressLookupOnF2(Window& window, int field, std::span<const LookupButton> lookups) {
  // F2 arrives as an AlertKey event only on fields where openReceiptWindow added it to the alerts.
  if (EVENT() != Event::AlertKey || KEYCODE() != KeyCode::F2) return false;
  for (const LookupButton& lookup : lookups) {
    if (field == window.number(lookup.field)) {
      POST(Event::Accepted, window.number(lookup.button));
      return true;
    }
  }
  return false;
}

// A date key or the calendar key on the receipt date moves it; the date it
// ends on is proposed for the next receipt. Whether the key was taken.
bool takeReceiptDateKey(Window& window, int field) {
  if (field != window.number("?ARRB:RECEIPTDATE") || EVENT() != Event::AlertKey) return false;
  LONG date = ARRB.RECEIPTDATE;
  // The key works on a local copy, so a key that is not taken leaves both the receipt and the
  // default date untouched.
  if (!TakeDateKey(window, field, window.number("?CALENDAR"), date)) return false;
  ARRB.RECEIPTDATE = date;
  CurrentReceiptList().DefaultReceiptDate = date;
  return true;
}

}  // namespace ReceiptEntryFormInternal

std::string ReceiptFormTitle(int request, USHORT batchID, std::string_view batchDescription) {
  std::string title = request == ViewRecord     ? "View Record"
                      : request == InsertRecord ? "Adding a Receipt"
                                                : "Changing a Receipt";
  return title + " in Batch (" + std::to_string(batchID) + ") " + CLIP(batchDescription);
}

bool CustomerEntryIsNumber(std::string_view entered) {
  // An empty entry also counts as a number, because all_of is true for an empty range;
  // customerNumberEntered then makes it customer 0.
  return std::all_of(entered.begin(), entered.end(), [](char c) { return IsDigit(c) || c == ' ' || c == '\0'; });
}

// Members are built in declaration order, so Tabs and Card come before QuickWindow is bound; that
// is why they receive the `window` parameter. The design is held by reference and must outlive the
// form.
ReceiptEntryForm::ReceiptEntryForm(const ReceiptFormDesign& design, Window& window, NextTabStopClass& navigation)
    : FrameWindowManager(design.procedure),
      Tabs(*this, window, design.kind, design.attachmentForm, design.noteForm),
      Card(*this, window, design.kind),
      QuickWindow(window),
      Navigation(navigation),
      Design(design) {
  EditPopup = true;
  F10AcceptsOk = true;
  // Closing by the close box reverses a card payment as Cancel does.
  CloseBoxCancels = true;
  RemembersPosition = true;
  Names.bindVariable("ENTEREDCUSTOMER", ENTEREDCUSTOMER);
  Names.bindVariable("LOCALCUSTOMER", LOCALCUSTOMER);
}

// ---- opening ----

int ReceiptEntryForm::openReceipt(std::vector<unsigned char>& history, bool staysOpen) {
  if (int level = InitFrame()) return level;
  HistoryKey = KeyCode::CtrlQuote;
  AddHistoryFile(history);
  AddUpdateFile(RELATE::ARRCPTB);
  AddItem(control("?CANCEL"), RequestCancelled);
  if (!openFiles()) return Level::Notify;
  OkControl = control("?OK");
  readCompanySetUp();
  if (Request == ViewRecord) {
    CanInsert = CanChange = CanDelete = false;
    CancelAsks = false;
  }
  InsertStaysOpen = Request == InsertRecord && staysOpen;
  // The caller must have left the receipt's number in ARRB for a change or a view, since the fetch
  // goes by that key. It comes before PRIMEUPDATE, which therefore works on the stored record.
  if (Request != InsertRecord && ACCESS::ARRCPTB.Fetch(ARRB.KEYRECEIPTNUMBER) != Level::Benign) return Level::Notify;
  if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
  return Level::Benign;
}

void ReceiptEntryForm::openReceiptWindow(std::initializer_list<std::string_view> remembered) {
  OpenFrameWindow(QuickWindow, &Names);
  const RecordLayout& layout = ARRCPTB.layout();
  for (const char* use : Design.historyControls) {
    // The names in historyControls must start with the six characters "?ARRB:", so "?ARRB:JOBID"
    // yields "JOBID". A name the layout does not know is skipped, and the history field is
    // numbered one above the layout index.
    int field = layout.fieldIndex(std::string_view(use).substr(6));
    if (field >= 0) AddHistoryField(control(use), field + 1);
  }
  RememberEntries(remembered);
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  for (const LookupButton& lookup : Design.lookups) QuickWindow[lookup.field].alerts.insert(KeyCode::F2);
  AlertDateKeys(QuickWindow["?ARRB:RECEIPTDATE"]);
  QuickWindow["?SHEET1"].selected = 1;
  SetUpHelp(Design.helpTopic);
  SetUpNavigation(Navigation, {control("?OK")});
}

bool ReceiptEntryForm::openEach(std::initializer_list<RELATIONMANAGER*> files) {
  // The opened set lives in files_ until closeFiles resets it, even when opening failed; resetting
  // an empty one does nothing.
  files_.emplace(files);
  return files_->opened();
}

void ReceiptEntryForm::closeFiles() { files_.reset(); }

void ReceiptEntryForm::showCustomerName() {
  // This overwrites the ARCUST buffer, so anything a caller still needs from it has to be copied
  // first.
  CLEAR(ARCUST);
  ARC.CustomerID = ARRB.CUSTOMERID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  LOCALCUSTOMER = ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
}

void ReceiptEntryForm::showCardButton() {
  Control& card = QuickWindow["?CARDBUTTON"];
  card.disabled = cardProcessor_ == 0 || Request == ViewRecord;
  // The caption is set without looking at the authorisation. Card.Opened turns it into "&Void" for
  // a paid receipt, so calling this afterwards would hide that.
  card.text = "Ca&rd";
}

int ReceiptEntryForm::Ask() {
  QuickWindow.title = ReceiptFormTitle(Request, ARBR.BATCHID, ARBR.Description.view());
  return FrameWindowManager::Ask();
}

int ReceiptEntryForm::Run(int number, int request) {
  if (Request == ViewRecord) return RequestCancelled;
  for (const NumberedReceiptProcedure& p : Design.procedures) {
    if (p.number != number) continue;
    GLOBALREQUEST = static_cast<BYTE>(request);
    // Cancelled is preset so that a procedure that sets no response, or an unknown number below,
    // never reads as completed.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(p.name);
    return GLOBALRESPONSE;
  }
  return RequestCancelled;
}

// ---- a new receipt ----

void ReceiptEntryForm::primeFromBatch(std::string_view cashAccount) {
  ARRB.DepositRef = CurrentReceiptList().DefaultDepositRef;
  ARRB.BATCHID = ARBR.BATCHID;
  // The batch's own account wins; `cashAccount` is used only when that one is blank.
  ARRB.GLACCOUNT = CLIP(ARBR.DefaultAccount.view()).empty() ? std::string(cashAccount) : CLIP(ARBR.DefaultAccount.view());
}

// ---- the customer ----

bool ReceiptEntryForm::customerNumberEntered() {
  if (!CustomerEntryIsNumber(ENTEREDCUSTOMER.view())) return false;
  // The leading "0" gives stoul a digit even for a blank entry, which becomes 0 instead of
  // throwing; "42" becomes "042" and is still read as decimal 42.
  ARRB.CUSTOMERID = static_cast<ULONG>(std::stoul("0" + TRIM(CLIP(ENTEREDCUSTOMER.view()))));
  return true;
}

int ReceiptEntryForm::customersNamed(const std::string& entered, ARCUSTRecord& first) {
  std::string start = UPPER(entered);
  int matches = 0;
  CLEAR(ARCUST);
  ARC.CustomerName = entered;
  SET(ARC.KEYCUSTOMERNAME, ARC.KEYCUSTOMERNAME);
  // The scan starts at the typed name in name order and stops at the first name without that
  // start, or once two match. For "smi", Smith and Smithers give 2, and a lone Smith gives 1. The
  // buffer may already have moved past the match, so callers must use `first`, which is left
  // unchanged when the result is 0.
  for (NEXT(ARCUST); ERRORCODE() == 0 && matches < 2; NEXT(ARCUST)) {
    if (UPPER(CLIP(ARC.CustomerName.view())).rfind(start, 0) != 0) break;
    if (matches++ == 0) first = ARC;
  }
  return matches;
}

bool ReceiptEntryForm::customerPicked() {
  if (Run(CustomerPickList, SelectRecord) != RequestCompleted) return false;
  // The pick list hands back its choice in the ARCUST buffer, so the ID has to be taken before
  // anything else reads that file.
  ARRB.CUSTOMERID = ARC.CustomerID;
  return true;
}

// ---- fields and events ----

// The deposit reference and the receipt date typed become the next
// receipt's defaults; the save's pass over every field keeps none and
// looks nothing up.
int ReceiptEntryForm::TAKEACCEPTED() {
  int level = FrameWindowManager::TAKEACCEPTED();
  // A level other than zero from the frame ends the handling here, so neither the defaults nor the
  // derived form see the field.
  if (level) return level;
  const int field = ACCEPTED();
  if (inAcceptAllPass()) {
    takeFieldInSavePass(field);
    return Level::Benign;
  }
  if (field == control("?ARRB:DepositRef")) {
    CurrentReceiptList().DefaultDepositRef = CLIP(ARRB.DepositRef.view());
  } else if (field == control("?ARRB:RECEIPTDATE")) {
    CurrentReceiptList().DefaultReceiptDate = ARRB.RECEIPTDATE;
  } else if (field == control("?HELP")) {
    Help.ShowTopic();
  }
  return takeFieldAccepted(field);
}

int ReceiptEntryForm::TAKEFIELDEVENT() {
  using namespace ReceiptEntryFormInternal;
  const int field = FIELD();
  if (pressLookupOnF2(QuickWindow, field, Design.lookups) || takeReceiptDateKey(QuickWindow, field)) {
    // A key taken here is not passed on to the frame; the date key is tried only when F2 pressed
    // no button.
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

// The two tabs' events first; a note added, changed or deleted shows in
// the tab's caption.
int ReceiptEntryForm::TAKEEVENT() {
  int level = Tabs.TakeEvent(ARRB.CUSTOMERID, LOCALCUSTOMER.view());
  // A negative level means the tabs did not take the event; zero or above is their final answer
  // and the frame never sees it.
  if (level >= 0) return level;
  level = FrameWindowManager::TAKEEVENT();
  if (EVENT() == Event::Accepted) {
    for (const char* button : {"?INSERT:3", "?CHANGE:3", "?DELETE:3", "?CHANGE:2"}) {
      if (FIELD() == control(button)) Tabs.ShowTabCaptions();
    }
  }
  return level;
}

// ---- the save ----

bool ReceiptEntryForm::refusedReadOnly() { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

int ReceiptEntryForm::TAKECOMPLETED() {
  if (Request == InsertRecord || Request == ChangeRecord) {
    // The checks run before the frame stores anything, and a refusal leaves without calling it. A
    // view skips them.
    if (!saveChecks()) return Level::Notify;
  }
  int level = FrameWindowManager::TAKECOMPLETED();
  // A save that did not complete must not leave the receipt marked as saved, since the flag
  // outlives this call.
  if (Response != RequestCompleted) ReceiptSaved = false;
  return level;
}

bool ReceiptEntryForm::depositReferenceAllowed() {
  std::string reference = CLIP(ARRB.DepositRef.view());
  if (!reference.empty()) {
    std::vector<DepositUse> uses;
    // If the other receipts cannot be read, the reference is refused, as a conflict could not be
    // ruled out.
    if (!OtherReceiptDeposits(ARRB.ReceiptNumber, uses)) return false;
    std::optional<std::string> other =
        ConflictingDepositAccount(uses, ARRB.ReceiptNumber, reference, ARRB.GLACCOUNT.view());
    if (other) {
      MESSAGE("Deposit Reference '" + reference + Design.depositUsedFor + *other + Design.depositTwoAccounts,
              "Invalid Deposit Reference", Icon::Exclamation);
      return false;
    }
  }
  auto& queue = CurrentReceiptList().DepositRefQueue;
  std::pair<std::string, std::string> pair{reference, CLIP(ARRB.GLACCOUNT.view())};
  // Only a pair that passed is remembered, and only once. A blank reference skips the conflict
  // check but is still queued with its account.
  if (std::find(queue.begin(), queue.end(), pair) == queue.end()) queue.push_back(pair);
  return true;
}

// ---- closing ----

bool ReceiptEntryForm::closesUnsaved(ReceiptCardPayment::Closing card) {
  // A reversed card was asked about already.
  const bool closes = card != ReceiptCardPayment::Closing::Kept &&
                      (card != ReceiptCardPayment::Closing::Closes || confirmsCancel()) && Card.DropStoredReceipt();
  // The order of the && terms matters: DropStoredReceipt may delete the record, so it runs last,
  // after consent. With Kept neither the question nor the delete happens; with Voided the question
  // is skipped but the delete is still tried; with Closes confirmsCancel must agree first.
  if (!closes) {
    ONCLOSEEVENTCANCELLED();
    return false;
  }
  // The question has been settled by now, so the frame's own is switched off.
  CancelAsks = false;
  return true;
}

int ReceiptEntryForm::Kill() {
  // A second call stops here, so beforeClosing does its clean-up once. The files are closed last
  // because that clean-up and the frame's closing come first and may still use them.
  if (Dead) return Level::Notify;
  beforeClosing();
  int level = FrameWindowManager::Kill();
  closeFiles();
  return level;
}

}  // namespace kv
