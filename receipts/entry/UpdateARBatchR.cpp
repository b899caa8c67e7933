// UpdateARBatchR: the form of one receipt batch ("Update the ARBatch File").
//
// GLOBALREQUEST: 1 add, 2 change, 3 delete, 6 view; the batch to change,
// delete or view is in the ARBATCHR buffer. GLOBALRESPONSE answers 1 when
// the batch was saved (it is then in the buffer), 2 when cancelled or
// viewed.
//
// The batch holds what each receipt entered into it starts from: the cash
// account, the distribution of the amount to the customer's invoices,
// whether it is a job billing receipt, and whether the form reopens for the
// next receipt. A batch secured by its owner opens with every field disabled
// for anyone else; the system password (SystemPassword.h) opens them. Only
// the owner, or a user who gave the password, changes the owner.
//
// A batch that holds receipts keeps its ID. A changed ID is checked against
// every batch on file, and the receipts entered meanwhile under the old ID
// and the batch are written in one transaction, so that they never part.
#include <optional>
#include <string>

#include "frame/FileByLabel.h"
#include "frame/FrameWindowManager.h"
#include "frame/LogUserActivity.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/SystemPassword.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARBatchRInternal {

// Controls of the window "UPDATEARBATCHR$QUICKWINDOW".
constexpr int DisableGroup = 1;
constexpr int BatchIdEntry = 3;
constexpr int UserEntry = 5;
constexpr int DescriptionEntry = 7;
constexpr int SecurityList = 9;
constexpr int AccountEntry = 11;
constexpr int AccountLookup = 12;
constexpr int ProgressBillingCheck = 17;
constexpr int OkButton = 21;
constexpr int CancelButton = 22;
constexpr int HelpButton = 23;
constexpr int OverrideButton = 24;
constexpr int PasswordPrompt = 25;
constexpr int PasswordEntry = 26;
constexpr int GoButton = 27;

constexpr const char* securityTexts[] = {"Allow access to other users", "Disallow access to other users",
                                         "Hide from other users"};
constexpr std::string_view moduleTitle = "AR Receipts";
// The wait for the locks of a batch and its receipts when its ID changes.
constexpr double saveLockWait = 5;

bool securedAgainst(const ARBATCHRRecord& batch, std::string_view user) {
  return batch.SECURE != 0 && CLIP(batch.UserID.view()) != CLIP(user);
}

// Whether a batch with this ID is on file; nothing when ARBATCHR cannot be
// read (the ID is then refused).
std::optional<bool> batchOnFile(USHORT batchID) {
  ARBATCHRRecord kept = ARBR;
  CLEAR(ARBATCHR);
  ARBR.BATCHID = batchID;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  std::optional<bool> found;
  if (ERRORCODE() == 0) found = true;
  else if (ERRORCODE() == ErrorCode::RecordNotFound) found = false;
  ARBR = kept;
  return found;
}

// Whether the batch holds a receipt; nothing when ARRCPTB cannot be read.
std::optional<bool> holdsReceipts(USHORT batchID) {
  ARRCPTBRecord kept = ARRB;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = batchID;
  SET(ARRB.KEYBATCHID, ARRB.KEYBATCHID);
  NEXT(ARRCPTB);
  std::optional<bool> holds;
  if (ERRORCODE() == 0) holds = ARRB.BATCHID == batchID;
  else if (ERRORCODE() == ErrorCode::RecordNotAvailable) holds = false;
  ARRB = kept;
  return holds;
}

// Gives the receipts of batch `from` the batch `to`; false (the error in
// the thread's state) when a receipt could not be read or written.
bool moveReceipts(USHORT from, USHORT to, std::string& failure) {
  ARRCPTBRecord kept = ARRB;
  std::vector<ULONG> receipts;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = from;
  SET(ARRB.KEYBATCHID, ARRB.KEYBATCHID);
  for (;;) {
    NEXT(ARRCPTB);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0 || ARRB.BATCHID != from) break;
    receipts.push_back(ARRB.ReceiptNumber);
  }
  bool done = ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotAvailable;
  if (!done) failure = ERROR() + " Getting ARRcptB";
  for (ULONG receipt : receipts) {
    if (!done) break;
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = receipt;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    if (ERRORCODE() == 0) {
      ARRB.BATCHID = to;
      PUT(ARRCPTB);
    }
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Saving ARRcptB";
      done = false;
    }
  }
  ARRB = kept;
  return done;
}

class ThisWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateARBatchR"), QuickWindow(window), Navigation(navigation) {
    F10AcceptsOk = true;
    RemembersPosition = true;
    Names.bindVariable("LOC:SECURE", SecureText);
    Names.bindVariable("ENTEREDPASSWORD", EnteredPassword);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BatchIdEntry;
    AddItem(CancelButton, RequestCancelled);
    openFiles();
    AddUpdateFile(RELATE::ARBATCHR);
    OkControl = OkButton;
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    StartingBatchID = ARBR.BATCHID;
    OpenFrameWindow(QuickWindow, &Names);
    RememberEntries({"?ARBR:UserID", "?ARBR:Description", "?ARBR:DefaultAccount"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    QuickWindow[AccountEntry].alerts.insert(KeyCode::F2);
    SetUpLetterCase({DescriptionEntry}, "DEF");
    showBatch();
    SetUpHelp("UpdateARBatchR");
    SetUpNavigation(Navigation, {OkButton});
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (level) return level;
    GLMASTER.Close();
    if (receiptsOpened_) ACCESS::ARRCPTB.Close();
    if (batchesOpened_) RELATE::ARBATCHR.Close();
    return Level::Benign;
  }

  int Ask() override {
    switch (Request) {
      case InsertRecord: QuickWindow.title = "Adding an AR Receipt Batch"; break;
      case ChangeRecord: QuickWindow.title = "Changing an AR Receipt Batch"; break;
      case ViewRecord: QuickWindow.title = "View Record"; break;
      default: break;
    }
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    ARBR.UserID = UserID.view();
    ARBR.REINSERT = 1;
    ARBR.SECURE = 0;
    ARBR.AUTODISTRIBUTE = 0;
  }

  int Run(int number, int request) override {
    if (number != AccountPickList || Request == ViewRecord) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BROWSEGLMASTER");
    return GLOBALRESPONSE;
  }

  int TAKEACCEPTED() override {
    int control = ACCEPTED();
    if (control == OkButton && Request != ViewRecord && ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) {
      return Level::Notify;
    }
    int level = FrameWindowManager::TAKEACCEPTED();
    switch (control) {
      case SecurityList: ARBR.SECURE = secureOf(SecureText.view()); break;
      case AccountEntry:
        if (!QuickWindow.acceptingAll() && !lookUpTypedAccount()) return Level::Notify;
        break;
      case AccountLookup: pickAccount(); break;
      case OverrideButton: offerOverride(); break;
      case PasswordEntry: POST(Event::Accepted, GoButton); break;
      case GoButton: tryOverride(); break;
      case HelpButton: PRESSKEY(KeyCode::F1); break;
      default: break;
    }
    return level;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == AccountEntry && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      POST(Event::Accepted, AccountLookup);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int INSERTACTION() override {
    int level = FrameWindowManager::INSERTACTION();
    if (level == Level::Benign) logAction("Added receipt batch");
    return level;
  }

  int CHANGEACTION() override {
    bool changed = RecordChanged();
    int level = ARBR.BATCHID == StartingBatchID ? FrameWindowManager::CHANGEACTION() : changeBatchID();
    if (level == Level::Benign && changed) logAction("Changed receipt batch");
    return level;
  }

private:
  static constexpr int AccountPickList = 1;

  void openFiles() {
    batchesOpened_ = RELATE::ARBATCHR.Open() == Level::Benign;
    receiptsOpened_ = ACCESS::ARRCPTB.Open() == Level::Benign;
    GLMASTER.Open(true);
  }

  // ---- what the form shows ----

  void showBatch() {
    // A batch whose receipts cannot be counted keeps its ID as one that holds some.
    if (Request == ChangeRecord && holdsReceipts(StartingBatchID).value_or(true)) {
      QuickWindow[BatchIdEntry].disabled = true;
    }
    SecureText = securityTexts[ARBR.SECURE <= 2 ? ARBR.SECURE : 0];
    QuickWindow[ProgressBillingCheck].hidden = false;
    if (securedAgainst(ARBR, UserID.view())) {
      disableFields(true);
      QuickWindow[OverrideButton].hidden = false;
    }
    if (Request != InsertRecord && CLIP(ARBR.UserID.view()) != CLIP(UserID.view())) {
      QuickWindow[UserEntry].disabled = true;
    }
    DISPLAY();
  }

  // The group and every control in it, so that none of them takes a key
  // or a script's step while the group is closed.
  void disableFields(bool disabled) {
    QuickWindow[DisableGroup].disabled = disabled;
    for (Control& control : QuickWindow.controls()) {
      if (inGroup(control.layout().parent)) control.disabled = disabled;
    }
  }

  bool inGroup(int parent) {
    for (; parent; parent = QuickWindow[parent].layout().parent) {
      if (parent == DisableGroup) return true;
    }
    return false;
  }

  static BYTE secureOf(std::string_view text) {
    for (BYTE i = 0; i < 3; ++i) {
      if (CLIP(text) == securityTexts[i]) return i;
    }
    return 0;
  }

  // ---- the cash account ----

  // A typed account must be on file; else the pick list offers the
  // accounts. False when the user chose none.
  bool lookUpTypedAccount() {
    if (ARBR.DefaultAccount.empty()) return true;
    GLMASTER.Set("Account", Value(ARBR.DefaultAccount.view()));
    if (GLMASTER.TryFetch("KEYACCOUNT") == Level::Benign) return true;
    if (Run(AccountPickList, SelectRecord) == RequestCompleted) {
      ARBR.DefaultAccount = GLMASTER.Get("Account").toString();
      DISPLAY(AccountEntry);
      return true;
    }
    SELECT(AccountEntry);
    return false;
  }

  void pickAccount() {
    Update();
    REPORTFILTER = "Checking Accounts";
    GLMASTER.Set("Account", Value(ARBR.DefaultAccount.view()));
    if (Run(AccountPickList, SelectRecord) == RequestCompleted) {
      ARBR.DefaultAccount = GLMASTER.Get("Account").toString();
    }
    DISPLAY(AccountEntry);
  }

  // ---- the override ----

  void offerOverride() {
    for (int control : {PasswordPrompt, PasswordEntry, GoButton}) QuickWindow[control].hidden = false;
    SELECT(PasswordEntry);
  }

  void tryOverride() {
    Update();
    if (CheckSystemPassword(EnteredPassword.view()) != SystemPasswordCheck::Matches) {
      MESSAGE("Please enter the correct System Password.", "Incorrect Password", Icon::Asterisk);
      SELECT(PasswordEntry);
      return;
    }
    disableFields(false);
    QuickWindow[UserEntry].disabled = false;
    for (int control : {OverrideButton, PasswordPrompt, PasswordEntry, GoButton}) QuickWindow[control].hidden = true;
    EnteredPassword = "";
    LogUserActivity(moduleTitle, "Overrode the security of receipt batch (" + std::to_string(ARBR.BATCHID) + ") " +
                                     CLIP(ARBR.Description.view()));
    DISPLAY();
  }

  // ---- saving ----

  // A new ID takes the receipts entered meanwhile under the old one along,
  // in one transaction with the batch; an ID another batch holds, or one
  // that cannot be checked, is refused before anything is written.
  int changeBatchID() {
    std::optional<bool> taken = batchOnFile(ARBR.BATCHID);
    if (!taken || *taken) {
      MESSAGE(taken ? "Batch " + std::to_string(ARBR.BATCHID) + " already exists.|Please enter another Batch ID."
                    : ERROR() + " Getting ARBatchR|The batch ID was not changed.",
              "Batch ID", taken ? Icon::Asterisk : Icon::Hand);
      SELECT(BatchIdEntry);
      return Level::Notify;
    }
    LOGOUT(saveLockWait, ARRCPTB, ARBATCHR);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving ARBatchR|The batch was not saved.", "Batch Not Saved", Icon::Hand);
      return Level::Notify;
    }
    std::string failure;
    if (!moveReceipts(StartingBatchID, ARBR.BATCHID, failure)) {
      ROLLBACK();
      MESSAGE(failure + "|The batch was not saved.", "Batch Not Saved", Icon::Hand);
      return Level::Notify;
    }
    if (Primary->Update() != Level::Benign) {
      ROLLBACK();
      return Level::Notify;
    }
    COMMIT();
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving ARBatchR|The batch was not saved.", "Batch Not Saved", Icon::Hand);
      return Level::Notify;
    }
    return Level::Benign;
  }

  void logAction(std::string_view what) {
    LogUserActivity(moduleTitle,
                    std::string(what) + " (" + std::to_string(ARBR.BATCHID) + ") " + CLIP(ARBR.Description.view()));
  }

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  STRING<30> SecureText;
  STRING<20> EnteredPassword;
  USHORT StartingBatchID = 0;
  FileByLabel GLMASTER{"GLMASTER"};
  bool batchesOpened_ = false;
  bool receiptsOpened_ = false;
};

}  // namespace UpdateARBatchRInternal

void UpdateARBatchR() {
  using namespace UpdateARBatchRInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarrcp", "UPDATEARBATCHR$QUICKWINDOW");
  ThisWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARBatchR);

}  // namespace kv
