/*
 * Runs the insert, change and view form of a batch, with the controls, fields and wording handed
 * in, so one class can serve several kinds of batch. Init opens the files, primes the record and
 * notes the starting ID before the window is shown. Saving compares the ID with that one and
 * either takes the ordinary path or moves the entries and the batch in one transaction. A batch
 * secured by another user keeps its settings closed until the system password is given. Account
 * choices travel through the GLMASTER buffer and the global request, response and filter.
 */
#include "frame/BatchForm.h"

#include <string>

#include "frame/LogUserActivity.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BatchFormInternal {

// The wait for the locks of a batch and its entries when its ID changes.
constexpr double saveLockWait = 5;

}  // namespace BatchFormInternal

// The position of a text is the level stored in the record, so a new order would change what saved
// batches mean. The functions below count on exactly three texts.
const char* const BatchSecurityTexts[3] = {"Allow access to other users", "Disallow access to other users",
                                           "Hide from other users"};

BYTE BatchSecurityLevel(std::string_view text) {
  for (BYTE i = 0; i < 3; ++i) {
    // Trailing blanks are cut before comparing. A text that matches none of the three falls
    // through to level 0.
    if (CLIP(text) == BatchSecurityTexts[i]) return i;
  }
  return 0;
}

// A stored level above 2 shows the first text, which keeps the index inside the array.
const char* BatchSecurityText(BYTE level) { return BatchSecurityTexts[level <= 2 ? level : 0]; }

BatchFormWindow::BatchFormWindow(const BatchFormKind& kind, const BatchFormControls& controls,
                                 const BatchFormFields& fields, Window& window, NextTabStopClass& navigation,
                                 File& batchFile, RELATIONMANAGER& batches, File& entryFile, FILEMANAGER& entries)
    : FrameWindowManager(kind.procedure),
      QuickWindow(window),
      kind_(kind),
      controls_(controls),
      fields_(fields),
      Navigation(navigation),
      batchFile_(batchFile),
      batches_(batches),
      entryFile_(entryFile),
      entries_(entries) {
  F10AcceptsOk = true;
  RemembersPosition = true;
  UsesStartPosition = kind.usesStartPosition;
  // The window reaches these two members by name, so they are bound before Init hands Names to
  // OpenFrameWindow.
  Names.bindVariable("LOC:SECURE", SecureText);
  Names.bindVariable(std::string(kind.passwordName), Password);
}

int BatchFormWindow::Init() {
  if (int level = InitFrame()) return level;
  FirstField = controls_.batchIdEntry;
  AddItem(controls_.cancelButton, RequestCancelled);
  openFiles();
  AddUpdateFile(batches_);
  OkControl = controls_.okButton;
  if (Request == ViewRecord) {
    // A view never reaches PRIMEUPDATE in the other branch: no record is prepared for saving, and
    // cancelling asks nothing.
    CanInsert = CanChange = CanDelete = false;
    CancelAsks = false;
  } else if (PRIMEUPDATE() != Level::Benign) {
    return Level::Notify;
  }
  // Taken after the record is primed and before the user can type, because CHANGEACTION uses it to
  // tell an ordinary save from a change of ID.
  StartingBatchID = *fields_.batchID;
  OpenFrameWindow(QuickWindow, &Names);
  rememberEntries();
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  // TAKEFIELDEVENT sees F2 as an alert key only because it is registered on this control.
  QuickWindow[controls_.accountEntry].alerts.insert(KeyCode::F2);
  SetUpLetterCase({controls_.descriptionEntry}, "DEF");
  showBatch();
  SetUpHelp(kind_.procedure);
  SetUpNavigation(Navigation, {controls_.okButton});
  return Level::Benign;
}

int BatchFormWindow::Kill() {
  int level = FrameWindowManager::Kill();
  if (level) return level;
  GLMASTER.Close();
  if (entriesOpened_) entries_.Close();
  if (batchesOpened_) batches_.Close();
  return Level::Benign;
}

int BatchFormWindow::Ask() {
  switch (Request) {
    case InsertRecord:
      QuickWindow.title = "Adding " + std::string(kind_.titleArticle) + " " + std::string(kind_.titleNoun);
      break;
    case ChangeRecord:
      QuickWindow.title = "Changing " + std::string(kind_.titleArticle) + " " + std::string(kind_.titleNoun);
      break;
    case ViewRecord: QuickWindow.title = "View Record"; break;
    default: break;
  }
  return FrameWindowManager::Ask();
}

