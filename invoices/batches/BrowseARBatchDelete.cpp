// The batch list's "&Delete" of an invoice: the invoice goes with what it
// drew on given back (UnpostedInvoiceDelete.h), its tax document is voided
// at the sales-tax service and the deletion is logged. Invoices generated
// from draws, job costs, timesheets, unit prices, retention or sales
// orders, and card-paid invoices, are still removed by their forms.
#include <string>

#include "invoices/batches/BatchActivityLog.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "invoices/batches/InvoicePosting.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"

namespace kv {

namespace BrowseARBatchDeleteInternal {

constexpr BYTE RetentionBilling = 3;

// Whether the invoice in the buffer is a plain invoice: none of the
// generated kinds whose sources only their own forms restore.
bool plainInvoice() {
  return ARIB.AIADRAW != 1 && ARIB.AUTOBILLPOSITION == 0 && ARIB.TIMEBILLPOSITION == 0 && ARIB.UNITPRICEBILLING == 0 &&
         ARIB.TYPE != RetentionBilling && ARIB.ORHID == 0;
}

// Whether a card authorisation belongs to the invoice; nothing when
// CSAUTHB cannot be read.
std::optional<bool> cardPaid(ULONG invoiceID) {
  bool opened = !IsOpen(CSAUTHB);
  if (opened) OPEN(CSAUTHB);
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::FileAlreadyOpen && ERRORCODE() != ErrorCode::FileNotFound)
    return std::nullopt;
  if (ERRORCODE() == ErrorCode::FileNotFound) return false;
  CSAUTHBRecord kept = CSAB;
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = invoiceID;
  GET(CSAUTHB, CSAB.KEYINVOICEID);
  std::optional<bool> found;
  if (ERRORCODE() == 0) found = true;
  else if (ERRORCODE() == ErrorCode::RecordNotFound) found = false;
  CSAB = kept;
  if (opened && IsOpen(CSAUTHB)) CLOSE(CSAUTHB);
  return found;
}

}  // namespace BrowseARBatchDeleteInternal

void BrowseARBatchWindow::deleteInvoice() {
  using namespace BrowseARBatchDeleteInternal;
  if (refusedReadOnly() || BatchSecuredAgainst(Highlighted, UserID.view())) return;
  if (!highlightedInvoice()) return;
  ARINVBRecord invoice = ARIB;
  if (!askInUse()) return;
  ARIB = invoice;
  std::optional<bool> card = cardPaid(invoice.InvoiceID);
  if (!card) {
    MESSAGE(ERROR() + " Getting CSAuthB|The invoice was not deleted.", "Invoice Not Deleted", Icon::Hand);
    return;
  }
  if (*card || !plainInvoice()) {
    openInvoiceByKind(DeleteRecord);
    return;
  }
  if (MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
              "&Yes|&No") != 1)
    return;
  std::string failure;
  if (!DeleteUnpostedInvoice(invoice.InvoiceID, failure)) {
    MESSAGE(failure + "|The invoice was not deleted.", "Invoice Not Deleted", Icon::Hand);
    return;
  }
  LogDeletedInvoice();
  if (TaxServiceEnabled() && !CLIP(ARIB.TaxTransactionCode.view()).empty()) {
    REPORTFILTER = "VoidARInvB";
    CallProcedure("AvalaraInterface");
    REPORTFILTER = "";
  }
  refreshBatches();
  showBatch(Highlighted.BatchID);
  Invoices.FETCH();
  invoiceHighlighted();
}

}  // namespace kv
