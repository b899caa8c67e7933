// Saving a billing, and closing the form without a save. Every check and
// question comes first, and nothing is written while any of them may still
// refuse. Then the company's next invoice number, the batch's pre-paid
// question, the retention shares of the earlier invoices with their
// ARRETRECB rows, and the billing itself are written in one transaction: the
// billing is saved whole or not at all, and a second user never sees half a
// reconciliation. What follows a save (the activity log, the backup copies,
// the controls for the next billing) runs once the transaction holds.
#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/DuplicateInvoiceNumber.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/UpdateARBill.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARBillSaveInternal {

constexpr double saveLockWait = 5;

std::string money(const Decimal& amount, const char* picture) { return TRIM(FORMAT(Value(amount), picture)); }

// A REAL or amount as a plain number, as the over-billing question shows it.
std::string plainNumber(const Decimal& amount) { return amount.normalized().toString(); }

}  // namespace UpdateARBillSaveInternal

// ---- events ----

int UpdateARBillWindow::TAKEACCEPTED() {
  int field = ACCEPTED();
  if (inAcceptAllPass()) return FrameWindowManager::TAKEACCEPTED();
  if (field == OkControl) return takeOk();
  if (int level = takeListCommand(field); level >= 0) return level;
  if (int level = takeFieldAccepted(field); level >= 0) return level;
  return FrameWindowManager::TAKEACCEPTED();
}

// A field gaining the focus: the name search of a typed customer, the job
// left by a click, today for an empty date, the job's percent billed as
// the percent complete.
int UpdateARBillWindow::TAKESELECTED() {
  int field = SELECTED();
  if (field == control("?LOCALCUSTOMERNAME")) {
    bool stale = IsCustomerNumberText(ENTEREDCUSTOMER.view())
                     ? CustomerNumberOfText(ENTEREDCUSTOMER.view()) != ARIB.CustomerID
                     : !CLIP(ENTEREDCUSTOMER.view()).empty();
    if (stale) {
      enteredCustomerAccepted();
      if (SeveralMatches) {
        SeveralMatches = 0;
        PRESSKEY(KeyCode::Down);
      }
    }
  } else if (field == control("?ARIB:JOBID")) {
    JobAtFocus = ARIB.JobID;
  } else if (field == control("?ARIB:PREPAID") && !(ARIB.JobID == JobAtFocus)) {
    jobIDAccepted();
  } else if (field == control("?ARIB:INVOICEDATE") && ARIB.INVOICEDATE == 0) {
    ARIB.INVOICEDATE = TODAY();
  } else if (field == control("?ARIB:PAIDDATE") && ARIB.PAIDDATE == 0) {
    ARIB.PAIDDATE = TODAY();
  } else if (field == control("?ARIB:DUEDATE") && ARIB.DUEDATE == 0) {
    dueDateFromTerms();
  } else if (field == control("?ARIB:PERCENTBILLED") && ARIB.PERCENTBILLED == 0) {
    ARIB.PERCENTBILLED = PERCENTBILLED;
  }
  DISPLAY();
  return FrameWindowManager::TAKESELECTED();
}

// ---- OK ----

int UpdateARBillWindow::takeOk() {
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  if (Request == ViewRecord) return FrameWindowManager::TAKEACCEPTED();
  if (!checksBeforeSave()) return Level::Notify;
  // The framework accepts every field and then writes (INSERTACTION,
  // CHANGEACTION).
  return FrameWindowManager::TAKEACCEPTED();
}

