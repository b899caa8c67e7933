// The invoice receipt form's over-payment: the question asked at OK when
// part of the receipt is left unapplied (ConfirmOverpayment), what the
// answer puts on the receipt and its list, and the invoice raised by the
// answer, written with the receipt in one transaction: an invoice is only
// marked to be raised when the receipt that raises it is saved.
#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "receipts/entry/ConfirmOverpayment.h"
#include "receipts/entry/UpdateARRecpt.h"

namespace kv {

namespace UpdateARRecptOverpaymentInternal {

constexpr double saveLockWait = 5;

std::string customerName(ULONG customerID) {
  ARCUSTRecord kept = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = customerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  std::string name = ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
  ARC = kept;
  return name;
}

}  // namespace UpdateARRecptOverpaymentInternal

// False when the clerk cancelled the question: the receipt then carries no
// refund and waits.
bool UpdateARRecptWindow::askOverpayment() {
  using namespace UpdateARRecptOverpaymentInternal;
  if (Decimal(AMOUNTNOTYETRECONCILED).sign() <= 0) {
    // Nothing is left over: no invoice is raised by this receipt.
    setInvoiceIncrease(0, Decimal());
    return true;
  }
  OverpaymentQuestion question;
  question.amount = AMOUNTNOTYETRECONCILED;
  if (billing()) question.retention = DISCOUNTNOTYETRECONCILED;
  question.customerID = ARRB.CUSTOMERID;
  question.customerName = customerName(ARRB.CUSTOMERID);
  question.invoices = &OpenInvoices;
  question.glBatchID = ARRB.REFUNDGLBATCH;
  {
    OverpaymentQuestionScope scope(question);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("ConfirmOverpayment");
  }
  if (!question.confirmed) {
    ARRB.REFUNDAMOUNT = Decimal();
    ARRB.REFUNDRETENTION = Decimal();
    ARRB.REFUNDGLBATCH = 0;
    return false;
  }
  switch (question.choice) {
    case OverpaymentChoice::RaiseInvoice:
      setInvoiceIncrease(question.invoiceID, question.amount);
      ARRB.REFUNDAMOUNT = Decimal();
      ARRB.REFUNDGLBATCH = 0;
      break;
    case OverpaymentChoice::RefundCheck:
      setInvoiceIncrease(0, Decimal());
      ARRB.REFUNDAMOUNT = question.amount;
      ARRB.REFUNDRETENTION = question.retention;
      ARRB.REFUNDGLBATCH = static_cast<USHORT>(question.glBatchID);
      break;
    case OverpaymentChoice::Credit:
      setInvoiceIncrease(0, Decimal());
      ARRB.REFUNDAMOUNT = Decimal();
      ARRB.REFUNDGLBATCH = 0;
      break;
  }
  return true;
}

// The list remembers which invoice the receipt raises; the invoices
// themselves are written when the receipt is saved.
void UpdateARRecptWindow::setInvoiceIncrease(ULONG invoiceID, const Decimal& amount) {
  OpenInvoiceRow kept = OpenInvoices;
  for (long i = 1; i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    OpenInvoices.TQINCREASE = OpenInvoices.TQINVOICEID == invoiceID && invoiceID != 0 ? amount : Decimal();
    OpenInvoices.Put();
  }
  static_cast<OpenInvoiceRow&>(OpenInvoices) = kept;
}

// Each listed invoice gets the receipt's increase as a negative write-off;
// one that an earlier save raised and that is no longer raised gets 0.
bool UpdateARRecptWindow::writeInvoiceIncreases() {
  ARINVRecord kept = ARI;
  OpenInvoiceRow keptRow = OpenInvoices;
  bool written = true;
  for (long i = 1; written && i <= OpenInvoices.Records(); ++i) {
    OpenInvoices.Get(i);
    CLEAR(ARINV);
    ARI.InvoiceID = OpenInvoices.TQINVOICEID;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() != 0) continue;
    Decimal stored = ARI.WriteOffThisReceipt;
    Decimal wanted = -Decimal(OpenInvoices.TQINCREASE);
    if (wanted.isZero() && stored.sign() >= 0) continue;
    if (stored == wanted) continue;
    ARI.WriteOffThisReceipt = wanted;
    PUT(ARINV);
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Saving ARInv", "Receipt Not Saved");
      written = false;
    }
  }
  static_cast<OpenInvoiceRow&>(OpenInvoices) = keptRow;
  ARI = kept;
  return written;
}

int UpdateARRecptWindow::INSERTACTION() { return saveReceipt(true); }

int UpdateARRecptWindow::CHANGEACTION() { return saveReceipt(false); }

int UpdateARRecptWindow::saveReceipt(bool insert) {
  using namespace UpdateARRecptOverpaymentInternal;
  ARRCPTBRecord before = ARRB;
  LOGOUT(saveLockWait, {&ARRCPTB, &ARINV});
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Saving ARRcptB|The receipt was not saved.", "Receipt Not Saved");
    return Level::Notify;
  }
  bool written = writeInvoiceIncreases() && (insert ? Primary->Insert() : Primary->Update()) == Level::Benign;
  if (written) {
    COMMIT();
    written = ERRORCODE() == 0;
    if (!written) TellWriteFailure(ERROR() + " Saving ARRcptB|The receipt was not saved.", "Receipt Not Saved");
  } else {
    ROLLBACK();
  }
  if (!written) ARRB = before;
  return written ? Level::Benign : Level::Notify;
}

}  // namespace kv
