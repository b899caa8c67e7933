// UpdateCSBatch: the form of one cash register ("Update the INBatch File"),
// a member of the batch forms (frame/BatchForm.h), which tells what every
// batch form does: its titles, the owner's security with the system
// password's override, the register number that stays while the register
// holds records, the log of additions and changes.
//
// GLOBALREQUEST: 1 add, 2 change, 6 view; the register to change or view
// is in the CSBATCH buffer. GLOBALRESPONSE answers 1 when the register was
// saved, 2 when cancelled or viewed.
//
// What only the register has: a number from 1 to 99 (register 100 holds
// the card reversals still to be made, 100 more than a register a sale
// waiting for them), the AR invoice batch that receives its sales placed on
// account, and the cash put into or taken out of its drawer outside a sale:
// AdjustDrawerFloat confirms the movement and moves the float, and the form
// adds the drawer row that the proof listing and the posting carry. A
// movement stays when the form is cancelled afterwards.
#include <algorithm>
#include <optional>
#include <string>

#include "frame/BatchForm.h"
#include "frame/NextTabStopClass.h"
#include "invoices/batches/SystemPassword.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/SaleHandOver.h"
#include "receivables/RegisterTotals.h"

namespace kv {

namespace UpdateCSBatchInternal {

constexpr BatchFormControls controls{.settingsGroup = 1,
                                     .batchIdEntry = 3,
                                     .descriptionEntry = 7,
                                     .securityList = 9,
                                     .accountEntry = 10,
                                     .accountLookup = 11,
                                     .okButton = 22,
                                     .cancelButton = 23,
                                     .overrideButton = 25,
                                     .passwordPrompt = 26,
                                     .passwordEntry = 27,
                                     .goButton = 28};
constexpr int BatchEntry = 13;
constexpr int BatchLookup = 14;
constexpr int FloatDisplay = 17;
constexpr int AddCashButton = 18;
constexpr int RemoveCashButton = 19;
constexpr int HelpButton = 24;

constexpr BatchFormKind kind{.procedure = "UpdateCSBatch",
                             .moduleTitle = "CS Process Cash Register Receipts",
                             .batchNoun = "cash register",
                             .titleNoun = "Register",
                             .batchFileName = "CSBatch",
                             .passwordName = "ENTEREDPASSWORD",
                             .lookupAccountFilter = "",
                             .typedAccountFilter = "",
                             .usesStartPosition = false,
                             .titleArticle = "a"};

constexpr USHORT HighestRegister = 99;
constexpr std::size_t MovementTextLength = 40;

std::optional<bool> registerOnFile(USHORT id) {
  const CSBATCHRecord kept = CSB;
  CLEAR(CSBATCH);
  CSB.BatchID = id;
  GET(CSBATCH, CSB.KEYBATCHID);
  std::optional<bool> found;
  if (ERRORCODE() == 0) found = true;
  else if (ERRORCODE() == ErrorCode::RecordNotFound) found = false;
  CSB = kept;
  return found;
}

// Whether the register has any unposted record, suspended or not; nothing
// when the file cannot be read.
std::optional<bool> registerHoldsRecords(USHORT id) {
  const CSHEADBALIASRecord kept = CSHA;
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = id;
  bool found = false;
  ScanResult scan = ScanMatching(CSHA.KEYBATCHID, 1, ScanVisitor([&] {
                                   found = true;
                                   return ScanStep::Stop;
                                 }));
  CSHA = kept;
  if (scan.failed()) return std::nullopt;
  return found;
}

// Gives the unposted records of register `from` the register `to`.
bool moveRegisterRecords(USHORT from, USHORT to, std::string& failure) {
  const CSHEADBALIASRecord kept = CSHA;
  std::vector<std::int64_t> positions;
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = from;
  bool done = !ScanMatching(CSHA.KEYBATCHID, 1, [&] { positions.push_back(POSITION(CSHEADBALIAS)); }).failed();
  if (!done) failure = ERROR() + " Getting CSHeadB";
  for (std::size_t i = 0; done && i < positions.size(); ++i) {
    GET(CSHEADBALIAS, positions[i]);
    if (ERRORCODE() == 0) {
      CSHA.BATCHID = to;
      PUT(CSHEADBALIAS);
    }
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Saving CSHeadB";
      done = false;
    }
  }
  CSHA = kept;
  return done;
}

// The drawer row's first bill-to line, cut at 40 characters.
std::string movementText(bool payOut, std::string_view source, std::string_view account) {
  const bool other = CLIP(source) == "Other";
  std::string text = payOut ? "Cash Removed from Drawer, sent to " : "Cash Added to Drawer from ";
  text += other ? "Account " + CLIP(account) : CLIP(source);
  return text.substr(0, std::min(text.size(), MovementTextLength));
}

class ThisWindow : public BatchFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : BatchFormWindow(kind, controls, {&CSB.BatchID, &CSB.UserID, &CSB.Description, &CSB.Secure, &NoAccount},
                        window, navigation, CSBATCH, RELATE::CSBATCH, CSHEADBALIAS, ACCESS::CSHEADBALIAS) {}