// The checks that may refuse the save, in order; each refusal says why or
// puts the focus where the value is missing.
bool UpdateARBillWindow::checksBeforeSave() {
  using namespace UpdateARBillSaveInternal;
  WarnPrepaidOff = false;
  if (!FiguresRefusal.empty()) {
    MESSAGE(FiguresRefusal + "|The billing was not saved.", "Amount Too Large", Icon::Exclamation);
    return false;
  }
  if (retentionBilling()) ARIB.AMOUNT = FINALRETENTIONBILLED;
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  if (ARIB.CustomerID != 0 && ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign) {
    Decimal limit = ARC.CreditLimit, balance = ARC.CurrentBalance, amount = ARIB.AMOUNT;
    if (!limit.isZero() && balance < limit && balance + amount > limit && ARIB.PREPAID == 0 &&
        MESSAGE("This customer has an outstanding balance of " + money(balance, "@n$19.2") + "|" +
                    "and a credit limit of " + money(limit, "@n$19.2") + ". Posting this open|" +
                    "invoice in the amount of " + money(amount, "@n$19.2") + " will push the|" +
                    "customer over their credit limit. Do you wish to proceed?",
                "Credit Limit Reached", Icon::Question, "&Proceed|&Cancel") != 1) {
      return false;
    }
  }
  if (!retentionBilling() && Decimal(TOTALBILLING) > Decimal(JCH.CurrentContract) &&
      MESSAGE("The 'Total Billings' amount of $" + plainNumber(TOTALBILLING) + " |" +
                  "for this job exceeds the Current Contract amount of |" + "$" +
                  plainNumber(JCH.CurrentContract) + ".|" + "|Do you wish to save the billing anyway?",
              "Confirm OverBilling", Icon::Question, "&Yes|&No") != 1) {
    return false;
  }
  if (ARIB.CustomerID == 0) return refuseAt(1, "?ENTEREDCUSTOMER");
  if (!accountChecksPass()) return false;
  if (ARIB.JobID.empty()) return refuseAt(2, "?ARIB:JOBID");
  if (!retentionBilling() && Decimal(ARIB.AMOUNT).isZero() && Decimal(ARIB.RETENTION).isZero()) {
    return refuseAt(3, "?ARIB:AMOUNT");
  }
  if (retentionBilling() && !retentionChecksPass()) return false;
  if (!KeepInvoiceNumber(ARIB)) {
    SELECT(control("?ARIB:INVOICENO"));
    return false;
  }
  return true;
}

// A retention billing bills an amount, spread whole over the invoices.
bool UpdateARBillWindow::retentionChecksPass() {
  if (Decimal(FINALRETENTIONBILLED).isZero()) {
    SELECT(control("?FINALRETENTIONBILLED"));
    return false;
  }
  if (!(totalShares() == Decimal(FINALRETENTIONBILLED))) {
    MESSAGE("In order to save this invoice, you must first |reconcile the entire retention amount to existing |invoices",
            "Incomplete Reconciliation", Icon::Exclamation);
    SELECT(control("?FINALRETENTIONBILLED"));
    return false;
  }
  return !retentionBillingExists();
}

// ---- the writes ----

int UpdateARBillWindow::INSERTACTION() { return saveBilling(true); }

int UpdateARBillWindow::CHANGEACTION() { return saveBilling(false); }

int UpdateARBillWindow::saveBilling(bool insert) {
  using namespace UpdateARBillSaveInternal;
  ARINVBRecord before = ARIB;
  ARIB.TYPE = Kind;
  ARIB.ATTACHMENTS = HasAttachments ? 1 : 0;
  if (retentionBilling()) ARIB.AMOUNT = FINALRETENTIONBILLED;
  LOGOUT(saveLockWait, ARINVB, ARINV, ARRETRECB, SYSTEMS, ARBATCH);
  if (ERRORCODE() != 0) {
    tellSaveRefused();
    ARIB = before;
    return Level::Notify;
  }
  NumberChangedFrom.clear();
  bool written = takeNextInvoiceNumber() && writeBatchWarning() &&
                 (!retentionBilling() || writeRetentionShares()) &&
                 (insert ? Primary->Insert() : Primary->Update()) == Level::Benign;
  if (!endSaveTransaction(written)) {
    ARIB = before;
    return Level::Notify;
  }
  if (retentionBilling()) SharesWritten = true;
  tellNumberChange();
  return Level::Benign;
}

// A new billing that kept the number the form gave it takes the company's
// next number, once; another user who took that number meanwhile is told.
bool UpdateARBillWindow::takeNextInvoiceNumber() {
  // A set-up that cannot be read refuses the save: the billing would keep
  // a number the counter never passed.
  if (!ReadCompanySetUp()) {
    TellWriteFailure(ERROR() + " Getting Systems|The billing was not saved.", "Billing Not Saved");
    return false;
  }
  if (Request != InsertRecord || !SYS.UseNextInvoiceNo || NumberTakenFor == ARIB.InvoiceID) return true;
  if (TRIM(ARIB.InvoiceNo.view()) != std::to_string(AssignedInvoiceNo)) return true;
  if (SYS.NextInvoiceNo != AssignedInvoiceNo) {
    NumberChangedFrom = TRIM(ARIB.InvoiceNo.view());
    NumberChangedTo = std::to_string(SYS.NextInvoiceNo);
    ARIB.InvoiceNo = NumberChangedTo;
  }
  SYS.NextInvoiceNo = SYS.NextInvoiceNo + 1;
  PUT(SYSTEMS);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving Systems|The billing was not saved.", "Billing Not Saved", Icon::Hand);
    return false;
  }
  NumberTakenFor = ARIB.InvoiceID;
  return true;
}

