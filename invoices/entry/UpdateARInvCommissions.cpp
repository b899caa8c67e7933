// The commissions of the trade invoice form: when the commissionable amount
// followed a changed subtotal, the user may have the invoice's commissions
// follow it too.
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/runtime/Message.h"

namespace kv {

// Every unposted commission of the invoice is paid on the new commissionable
// amount at its own percent. A row that cannot be written is told and the
// others are still adjusted.
void UpdateARInvWindow::adjustCommissions() {
  if (MESSAGE("The commissionable amount has been changed, |do you wish for the system to automatically |adjust "
              "commission amounts?",
              "Confirm Commission Adjustment", Icon::Question, "&Yes|&No") != 1) {
    return;
  }
  ARINVCRecord kept = ARIC;
  CLEAR(ARINVC);
  ARIC.INVOICEID = ARIB.InvoiceID;
  SET(ARIC.KEYINVOICEID, ARIC.KEYINVOICEID);
  for (NEXT(ARINVC); ERRORCODE() == 0 && ARIC.INVOICEID == ARIB.InvoiceID; NEXT(ARINVC)) {
    if (ARIC.InvoicePosted == 1) continue;
    ARIC.COMMISSIONABLE = ARIB.COMMISSIONABLEAMOUNT;
    ARIC.COMMISSIONAMOUNT = Decimal(ARIC.COMMISSIONABLE) * Decimal(ARIC.COMMISSIONPERCENT) / Decimal(100);
    PUT(ARINVC);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARInvC");
  }
  ARIC = kept;
  CommissionBrowse.Reset(true);
}

}  // namespace kv
