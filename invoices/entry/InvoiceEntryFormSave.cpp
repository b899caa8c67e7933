// The steps of the save every invoice entry form takes alike. Each member
// keeps its own checks and the writes of its own transaction; these steps
// name its document through its InvoiceFormNouns.
#include <cstring>

#include "frame/CompanySetUp.h"
#include "frame/LogUserActivity.h"
#include "invoices/entry/InvoiceEntryForm.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "platform/data/BackupCopy.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace InvoiceEntryFormSaveInternal {

constexpr const char* moduleTitle = "AR Invoices";

std::string money(const Decimal& amount, const char* picture) { return TRIM(FORMAT(Value(amount), picture)); }

}  // namespace InvoiceEntryFormSaveInternal

// ---- the checks ----

bool InvoiceEntryForm::refuseAt(int step, const char* use) {
  // Showing the step can move the focus by itself, so the control is selected after it. The
  // constant false lets a check tell its problem, send the user to the field and fail in one
  // `return refuseAt(...)`.
  wizardToStep(step);
  SELECT(control(use));
  return false;
}

// PREPAID chooses the account that must be in the ledger. With 0 it is the A/R account, which must
// also carry designation "R"; otherwise it is the checking account, whose designation is not
// looked at. WARNPREPAID is taken from the ARB buffer as it stands, so the document's batch must
// be in it before the call.
bool InvoiceEntryForm::accountChecksPass() {
  ReadCompanySetUp();
  CLEAR(GLMASTER);
  if (ARIB.PREPAID == 0) {
    GLM.Account = ARIB.ARAccount;
    if (ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) != Level::Benign) return refuseAt(2, "?ARIB:ARACCOUNT");
    if (GLM.DesignationCode == "R") return true;
    MESSAGE("The A/R Account specified (" + CLIP(ARIB.ARAccount.view()) + ") is not designated|" +
                "as a Receivable account in Account Setup.",
            "Invalid A/R Account", Icon::Asterisk);
    return refuseAt(2, "?ARIB:ARACCOUNT");
  }
  GLM.Account = ARIB.CheckingAccount;
  if (ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) != Level::Benign) return refuseAt(2, "?ARIB:CHECKINGACCOUNT");
  if (ARB.WARNPREPAID != 1) return true;
  switch (MESSAGE(Nouns.prepaidQuestion, Nouns.prepaidCaption, Icon::Asterisk, "&Yes|&No|&Don't Ask", 2)) {
    case 1: return true;
    // "Don't Ask" counts as Yes for this document. The batch record is left alone here, because a
    // later check can still refuse the save; writeBatchWarning acts on the flag.
    case 3:
      // Written with the document, once every check has passed.
      WarnPrepaidOff = true;
      return true;
    // No is the default button, so Enter alone stops the save and leads back to the prepaid field.
    default: return refuseAt(2, "?ARIB:PREPAID");
  }
}

// ---- the writes ----

void InvoiceEntryForm::tellSaveRefused() {
  MESSAGE(ERROR() + " Saving ARInvB" + Nouns.notSaved, Nouns.notSavedCaption, Icon::Hand);
}

// Closes the transaction that the form's own writes ran in and answers whether the document is
// saved. A false `written` rolls everything back without a message here, so the step that failed
// must have told the user itself, as writeBatchWarning does. A COMMIT that fails is told here.
bool InvoiceEntryForm::endSaveTransaction(bool written) {
  if (!written) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  if (ERRORCODE() == 0) return true;
  tellSaveRefused();
  return false;
}

// Does nothing, successfully, unless the user chose "Don't Ask" in accountChecksPass. A false
// result has been told already and is meant to reach endSaveTransaction, which then undoes the
// document's writes too.
bool InvoiceEntryForm::writeBatchWarning() {
  if (!WarnPrepaidOff) return true;
  CLEAR(ARBATCH);
  // The document keeps its batch number as text while the key is a USHORT: "12" padded with blanks
  // becomes 12, and a blank number becomes 0.
  ARB.BatchID = static_cast<USHORT>(std::atoi(CLIP(ARIB.BatchNo.view()).c_str()));
  // The batch is read again so that PUT writes back the stored record with just this one field
  // changed, not whatever the buffer held.
  GET(ARBATCH, ARB.KEYBATCHID);
  if (ERRORCODE() == 0) {
    ARB.WARNPREPAID = 0;
    PUT(ARBATCH);
  }
  // One test covers both statements: when GET fails, PUT is skipped and GET's error is still the
  // current one.
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Saving ARBatch" + Nouns.notSaved, Nouns.notSavedCaption, Icon::Hand);
  return false;
}

void InvoiceEntryForm::tellNumberChange() {
  // An empty old number is the sign that the invoice number was not changed.
  if (NumberChangedFrom.empty()) return;
  MESSAGE("The automatically assigned Invoice Number will be changed |from " + NumberChangedFrom + " to " +
              NumberChangedTo + ".",
          "Invoice Number Change", Icon::Asterisk);
}

