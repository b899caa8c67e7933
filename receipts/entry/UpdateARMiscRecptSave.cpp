// The miscellaneous receipt form's OK and Cancel: the checks a receipt
// passes, in their order, before it is stored (the payer, what it credits
// with the question before a control account, the amount, the rule that
// keeps a deposit reference to one checking account), and Cancel, which
// takes the attachments and notes of a receipt that was never saved with it.
#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ControlAccounts.h"
#include "receipts/entry/ReceiptListShared.h"
#include "receipts/entry/UpdateARMiscRecpt.h"

namespace kv {

namespace UpdateARMiscRecptSaveInternal {

bool customerExists(ULONG customerID) {
  ARCUSTRecord kept = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = customerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  bool found = ERRORCODE() == 0;
  ARC = kept;
  return found;
}

bool accountExists(std::string_view account) {
  GLMASTERRecord kept = GLM;
  CLEAR(GLMASTER);
  GLM.Account = account;
  GET(GLMASTER, GLM.KEYACCOUNT);
  bool found = ERRORCODE() == 0;
  GLM = kept;
  return found;
}

bool jobExists(std::string_view jobID) {
  JCHEADERRecord kept = JCH;
  CLEAR(JCHEADER);
  JCH.JobID = jobID;
  GET(JCHEADER, JCH.KEYJOBID);
  bool found = ERRORCODE() == 0;
  JCH = kept;
  return found;
}

bool costCodeExists(std::string_view jobID, std::string_view costCode) {
  JCCOSTRecord kept = JCC;
  CLEAR(JCCOST);
  JCC.RecordID = JobCostKey(jobID, costCode, COSTCODELEN);
  GET(JCCOST, JCC.KEYRECORDID);
  bool found = ERRORCODE() == 0;
  JCC = kept;
  return found;
}

void refuse(const std::string& what, std::string_view value) {
  MESSAGE("The " + what + " " + CLIP(value) + " is not on file.|Choose one that is before saving this receipt.",
          "Unknown " + what, Icon::Exclamation);
}

}  // namespace UpdateARMiscRecptSaveInternal

// Each check that fails puts the cursor where the clerk mends it.
bool UpdateARMiscRecptWindow::saveChecks() {
  if (refusedReadOnly()) return false;
  if (!nonCustomer() && ARRB.CUSTOMERID == 0) {
    SELECT(control("?ENTEREDCUSTOMER"));
    return false;
  }
  if (nonCustomer() && CLIP(ARRB.MiscSource.view()).empty()) {
    SELECT(control("?ARRB:MiscSource"));
    return false;
  }
  const std::string type = creditType();
  if (type == CreditToAccount) {
    if (CLIP(ARRB.CREDITACCOUNT.view()).empty() || !controlAccountAllowed()) {
      SELECT(control("?ARRB:CREDITACCOUNT"));
      return false;
    }
    ARRB.JOBID = "";
    ARRB.COSTCODE = "";
  } else {
    if (CLIP(ARRB.JOBID.view()).empty()) {
      SELECT(control("?ARRB:JOBID"));
      return false;
    }
    if (type == CreditToCostCode && CLIP(ARRB.COSTCODE.view()).empty()) {
      SELECT(control("?ARRB:COSTCODE"));
      return false;
    }
  }
  if (Decimal(ARRB.AMOUNT).isZero()) {
    SELECT(control("?ARRB:AMOUNT"));
    return false;
  }
  if (!referencesExist()) return false;
  if (!depositReferenceAllowed()) {
    SELECT(control("?ARRB:DepositRef"));
    return false;
  }
  CurrentReceiptList().DefaultReceiptDate = ARRB.RECEIPTDATE;
  ARRB.ATTACHMENTS = Tabs.HasAttachments() ? 1 : 0;
  ReceiptSaved = true;
  // A new receipt stays one when a card sale stored it (its save then
  // writes over the stored row).
  if (OriginalRequest == InsertRecord) Card.Saved();
  return true;
}

// Closing without saving a receipt charged by card on this visit (or a new
// one) reverses its payment first, or the form stays open; a new receipt
// that the sale stored then goes again.
void UpdateARMiscRecptWindow::SETRESPONSE(int response) {
  if (response != RequestCancelled || Request == ViewRecord || ReceiptSaved) {
    FrameWindowManager::SETRESPONSE(response);
    return;
  }
  if (!closesUnsaved(Card.CloseUnsaved(OriginalRequest == InsertRecord))) return;
  FrameWindowManager::SETRESPONSE(RequestCancelled);
}

// Money credited straight to a control account is asked about first; the
// company's set-up is read afresh for it, and a set-up that cannot be read
// refuses the save rather than skip the question.
bool UpdateARMiscRecptWindow::controlAccountAllowed() {
  SYSTEMSRecord company;
  const SetUpRecord read = ReadCompanySetUpInto(company);
  if (read == SetUpRecord::Unreadable) {
    TellWriteFailure(ERROR() + " Reading Systems", "Confirm Charge to Control Account");
    return false;
  }
  if (read == SetUpRecord::Missing) return true;
  std::optional<ControlAccountUse> use = ControlAccountOf(company, ARRB.CREDITACCOUNT.view());
  if (!use) return true;
  return MESSAGE(ControlAccountQuestion(GNAME.view(), *use), "Confirm Charge to Control Account", Icon::Question,
                 "&Yes|&No", 2) == 1;
}

// A customer, account, job or cost code that is not on file is refused with
// the field named, rather than stored.
bool UpdateARMiscRecptWindow::referencesExist() {
  using namespace UpdateARMiscRecptSaveInternal;
  struct Reference {
    bool missing;
    const char* what;
    std::string value;
    const char* use;
  };
  const std::string type = creditType();
  const Reference references[] = {
      {!nonCustomer() && !customerExists(ARRB.CUSTOMERID), "Customer", std::to_string(ARRB.CUSTOMERID),
       "?ENTEREDCUSTOMER"},
      {!CLIP(ARRB.GLACCOUNT.view()).empty() && !accountExists(ARRB.GLACCOUNT.view()), "Checking Account",
       ARRB.GLACCOUNT.str(), "?ARRB:GLACCOUNT"},
      {type == CreditToAccount && !accountExists(ARRB.CREDITACCOUNT.view()), "Credit Account",
       ARRB.CREDITACCOUNT.str(), "?ARRB:CREDITACCOUNT"},
      {type != CreditToAccount && !jobExists(ARRB.JOBID.view()), "Job", ARRB.JOBID.str(), "?ARRB:JOBID"},
      {type == CreditToCostCode && !costCodeExists(ARRB.JOBID.view(), ARRB.COSTCODE.view()), "Cost Code",
       ARRB.COSTCODE.str(), "?ARRB:COSTCODE"},
  };
  for (const Reference& r : references) {
    if (!r.missing) continue;
    refuse(r.what, r.value);
    SELECT(control(r.use));
    return false;
  }
  return true;
}

// A new receipt that is not saved leaves nothing of itself: its
// attachments and its notes go with it.
void UpdateARMiscRecptWindow::beforeClosing() {
  if (OriginalRequest != InsertRecord || ReceiptSaved || Response == RequestCompleted) return;
  Tabs.RemoveAll();
}

}  // namespace kv
