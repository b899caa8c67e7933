// The commissions of the trade invoice form: the buttons of its commission
// tab, and the commissions that may follow a changed commissionable amount.
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// The commission form is told that the invoice is unposted; a read-only
// user adds and deletes no commission.
int UpdateARInvWindow::takeCommissionCommand(int field) {
  if (field == control("?INSERT") || field == control("?DELETE")) {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
    DECIMALVARIABLE = Decimal(0);
    return -1;
  }
  if (field == control("?CHANGE")) {
    DECIMALVARIABLE = Decimal(0);
    return -1;
  }
  if (field == control("?UPDATECOMMISSIONABLE")) {
    Update();
    ARIB.COMMISSIONABLEAMOUNT = ARIB.PRETAXAMOUNT;
    DISPLAY(control("?ARIB:COMMISSIONABLEAMOUNT"));
    return Level::Notify;
  }
  if (field == control("?ARIB:COMMISSIONABLE")) {
    Update();
    enableCommissions();
    Reset();
    return Level::Notify;
  }
  return -1;
}

// "Pay Commission on This Invoice" unticked leaves the commissions as they
// are.
void UpdateARInvWindow::enableCommissions() {
  for (const char* use : {"?ARIB:COMMISSIONABLEAMOUNT", "?UPDATECOMMISSIONABLE", "?LIST", "?INSERT", "?CHANGE",
                          "?DELETE"}) {
    QuickWindow[use].disabled = ARIB.COMMISSIONABLE == 0;
  }
}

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
