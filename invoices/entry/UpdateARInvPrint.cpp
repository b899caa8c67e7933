// The memo's standard texts and the printing of the one invoice from the
// trade invoice form.
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/DuplicateInvoiceNumber.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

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
// printed invoice is always one that the batch holds as it was printed.
int UpdateARInvWindow::printPressed() {
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  Update();
  if (Request != ViewRecord) {
    if (!checksBeforeSave()) return Level::Notify;
    NumberAccepted = 1;
    if (!KeepInvoiceNumber(ARIB)) {
      NumberAccepted = 0;
      SELECT(control("?ARIB:INVOICENO"));
      return Level::Notify;
    }
    if (!writeHeaderForPrint()) return Level::Notify;
  }
  DECIMALVARIABLE = Decimal(ARIB.InvoiceID) + *Decimal::parse("0.9");
  CallProcedure("ARINVOICESERVER");
  REPORTFILTER = "";
  if (ACCESS::ARINVB.TryFetch(ARIB.KEYINVOICEID) != Level::Benign) MESSAGE(ERROR() + " Getting ARInvB");
  if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
  Reset();
  return Level::Notify;
}

bool UpdateARInvWindow::writeHeaderForPrint() {
  ARIB.TYPE = ARIB.JobID.empty() ? 0 : 1;
  ARIB.ATTACHMENTS = HasAttachments ? 1 : 0;
  if (ACCESS::ARINVB.TryUpdate() == Level::Benign) return true;
  MESSAGE(ERROR() + " Saving ARInvB");
  return false;
}

}  // namespace kv