int BatchFormWindow::Run(int number, int request) {
  // A view gets no pick list. The answer is then the same as for a cancelled list, so callers
  // leave the account as it is.
  if (number != AccountPickList || Request == ViewRecord) return RequestCancelled;
  GLOBALREQUEST = static_cast<BYTE>(request);
  // Preset, so that a list closed without setting a response does not leave an older one to be
  // read as a choice.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("BROWSEGLMASTER");
  return GLOBALRESPONSE;
}

int BatchFormWindow::TAKEACCEPTED() {
  int control = ACCEPTED();
  // Tested before the base class handles OK, so a refusal returns before any saving starts.
  if (control == controls_.okButton && Request != ViewRecord &&
      ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) {
    return Level::Notify;
  }
  int level = FrameWindowManager::TAKEACCEPTED();
  if (control == controls_.securityList) {
    *fields_.secure = BatchSecurityLevel(SecureText.view());
  } else if (control == controls_.accountEntry) {
    // The lookup is skipped while the window accepts all its fields together, so the pick list
    // does not open in the middle of that pass.
    if (!QuickWindow.acceptingAll() && !lookUpTypedAccount()) return Level::Notify;
  } else if (control == controls_.accountLookup) {
    pickAccount();
  } else if (control == controls_.overrideButton) {
    offerOverride();
  } else if (control == controls_.passwordEntry) {
    // Completing the password entry acts as a press of Go, so both ways lead through tryOverride.
    POST(Event::Accepted, controls_.goButton);
  } else if (control == controls_.goButton) {
    tryOverride();
  } else {
    acceptOwnControl(control);
  }
  return level;
}