// ---- after the save ----

void InvoiceEntryForm::afterSave() {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  if (Request == InsertRecord) {
    shared.BatchListRefresh = true;
    // The callback is empty when no list has set it, and calling an empty std::function throws.
    if (shared.EntrySaved) shared.EntrySaved();
  }
  // The log text is built from ARIB, ARC and LoadedRecord, so it is written before the form is
  // made ready for the next document.
  logSaved();
  backUpInvoiceFiles();
  restoreForNextDocument();
  wizardToStep(1);
}

// "Added invoice #1001 for customer (17) Name for $1,250.00"; a change only
// when the header differs from the one the form loaded.
void InvoiceEntryForm::logSaved() {
  using namespace InvoiceEntryFormSaveInternal;
  // A change is found by comparing the whole header byte for byte with the copy from
  // rememberLoadedRecord. The size test comes first, so a form that took no copy logs no change
  // and memcmp never reads past the end of an empty one.
  std::string action;
  if (Request == InsertRecord) {
    action = std::string("Added ") + Nouns.noun;
  } else if (ARIB.CustomerID != 0 && changeIsLogged() && LoadedRecord.size() == sizeof ARIB &&
             std::memcmp(LoadedRecord.data(), &ARIB, sizeof ARIB) != 0) {
    action = std::string("Changed ") + Nouns.noun;
  } else {
    return;
  }
  if (!ARIB.InvoiceNo.empty()) action += " #" + CLIP(ARIB.InvoiceNo.view());
  action += " for customer (" + std::to_string(ARIB.CustomerID) + ") " + CLIP(ARC.CustomerName.view()) + " for " +
            money(ARIB.AMOUNT, "@n$-18.2");
  // The text is cut at 100 characters; with a long customer name it is the amount at the end that
  // is lost.
  LogUserActivity(moduleTitle, action.substr(0, 100));
}

// Copies of the unposted invoice files beside them, for recovery when the
// unposted files are damaged. The document is saved by then; a copy that
// cannot be made is told, so that nobody counts on a stale copy.
void InvoiceEntryForm::backUpInvoiceFiles() {
  std::string folder = CLIP(DATAPATH.view());
  // The files are copied independently: a failure with the first is told and the second is still
  // tried.
  for (auto [file, name] : {std::pair<File*, const char*>{&ARINVB, "ARInvBBak.tps"}, {&ARDETB, "ARDetBBak.tps"}}) {
    std::string backup = LocalFileName(folder + "\\" + name);
    if (!BackUpTable(*file, backup)) {
      TellWriteFailure("The backup copy " + backup + " could not be written: " + ERROR(), "Backup Copy Not Made");
    }
  }
}

void InvoiceEntryForm::restoreCardControls() {
  QuickWindow["?CREDITCARD"].text = "Ca&rd";
  QuickWindow["?ARIB:CHECKNO"].disabled = false;
  // The setup is read before its card setting is tested; a setting of 0 leaves the card button
  // disabled.
  ReadCompanySetUp();
  QuickWindow["?CREDITCARD"].disabled = SYS.CREDITCARDSYSTEM == 0;
}

// ---- a printed new document, the next one ----

bool InvoiceEntryForm::printedDocumentMayGo() {
  // True lets the form leave the document. No question is asked for a changed invoice, for one
  // that was not printed (PrintedInvoiceID 0) or when the printed one has another ID.
  if (Request != InsertRecord || PrintedInvoiceID == 0 || PrintedInvoiceID != ARIB.InvoiceID) return true;
  if (!KeepPrintedInvoice(ARIB.InvoiceNo.view())) return true;
  // To keep the invoice, OK is posted as if the user had pressed it, so the usual save runs when
  // that event is handled. False holds the form open until then.
  POST(Event::Accepted, OkControl);
  return false;
}

// Must run before the user can edit the header: an edit made earlier would be part of the copy,
// and logSaved would not see it as a change.
void InvoiceEntryForm::rememberLoadedRecord() {
  LoadedRecord.assign(reinterpret_cast<const unsigned char*>(&ARIB),
                      reinterpret_cast<const unsigned char*>(&ARIB) + sizeof ARIB);
}

void InvoiceEntryForm::showProofReference() {
  QuickWindow["?GROUP2"].text = "Invoice Header Information     (Proof Reference #" + std::to_string(ARIB.InvoiceID) + ")";
}

// Expects ARIB to hold the newly primed invoice, since both the copy for the log and the proof
// reference are taken from it. ChecksPassed is cleared so that the previous document's result does
// not count for this one.
void InvoiceEntryForm::startPrimedDocument() {
  ChecksPassed = 0;
  rememberLoadedRecord();
  showProofReference();
  Reset(true);
  SELECT(control("?ENTEREDCUSTOMER"));
}

}  // namespace kv