  void PRIMEFIELDS() override {
    CSB.UserID = UserID.view();
    CSB.Secure = 0;
  }

  int TAKEACCEPTED() override {
    const int control = ACCEPTED();
    if (control == controls.okButton && Request != ViewRecord && !registerNumberAccepted()) return Level::Notify;
    return BatchFormWindow::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == BatchEntry && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      POST(Event::Accepted, BatchLookup);
      return Level::Notify;
    }
    return BatchFormWindow::TAKEFIELDEVENT();
  }

  STRING<30> BatchDescription;
  STRING<12> NoAccount;

protected:
  void rememberEntries() override { RememberEntries({"?CSB:UserID", "?CSB:Description"}); }

  void showOwnFields() override {
    QuickWindow[BatchEntry].alerts.insert(KeyCode::F2);
    // A register not yet on file has no drawer to move cash in or out of.
    const bool drawer = Request == ChangeRecord;
    QuickWindow[AddCashButton].disabled = !drawer;
    QuickWindow[RemoveCashButton].disabled = !drawer;
    showBatchDescription();
  }

  void acceptOwnControl(int control) override {
    if (control == HelpButton) PRESSKEY(KeyCode::F1);
    else if (control == BatchEntry) acceptBatch();
    else if (control == BatchLookup) pickBatch();
    else if (control == AddCashButton) moveCash(false);
    else if (control == RemoveCashButton) moveCash(true);
  }

  std::optional<bool> holdsEntries() override { return registerHoldsRecords(StartingBatchID); }
  std::optional<bool> batchOnFile(USHORT id) override { return registerOnFile(id); }
  bool moveEntries(USHORT from, USHORT to, std::string& failure) override {
    return moveRegisterRecords(from, to, failure);
  }
  bool systemPasswordMatches(std::string_view entered) override {
    return CheckSystemPassword(entered) == SystemPasswordCheck::Matches;
  }