int BatchFormWindow::TAKEFIELDEVENT() {
  if (FIELD() == controls_.accountEntry && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
    // F2 becomes a press of the lookup button, so key and button share pickAccount.
    POST(Event::Accepted, controls_.accountLookup);
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

int BatchFormWindow::INSERTACTION() {
  beforeInsert();
  int level = FrameWindowManager::INSERTACTION();
  if (level == Level::Benign) logAction("Added ");
  return level;
}

int BatchFormWindow::CHANGEACTION() {
  // Asked before the save, while the buffer can still differ from the stored record. A save that
  // changed nothing is not logged.
  bool changed = RecordChanged();
  // An ID still at 12 takes the ordinary path; 12 retyped as 15 goes through changeBatchID, so
  // that the entries follow.
  int level = *fields_.batchID == StartingBatchID ? FrameWindowManager::CHANGEACTION() : changeBatchID();
  if (level == Level::Benign && changed) logAction("Changed ");
  return level;
}

void BatchFormWindow::openFiles() {
  // The results are kept so that Kill closes these two only if they were opened here.
  batchesOpened_ = batches_.Open() == Level::Benign;
  entriesOpened_ = entries_.Open() == Level::Benign;
  GLMASTER.Open(true);
}

// ---- what the form shows ----

void BatchFormWindow::showBatch() {
  // When holdsEntries gives no answer, the batch counts as holding entries and its ID is locked.
  // Inserting and viewing leave keepsID_ false.
  keepsID_ = Request == ChangeRecord && holdsEntries().value_or(true);
  if (keepsID_) QuickWindow[controls_.batchIdEntry].disabled = true;
  SecureText = BatchSecurityText(*fields_.secure);
  if (securedAgainstUser()) {
    closeSettings(true);
    QuickWindow[controls_.overrideButton].hidden = false;
  }
  showOwnFields();
  DISPLAY();
}

bool BatchFormWindow::securedAgainstUser() const {
  // Level 0 is open to everyone; at any other level only the owner passes. Trailing blanks in the
  // two names do not count.
  return *fields_.secure != 0 && CLIP(fields_.owner->view()) != CLIP(UserID.view());
}

// The group and every control in it, so that none of them takes a key or a
// script's step while the group is closed. Opening it leaves the ID of a
// batch that holds entries as it is.
void BatchFormWindow::closeSettings(bool closed) {
  QuickWindow[controls_.settingsGroup].disabled = closed;
  for (Control& control : QuickWindow.controls()) {
    if (inSettingsGroup(control.layout().parent)) control.disabled = closed;
  }
  // Must follow the loop, which may just have enabled the ID entry along with the rest of the
  // group.
  if (keepsID_) QuickWindow[controls_.batchIdEntry].disabled = true;
}

bool BatchFormWindow::inSettingsGroup(int parent) {
  // Climbs from parent to parent until it meets the group or reaches 0, so controls in nested
  // groups are found too.
  for (; parent; parent = QuickWindow[parent].layout().parent) {
    if (parent == controls_.settingsGroup) return true;
  }
  return false;
}

// ---- the account ----

// A typed account must be on file; else the pick list offers the accounts.
// False when the user chose none.
bool BatchFormWindow::lookUpTypedAccount() {
  // An empty account is accepted without a lookup.
  if (fields_.account->empty()) return true;
  GLMASTER.Set("Account", Value(fields_.account->view()));
  if (GLMASTER.TryFetch("KEYACCOUNT") == Level::Benign) return true;
  if (!kind_.typedAccountFilter.empty()) REPORTFILTER = kind_.typedAccountFilter;
  if (Run(AccountPickList, SelectRecord) == RequestCompleted) {
    *fields_.account = GLMASTER.Get("Account").toString();
    DISPLAY(controls_.accountEntry);
    return true;
  }
  // The cursor goes back to the account, and the false result makes TAKEACCEPTED return Notify.
  SELECT(controls_.accountEntry);
  return false;
}

void BatchFormWindow::pickAccount() {
  // Brings the typed text into the fields first, so that GLMASTER is set to the account now on the
  // window.
  Update();
  REPORTFILTER = kind_.lookupAccountFilter;
  GLMASTER.Set("Account", Value(fields_.account->view()));
  if (Run(AccountPickList, SelectRecord) == RequestCompleted) *fields_.account = GLMASTER.Get("Account").toString();
  DISPLAY(controls_.accountEntry);
}

// ---- the override ----

void BatchFormWindow::offerOverride() {
  for (int control : {controls_.passwordPrompt, controls_.passwordEntry, controls_.goButton}) {
    QuickWindow[control].hidden = false;
  }
  SELECT(controls_.passwordEntry);
}

void BatchFormWindow::tryOverride() {
  Update();
  if (!systemPasswordMatches(Password.view())) {
    MESSAGE("Please enter the correct System Password.", "Incorrect Password", Icon::Asterisk);
    SELECT(controls_.passwordEntry);
    return;
  }
  // Opens the controls on this form only; the security level in the batch's record stays as it
  // was.
  closeSettings(false);
  for (int control :
       {controls_.overrideButton, controls_.passwordPrompt, controls_.passwordEntry, controls_.goButton}) {
    QuickWindow[control].hidden = true;
  }
  // Cleared before the redraw, so the typed password does not stay in the bound variable.
  Password = "";
  logAction("Overrode the security of ");
  DISPLAY();
}

// ---- saving ----

// A new ID takes the batch's entries along, in one transaction with the
// batch; an ID another batch holds, or one that cannot be checked, is
// refused before anything is written.
int BatchFormWindow::changeBatchID() {
  using namespace BatchFormInternal;
  std::string fileName(kind_.batchFileName);
  // There are three answers: true for an ID in use, false for a free one, and no value when the
  // check itself failed. Only false goes on to the save.
  std::optional<bool> taken = batchOnFile(*fields_.batchID);
  if (!taken || *taken) {
    MESSAGE(taken ? "Batch " + std::to_string(*fields_.batchID) + " already exists.|Please enter another Batch ID."
                  : ERROR() + " Getting " + fileName + "|The batch ID was not changed.",
            "Batch ID", taken ? Icon::Asterisk : Icon::Hand);
    SELECT(controls_.batchIdEntry);
    return Level::Notify;
  }
  // Both files are locked before the first entry moves. A failed LOGOUT shows in ERRORCODE, and
  // nothing has been written by then, so there is nothing to roll back.
  LOGOUT(saveLockWait, {&entryFile_, &batchFile_});
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving " + fileName + "|The batch was not saved.", "Batch Not Saved", Icon::Hand);
    return Level::Notify;
  }
  std::string failure;
  if (!moveEntries(StartingBatchID, *fields_.batchID, failure)) {
    // The rollback comes before the message, so the locks are not held while the user reads it.
    ROLLBACK();
    if (!failure.empty()) MESSAGE(failure + "|The batch was not saved.", "Batch Not Saved", Icon::Hand);
    return Level::Notify;
  }
  if (Primary->Update() != Level::Benign) {
    // Entries already moved to the new ID go back to the old one when the batch record is refused.
    ROLLBACK();
    return Level::Notify;
  }
  COMMIT();
  // COMMIT reports through ERRORCODE as well. Without this test a failed commit would return
  // Benign and be logged as a change.
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving " + fileName + "|The batch was not saved.", "Batch Not Saved", Icon::Hand);
    return Level::Notify;
  }
  return Level::Benign;
}

void BatchFormWindow::logAction(std::string_view what) {
  // The ID is read at the time of logging, so a batch moved from 12 to 15 is logged as 15. The
  // action text brings its own trailing space.
  LogUserActivity(kind_.moduleTitle, std::string(what) + std::string(kind_.batchNoun) + " (" +
                                         std::to_string(*fields_.batchID) + ") " +
                                         CLIP(fields_.description->view()));
}

}  // namespace kv
