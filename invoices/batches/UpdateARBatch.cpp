// UpdateARBatch: the form of one invoice batch ("Update the ARBatch File").
//
// GLOBALREQUEST: 1 add, 2 change, 6 view; the batch to change or view is in
// the ARBATCH buffer, and for a change OtherBatchIDs holds the IDs of the
// other batches. GLOBALRESPONSE answers 1 when the batch was saved, 2 when
// cancelled or viewed.
//
// A batch secured by its owner opens with its settings disabled for anyone
// else; the system password (SystemPassword.h) opens them. A changed batch
// ID takes the batch's invoices with it: the new ID is checked against every
// batch on file, and the invoices and the batch are written in one
// transaction, so that they never part.
#include <string>

#include "frame/FileByLabel.h"
#include "frame/FrameWindowManager.h"
#include "frame/LogUserActivity.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/SystemPassword.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARBatchInternal {

// Controls of the window "UPDATEARBATCH$QUICKWINDOW".
constexpr int SettingsGroup = 1;
constexpr int BatchIdEntry = 3;
constexpr int DescriptionEntry = 7;
constexpr int SecurityList = 9;
constexpr int AccountEntry = 14;
constexpr int AccountLookup = 15;
constexpr int FormatButton = 22;
constexpr int QuilletGroup = 23;
constexpr int TradeFileEntry = 26;
constexpr int TradeFileLookup = 27;
constexpr int BillFileEntry = 29;
constexpr int BillFileLookup = 30;
constexpr int OkButton = 41;
constexpr int OverrideButton = 42;
constexpr int PasswordPrompt = 43;
constexpr int PasswordEntry = 44;
constexpr int GoButton = 45;
constexpr int CancelButton = 46;
constexpr int HelpButton = 47;

constexpr const char* securityTexts[] = {"Allow access to other users", "Disallow access to other users",
                                         "Hide from other users"};
constexpr std::string_view moduleTitle = "AR Invoices";
// The wait for the locks of a batch and its invoices when its ID changes.
constexpr double saveLockWait = 5;

class ThisWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateARBatch"), QuickWindow(window), Navigation(navigation) {
    F10AcceptsOk = true;
    RemembersPosition = true;
    UsesStartPosition = true;
    Names.bindVariable("LOC:SECURE", SecureText);
    Names.bindVariable("LOC:PASSWORD", Password);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BatchIdEntry;
    AddItem(CancelButton, RequestCancelled);
    openFiles();
    AddUpdateFile(RELATE::ARBATCH);
    OkControl = OkButton;
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    StartingBatchID = ARB.BatchID;
    OpenFrameWindow(QuickWindow, &Names);
    RememberEntries({"?ARB:ARAccount", "?ARB:ARBillFilename", "?ARB:ARInvFilename", "?ARB:Description", "?ARB:UserID"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    QuickWindow[AccountEntry].alerts.insert(KeyCode::F2);
    SetUpLetterCase({DescriptionEntry}, "DEF");
    showBatch();
    SetUpHelp("UpdateARBatch");
    SetUpNavigation(Navigation, {OkButton});
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (level) return level;
    GLMASTER.Close();
    if (invoicesOpened_) ACCESS::ARINVB.Close();
    if (batchesOpened_) RELATE::ARBATCH.Close();
    return Level::Benign;
  }

  int Ask() override {
    switch (Request) {
      case InsertRecord: QuickWindow.title = "Adding an AR Invoice Batch"; break;
      case ChangeRecord: QuickWindow.title = "Changing an AR Invoice Batch"; break;
      case ViewRecord: QuickWindow.title = "View Record"; break;
      default: break;
    }
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    ARB.UserID = UserID.view();
    ARB.DEFAULTINVOICETYPE = "T";
    ARB.WARNPREPAID = 1;
    ARB.REINSERT = 1;
    ARB.BILLCOSTCODE = 1;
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
      case SecurityList: ARB.SECURE = secureOf(SecureText.view()); break;
      case AccountEntry:
        if (!QuickWindow.acceptingAll() && !lookUpTypedAccount()) return Level::Notify;
        break;
      case AccountLookup: pickAccount(); break;
      case FormatButton: chooseFormat(); break;
      case TradeFileLookup: chooseFormFile(ARB.ARInvFilename, "Select an Invoice Format"); break;
      case BillFileLookup: chooseFormFile(ARB.ARBillFilename, "Select a Billing Format"); break;
      case OverrideButton: offerOverride(); break;
      case PasswordEntry: POST(Event::Accepted, GoButton); break;
      case GoButton: tryOverride(); break;
      case HelpButton: Help.ShowTopic(); break;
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
    ARB.SortID = NextBatchPosition();
    int level = FrameWindowManager::INSERTACTION();
    if (level == Level::Benign) logAction("Added invoice batch");
    return level;
  }

  int CHANGEACTION() override {
    bool changed = RecordChanged();
    int level = ARB.BatchID == StartingBatchID ? FrameWindowManager::CHANGEACTION() : changeBatchID();
    if (level == Level::Benign && changed) logAction("Changed invoice batch");
    return level;
  }

private:
  static constexpr int AccountPickList = 1;

  void openFiles() {
    batchesOpened_ = RELATE::ARBATCH.Open() == Level::Benign;
    invoicesOpened_ = ACCESS::ARINVB.Open() == Level::Benign;
    GLMASTER.Open(true);
  }

  // ---- what the form shows ----

  void showBatch() {
    if (Request == ChangeRecord && CountBatchInvoices(ARB.BatchID).value_or(1) > 0) {
      // A batch whose invoices cannot be counted keeps its ID as one that holds some.
      QuickWindow[BatchIdEntry].disabled = true;
    }
    if (CLIP(ARB.InvoiceFormat.view()).empty()) ARB.InvoiceFormat = "Default";
    showFormat();
    SecureText = securityTexts[ARB.SECURE <= 2 ? ARB.SECURE : 0];
    if (BatchSecuredAgainst(ARB, UserID.view())) {
      QuickWindow[SettingsGroup].disabled = true;
      QuickWindow[OverrideButton].hidden = false;
    }
    DISPLAY();
  }

  void showFormat() {
    QuickWindow[FormatButton].text = "Select Invoice Format (" + CLIP(ARB.InvoiceFormat.view()) + ")";
    QuickWindow[QuilletGroup].hidden = CLIP(ARB.InvoiceFormat.view()) != "Quillet";
    DISPLAY();
  }

  static BYTE secureOf(std::string_view text) {
    for (BYTE i = 0; i < 3; ++i) {
      if (CLIP(text) == securityTexts[i]) return i;
    }
    return 0;
  }

  // ---- field rules ----

  // A typed account must be on file; else the pick list offers the
  // accounts. False when the user chose none.
  bool lookUpTypedAccount() {
    if (ARB.ARAccount.empty()) return true;
    GLMASTER.Set("Account", Value(ARB.ARAccount.view()));
    if (GLMASTER.TryFetch("KEYACCOUNT") == Level::Benign) return true;
    REPORTFILTER = "Receivable Accounts";
    if (Run(AccountPickList, SelectRecord) == RequestCompleted) {
      ARB.ARAccount = GLMASTER.Get("Account").toString();
      DISPLAY(AccountEntry);
      return true;
    }
    SELECT(AccountEntry);
    return false;
  }

  void pickAccount() {
    Update();
    REPORTFILTER = "Receivable Accounts";
    GLMASTER.Set("Account", Value(ARB.ARAccount.view()));
    if (Run(AccountPickList, SelectRecord) == RequestCompleted) ARB.ARAccount = GLMASTER.Get("Account").toString();
    DISPLAY(AccountEntry);
  }

  void chooseFormat() {
    FULLNAME = "AR" + CLIP(ARB.InvoiceFormat.view());
    REPORTFILTER = "ARBatchInvoiceFormat";
    std::string before = FULLNAME.str();
    CallProcedure("SELECTCHECKFORMAT");
    std::string chosen = CLIP(FULLNAME.view());
    // A selector that is not there, or was cancelled, leaves the format.
    if (chosen.empty() || chosen == CLIP(before)) return;
    ARB.InvoiceFormat = chosen.substr(0, 10);
    showFormat();
  }

  template <std::size_t N>
  void chooseFormFile(STRING<N>& field, std::string_view title) {
    Update();
    if (CLIP(field.view()).empty()) field = DATAPATH.view();
    FileDialogRequest request;
    request.title = std::string(title);
    request.fileName = CLIP(field.view());
    request.mask = "Quillet Reports|*.rpt|All Files|*.*";
    std::vector<std::string> chosen = FILEDIALOG(request);
    if (!chosen.empty()) field = chosen.front();
    else if (CLIP(field.view()) == CLIP(DATAPATH.view())) field = "";
    DISPLAY();
  }

  // ---- the override ----

  void offerOverride() {
    for (int control : {PasswordPrompt, PasswordEntry, GoButton}) QuickWindow[control].hidden = false;
    SELECT(PasswordEntry);
  }

  void tryOverride() {
    Update();
    if (CheckSystemPassword(Password.view()) != SystemPasswordCheck::Matches) {
      MESSAGE("Please enter the correct System Password.", "Incorrect Password", Icon::Asterisk);
      SELECT(PasswordEntry);
      return;
    }
    QuickWindow[SettingsGroup].disabled = false;
    for (int control : {OverrideButton, PasswordPrompt, PasswordEntry, GoButton}) QuickWindow[control].hidden = true;
    Password = "";
    LogUserActivity(moduleTitle, "Overrode the security of invoice batch (" + std::to_string(ARB.BatchID) + ") " +
                                     CLIP(ARB.Description.view()));
    DISPLAY();
  }

  // ---- saving ----

  // A new ID takes the batch's invoices along, all in one transaction; an ID
  // another batch holds is refused before anything is written.
  int changeBatchID() {
    std::optional<bool> taken = BatchOnFile(ARB.BatchID);
    if (!taken || *taken) {
      MESSAGE(taken ? "Batch " + std::to_string(ARB.BatchID) + " already exists.|Please enter another Batch ID."
                    : ERROR() + " Getting ARBatch|The batch ID was not changed.",
              "Batch ID", taken ? Icon::Asterisk : Icon::Hand);
      SELECT(BatchIdEntry);
      return Level::Notify;
    }
    LOGOUT(saveLockWait, ARINVB, ARBATCH);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving ARBatch|The batch was not saved.", "Batch Not Saved", Icon::Hand);
      return Level::Notify;
    }
    if (!MoveBatchInvoices(StartingBatchID, ARB.BatchID) || Primary->Update() != Level::Benign) {
      ROLLBACK();
      return Level::Notify;
    }
    COMMIT();
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving ARBatch|The batch was not saved.", "Batch Not Saved", Icon::Hand);
      return Level::Notify;
    }
    return Level::Benign;
  }

  void logAction(std::string_view what) {
    LogUserActivity(moduleTitle,
                    std::string(what) + " (" + std::to_string(ARB.BatchID) + ") " + CLIP(ARB.Description.view()));
  }

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  STRING<30> SecureText;
  STRING<20> Password;
  USHORT StartingBatchID = 0;
  FileByLabel GLMASTER{"GLMASTER"};
  bool batchesOpened_ = false;
  bool invoicesOpened_ = false;
};

}  // namespace UpdateARBatchInternal

void UpdateARBatch() {
  using namespace UpdateARBatchInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarinv", "UPDATEARBATCH$QUICKWINDOW");
  ThisWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdateARBatch);

}  // namespace kv