private:
  bool registerNumberAccepted() {
    if (CSB.BatchID >= 1 && CSB.BatchID <= HighestRegister) return true;
    MESSAGE(CSB.BatchID == 0 ? "Please select a Register ID from 1 to 99." : "Please select a Register ID lower than 100.",
            "Invalid Register ID", Icon::Asterisk);
    SELECT(controls.batchIdEntry);
    return false;
  }

  void showBatchDescription() {
    BatchDescription = "";
    if (CSB.PROOFED != 0) {
      const ARBATCHRecord kept = ARB;
      CLEAR(ARBATCH);
      ARB.BatchID = CSB.PROOFED;
      GET(ARBATCH, ARB.KEYBATCHID);
      if (ERRORCODE() == 0) BatchDescription = ARB.Description.view();
      ARB = kept;
    }
    DISPLAY();
  }

  // A typed batch that is not on file opens the batch list.
  void acceptBatch() {
    if (CSB.PROOFED != 0 && !batchOnFile()) {
      if (!pickBatch()) SELECT(BatchEntry);
      return;
    }
    showBatchDescription();
  }

  bool batchOnFile() {
    const ARBATCHRecord kept = ARB;
    CLEAR(ARBATCH);
    ARB.BatchID = CSB.PROOFED;
    GET(ARBATCH, ARB.KEYBATCHID);
    const bool found = ERRORCODE() == 0;
    ARB = kept;
    return found;
  }

  // The register keeps the batch's number in one byte: a batch numbered
  // above 255 cannot be chosen.
  bool pickBatch() {
    CLEAR(ARBATCH);
    ARB.BatchID = CSB.PROOFED;
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("SelectAIABatch");
    bool chosen = GLOBALRESPONSE == RequestCompleted;
    if (chosen && ARB.BatchID > 255) {
      MESSAGE("A register takes AR invoice batches numbered up to 255.|Please choose another batch.",
              "Invalid AR Invoice Batch", Icon::Asterisk);
      chosen = false;
    }
    if (chosen) CSB.PROOFED = static_cast<BYTE>(ARB.BatchID);
    showBatchDescription();
    return chosen;
  }

  // The drawer window reads the register afresh into the buffer to move its
  // float; what the user typed here is kept, with the float it left.
  void moveCash(bool payOut) {
    if (Request != ChangeRecord) return;
    const CSBATCHRecord edited = CSB;
    SaleHandOver& handOver = CurrentSaleHandOver();
    handOver.DrawerAdjusted = 0;
    handOver.DrawerMode = payOut ? "R" : "A";
    CSB.BatchID = StartingBatchID;
    CallProcedure("AdjustDrawerFloat");
    const Decimal floatAfter = CSB.FLOATAMOUNT;
    const bool adjusted = handOver.DrawerAdjusted == 1;
    CSB = edited;
    if (!adjusted) return;
    CSB.FLOATAMOUNT = floatAfter;
    addDrawerRow(handOver, payOut);
    DISPLAY(FloatDisplay);
  }

  void addDrawerRow(const SaleHandOver& handOver, bool payOut) {
    OpenedFor sales(ACCESS::CSHEADB);
    if (!sales.opened()) return;
    CLEAR(CSHEADB);
    if (!ReserveAutoNumber(CSHEADB)) {
      MESSAGE(ERROR() + " Autoincrementing CSHeadB");
      return;
    }
    CSHB.BATCHID = StartingBatchID;
    CSHB.SoldBy = UserID.view();
    CSHB.BillToLine1 = movementText(payOut, handOver.DESTINATION.view(), handOver.DESTINATIONACCOUNT.view());
    const Decimal total = DrawerRowTotal(handOver.AMOUNT, payOut);
    CSHB.TOTAL = total;
    CSHB.DrawerAmount = total;
    CSHB.Date = TODAY();
    CSHB.Time = CLOCK();
    CSHB.TRANSITUSERID = handOver.CONFIRMEDBY;
    CSHB.TransitDestination = handOver.DESTINATION;
    CSHB.TransitAccount = handOver.DESTINATIONACCOUNT;
    ADD(CSHEADB);
    if (ERRORCODE() == 0) return;
    MESSAGE(ERROR() + " Inserting CSHeadB");
    ReleaseAutoNumber(CSHEADB);
  }
};

}  // namespace UpdateCSBatchInternal

void UpdateCSBatch() {
  using namespace UpdateCSBatchInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarpos", "UpdateCSBatch$WINDOW");
  ThisWindow manager(QuickWindow, navigation);
  OpenedFor batches(ACCESS::ARBATCH, OpenedFor::Failure::Kept);
  PUSHBIND();
  BIND("LOC:BATCHD", manager.BatchDescription);
  BIND("LOC:NOACCOUNT", manager.NoAccount);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
  POPBIND();
}

KV_INTERNAL_PROCEDURE(UpdateCSBatch);

}  // namespace kv
