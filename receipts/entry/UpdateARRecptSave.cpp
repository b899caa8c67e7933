// The invoice receipt form's OK and Cancel: the checks a receipt passes, in
// their order, before it is stored; the rule that keeps a deposit reference
// to one checking account; and Cancel, which asks first and only then takes
// this receipt's applications back.
#include <set>

#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ReceiptListShared.h"
#include "receipts/entry/UpdateARRecpt.h"

namespace kv {

namespace UpdateARRecptSaveInternal {

bool askedYes(const std::string& text, const std::string& caption) {
  return MESSAGE(text, caption, Icon::Question, "&Yes|&No", 2) == 1;
}

}  // namespace UpdateARRecptSaveInternal

// Each check that fails puts the cursor where the clerk mends it.
bool UpdateARRecptWindow::saveChecks() {
  using namespace UpdateARRecptSaveInternal;
  if (refusedReadOnly()) return false;
  ARRB.REFUNDAMOUNT = Decimal();
  ARRB.REFUNDRETENTION = Decimal();
  recalcUnreconciled();
  if (!TotalsRefusal.empty()) {
    MESSAGE(TotalsRefusal + "|The receipt was not saved.", "Amount Too Large", Icon::Exclamation);
    return false;
  }
  const Decimal amount = ARRB.AMOUNT, retention = ARRB.RETENTIONPAID;
  if (!askOverpayment()) return false;
  if (ReceiptImproperlyReconciled(amount, AMOUNTNOTYETRECONCILED, DISCOUNTNOTYETRECONCILED)) {
    MESSAGE("The receipt amount must be greater than or equal to |the sum of the reconciled items",
            "Receipt Improperly Reconciled", Icon::Exclamation);
    return false;
  }
  if (ARRB.CUSTOMERID == 0) {
    SELECT(control("?ENTEREDCUSTOMER"));
    return false;
  }
  CLEAR(GLMASTER);
  GLM.Account = ARRB.ARAccount.view();
  GET(GLMASTER, GLM.KEYACCOUNT);
  if (ERRORCODE() != 0) {
    SELECT(control("?ARRB:ARAccount"));
    return false;
  }
  if (CLIP(GLM.DesignationCode.view()) != "R") {
    MESSAGE("The A/R Account specified (" + CLIP(ARRB.ARAccount.view()) + ") is not designated|" +
                "as a Receivable account in Account Setup.",
            "Invalid A/R Account", Icon::Asterisk);
    SELECT(control("?ARRB:ARAccount"));
    return false;
  }
  if (billing() && RetentionSignDiffers(amount, retention)) {
    MESSAGE("The Retention Payment amount must be the |same sign as the Amount Received.", "Signs Do Not Match",
            Icon::Exclamation);
    SELECT(control("?ARRB:AMOUNT"));
    return false;
  }
  if (billing() && RetentionLargerThanAmount(amount, retention)) {
    if (!askedYes("The Retention Payment should not be greater than the |amount received.||Are you sure this is "
                  "correct?.",
                  "Possible Incorrect Amount Received")) {
      SELECT(control("?ARRB:AMOUNT"));
      return false;
    }
  }
  if (amount.isZero() &&
      (Decimal(AMOUNTNOTYETRECONCILED).sign() < 0 || Decimal(DISCOUNTNOTYETRECONCILED).sign() < 0)) {
    if (!askedYes("You have reconciled one or more invoices, but have |neglected to enter an amount in the Amount "
                  "Received |field. Are you sure you want to save this receipt?",
                  "Confirm Saving with No Receipt Amount")) {
      SELECT(control("?ARRB:AMOUNT"));
      return false;
    }
  }
  if (billing() && CLIP(ARRB.JOBID.view()).empty()) {
    std::set<std::string> jobs;
    for (long i = 1; i <= OpenInvoices.Records(); ++i) {
      OpenInvoices.Get(i);
      bool applied = !Decimal(OpenInvoices.TQRECEIVEDAMT).isZero() || !Decimal(OpenInvoices.TQDISCRETRECEIVED).isZero();
      if (applied && !CLIP(OpenInvoices.TQJOBID.view()).empty()) jobs.insert(CLIP(OpenInvoices.TQJOBID.view()));
    }
    if (jobs.size() == 1) ARRB.JOBID = *jobs.begin();
  }
  if (!depositReferenceAllowed()) {
    SELECT(control("?ARRB:DepositRef"));
    return false;
  }
  ARRB.ATTACHMENTS = Tabs.HasAttachments() ? 1 : 0;
  ReceiptSaved = true;
  CurrentReceiptList().DefaultReceiptDate = ARRB.RECEIPTDATE;
  readyForNextReceipt();
  return true;
}

// Cancel asks first (when cancelling asks at all), and only a confirmed
// cancel takes the receipt's applications back; a receipt charged by card
// on this visit asks instead whether its payment is to be reversed.
void UpdateARRecptWindow::SETRESPONSE(int response) {
  if (response != RequestCancelled || Request == ViewRecord) {
    FrameWindowManager::SETRESPONSE(response);
    return;
  }
  if (closingSaves()) {
    QuickWindow.acceptAllFields();
    return;
  }
  // A card payment of this visit is reversed first, or the form stays open.
  const ReceiptCardPayment::Closing card = ReceiptSaved ? ReceiptCardPayment::Closing::Closes
                                                        : Card.CloseUnsaved(OriginalRequest == InsertRecord);
  if (!closesUnsaved(card)) return;
  cancelApplications();
  FrameWindowManager::SETRESPONSE(RequestCancelled);
}

// A receipt that has applied anything asks as a changed one does.
bool UpdateARRecptWindow::confirmsCancel() {
  if (!GLO.CONFIRMCANCEL || (!RecordChanged() && !anythingApplied())) return true;
  return MESSAGE("Are you sure you want to cancel?", "Confirm Cancel", Icon::Question, Button::YES | Button::NO,
                 Button::NO) == Button::YES;
}

// A receipt paid by card on an earlier visit is saved rather than left:
// the first Cancel presses OK. A save that its checks refuse (an
// over-payment question cancelled) keeps the form open, and the next
// Cancel leaves without saving, so that no check can hold the clerk.
bool UpdateARRecptWindow::closingSaves() {
  if (OriginalRequest != ChangeRecord || ReceiptSaved || Card.ChargedThisVisit || CancelPressedOk) return false;
  bool readable = true;
  if (!ReceiptHasCardPayment(ARRB.ReceiptNumber, readable)) return false;
  CancelPressedOk = true;
  return true;
}

// A new receipt leaves nothing of itself on the invoices: only the invoices
// it holds lose its amounts, marks and links.
void UpdateARRecptWindow::cancelApplications() {
  if (OriginalRequest != InsertRecord || ARRB.CUSTOMERID == 0) return;
  WithdrawReceipt(receiptApplied());
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    OpenInvoices.TQRECEIVEDAMT = Decimal();
    OpenInvoices.TQDISCRETRECEIVED = Decimal();
    OpenInvoices.TQWRITEOFF = Decimal();
    putRow();
  }
}

}  // namespace kv
