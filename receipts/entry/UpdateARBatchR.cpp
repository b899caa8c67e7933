// UpdateARBatchR: the form of one receipt batch ("Update the ARBatch File"),
// a member of the batch forms (frame/BatchForm.h), which tells what every
// batch form does.
//
// GLOBALREQUEST: 1 add, 2 change, 3 delete, 6 view; the batch to change,
// delete or view is in the ARBATCHR buffer. GLOBALRESPONSE answers 1 when
// the batch was saved (it is then in the buffer), 2 when cancelled or
// viewed.
//
// The batch holds what each receipt entered into it starts from: the cash
// account, the distribution of the amount to the customer's invoices,
// whether it is a job billing receipt, and whether the form reopens for the
// next receipt. Only the owner, or a user who gave the system password,
// changes the owner. A changed ID takes the receipts entered meanwhile
// under the old ID with it.
#include <optional>
#include <string>

#include "frame/BatchForm.h"
#include "frame/BatchReceipts.h"
#include "invoices/batches/SystemPassword.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARBatchRInternal {

// Controls of the window "UPDATEARBATCHR$QUICKWINDOW".
constexpr int UserEntry = 5;
constexpr int ProgressBillingCheck = 17;
constexpr int HelpButton = 23;

constexpr BatchFormControls controls{.settingsGroup = 1,
                                     .batchIdEntry = 3,
                                     .descriptionEntry = 7,
                                     .securityList = 9,
                                     .accountEntry = 11,
                                     .accountLookup = 12,
                                     .okButton = 21,
                                     .cancelButton = 22,
                                     .overrideButton = 24,
                                     .passwordPrompt = 25,
                                     .passwordEntry = 26,
                                     .goButton = 27};

// A typed cash account missing from the ledger opens the pick list with
// REPORTFILTER as it is; only the look-up button asks for checking accounts.
constexpr BatchFormKind kind{.procedure = "UpdateARBatchR",
                             .moduleTitle = "AR Receipts",
                             .batchNoun = "receipt batch",
                             .titleNoun = "AR Receipt Batch",
                             .batchFileName = "ARBatchR",
                             .passwordName = "ENTEREDPASSWORD",
                             .lookupAccountFilter = "Checking Accounts",
                             .typedAccountFilter = "",
                             .usesStartPosition = false};

// Whether a batch with this ID is on file; nothing when ARBATCHR cannot be
// read (the ID is then refused).
std::optional<bool> receiptBatchOnFile(USHORT batchID) {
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
  std::optional<std::vector<ULONG>> receipts = ReceiptsOfBatch(from);
  bool done = receipts.has_value();
  if (!done) failure = ERROR() + " Getting ARRcptB";
  for (ULONG receipt : receipts.value_or(std::vector<ULONG>())) {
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

class ThisWindow : public BatchFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : BatchFormWindow(kind, controls,
                        {&ARBR.BATCHID, &ARBR.UserID, &ARBR.Description, &ARBR.SECURE, &ARBR.DefaultAccount}, window,
                        navigation, ARBATCHR, RELATE::ARBATCHR, ARRCPTB, ACCESS::ARRCPTB) {}

  void PRIMEFIELDS() override {
    ARBR.UserID = UserID.view();
    ARBR.REINSERT = 1;
    ARBR.SECURE = 0;
    ARBR.AUTODISTRIBUTE = 0;
  }

protected:
  void rememberEntries() override { RememberEntries({"?ARBR:UserID", "?ARBR:Description", "?ARBR:DefaultAccount"}); }

  void showOwnFields() override {
    QuickWindow[ProgressBillingCheck].hidden = false;
    if (Request != InsertRecord && CLIP(ARBR.UserID.view()) != CLIP(UserID.view())) {
      QuickWindow[UserEntry].disabled = true;
    }
  }

  void acceptOwnControl(int control) override {
    if (control == HelpButton) PRESSKEY(KeyCode::F1);
  }

  std::optional<bool> holdsEntries() override { return holdsReceipts(StartingBatchID); }

  std::optional<bool> batchOnFile(USHORT batchID) override { return receiptBatchOnFile(batchID); }

  bool moveEntries(USHORT from, USHORT to, std::string& failure) override { return moveReceipts(from, to, failure); }

  bool systemPasswordMatches(std::string_view entered) override {
    return CheckSystemPassword(entered) == SystemPasswordCheck::Matches;
  }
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
