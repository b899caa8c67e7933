// The memo's standard texts and the printing of the one invoice from the
// trade invoice form.
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/DuplicateInvoiceNumber.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARInvPrintInternal {

constexpr double printLockWait = 5;

}  // namespace UpdateARInvPrintInternal

int UpdateARInvWindow::takePrintCommand(int field) {
  if (field == control("?LOOKUPTEXT")) return standardMemoPressed();
  if (field == control("?PRINT")) return printPressed();
  return -1;
}

int UpdateARInvWindow::standardMemoPressed() {
  REPORTFILTER = "ARInv";
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  if (!viewOnly() && CallProcedure("BROWSETEXT") && GLOBALRESPONSE == RequestCompleted) {
    ARIB.MEMO = std::string(NOTE.NOTE.view().substr(0, 250));
    DISPLAY(control("?ARIB:MEMO"));
  }
  REPORTFILTER = "";
  return Level::Notify;
}

// The invoice is written as the form shows it and handed to the invoice
// printing; an invoice that could not be saved is not printed, so that a
// printed invoice is always one that the batch holds as it was printed. A
// new invoice once printed (or e-mailed from the preview) is not deleted by
// a cancel without the user's word.
int UpdateARInvWindow::printPressed() {
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  Update();
  if (Request != ViewRecord) {
    if (!checksBeforeSave()) return Level::Notify;
    if (!askHowNextNumberMoves()) return Level::Notify;
    NumberAccepted = 1;
    if (!KeepInvoiceNumber(ARIB)) {
      NumberAccepted = 0;
      SELECT(control("?ARIB:INVOICENO"));
      return Level::Notify;
    }
    if (!writeHeaderForPrint()) return Level::Notify;
  }
  if (Request == InsertRecord) PrintedInvoiceID = ARIB.InvoiceID;
  DECIMALVARIABLE = Decimal(ARIB.InvoiceID) + *Decimal::parse("0.9");
  CallProcedure("ARINVOICESERVER");
  REPORTFILTER = "";
  if (ACCESS::ARINVB.TryFetch(ARIB.KEYINVOICEID) != Level::Benign) MESSAGE(ERROR() + " Getting ARInvB");
  if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
  Reset();
  return Level::Notify;
}

// A new invoice that keeps the number the form gave it takes the company's
// next number in the transaction that writes its header: the number is on
// paper once it is printed, and no other invoice may be given it, whether
// this one is saved or deleted afterwards.
bool UpdateARInvWindow::writeHeaderForPrint() {
  using namespace UpdateARInvPrintInternal;
  ARIB.TYPE = ARIB.JobID.empty() ? 0 : 1;
  ARIB.ATTACHMENTS = HasAttachments ? 1 : 0;
  ARINVBRecord before = ARIB;
  LOGOUT(printLockWait, ARINVB, SYSTEMS);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving ARInvB");
    return false;
  }
  NumberChangedFrom.clear();
  bool written = takeNextInvoiceNumber();
  if (written && ACCESS::ARINVB.TryUpdate() != Level::Benign) {
    MESSAGE(ERROR() + " Saving ARInvB");
    written = false;
  }
  if (written) {
    COMMIT();
    written = ERRORCODE() == 0;
    if (!written) MESSAGE(ERROR() + " Saving ARInvB");
  } else {
    ROLLBACK();
  }
  if (!written) {
    ARIB = before;
    return false;
  }
  if (NextNumber != NextNumberAnswer::None) NumberTakenFor = ARIB.InvoiceID;
  tellNumberChange();
  return true;
}

}  // namespace kv