// ---- after the save ----

void UpdateARBillWindow::SETRESPONSE(int response) {
  if (response == RequestCompleted && Request != ViewRecord) {
    ChecksPassed = 1;
    ++SavedCount;
    afterSave();
  }
  bool primeNext = response == RequestCompleted && Request == InsertRecord && ARB.REINSERT == 1;
  if (!primeNext || PRIMEUPDATE() != Level::Benign) {
    FrameWindowManager::SETRESPONSE(response);
    return;
  }
  // The next billing is a new one: a cancel undoes it again.
  SharesWritten = false;
  startPrimedDocument();
}

// A changed billing is logged once it has a job.
bool UpdateARBillWindow::changeIsLogged() const { return !ARIB.JobID.empty(); }

void UpdateARBillWindow::restoreForNextDocument() {
  restoreCardControls();
  for (const char* enabled : {"?ARIB:PERCENTBILLED", "?ARIB:RETENTIONRATE", "?ARIB:AMOUNT", "?ARIB:RETENTION",
                              "?TOTALBILLING", "?FINALRETENTIONBILLED", "?ARIB:PREPAID", "?ENTEREDCUSTOMER",
                              "?CALLLOOKUP", "?LOCALCUSTOMERNAME"}) {
    QuickWindow[enabled].disabled = false;
  }
}

// ---- closing without a save ----

int UpdateARBillWindow::TAKECLOSEEVENT() {
  int level = FrameWindowManager::TAKECLOSEEVENT();
  if (level != Level::Benign) return level;
  if (ChecksPassed == 0 && (!printedDocumentMayGo() || !cardAllowsClose())) {
    Response = 0;
    return Level::Notify;
  }
  PUTINI("Blenmar Korvane", "ARBillingEntryWizard", EntryWizard ? "1" : "0", SetUpIniFile());
  if (ChecksPassed == 0 && Request == InsertRecord) removeAttachmentsOfNewBilling();
  if (ChecksPassed == 0 && SharesWritten && Request == InsertRecord) putSharesBack();
  return level;
}

// A new billing's attachments go with it.
void UpdateARBillWindow::removeAttachmentsOfNewBilling() {
  std::vector<ULONG> attachments;
  CLEAR(IMAGES);
  IMG.Type = "ARInvB";
  IMG.NUMERICID = ARIB.InvoiceID;
  ScanResult scan = ScanMatching(IMG.KEYTYPENUMERICID, 2, [&] { attachments.push_back(IMG.RECORDID); });
  if (scan.failed()) MESSAGE(ErrorDescription() + " Reading Images", "", Icon::Hand);
  for (ULONG id : attachments) {
    CLEAR(IMAGES);
    IMG.RECORDID = id;
    if (ACCESS::IMAGES.TryFetch(IMG.KEYRECORDID) != Level::Benign) continue;
    REMOVEIMAGEFILE();
    if (ACCESS::IMAGES.TryDelete() != Level::Benign) MESSAGE(ERROR() + " Deleting Images Record", "", Icon::Hand);
  }
}

// A print wrote the shares of a new billing that goes again with the cancel:
// the earlier invoices get back what they held when the form read them, and
// the billing's rows go, in one transaction. (A changed billing keeps what
// its print saved: its amount and its shares agree.)
void UpdateARBillWindow::putSharesBack() {
  std::vector<Decimal> stored;
  for (std::size_t r : rowsInReadOrder()) stored.push_back(StoredShares[RetentionRows.row(r).InvoiceID]);
  setShares(stored);
  LOGOUT(UpdateARBillSaveInternal::saveLockWait, ARINV, ARRETRECB);
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Saving ARInv|The retention to be billed was not put back.", "Retention Not Put Back");
    return;
  }
  if (!writeRetentionShares()) {
    ROLLBACK();
    return;
  }
  COMMIT();
  if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving ARInv", "Retention Not Put Back");
}

}  // namespace kv
