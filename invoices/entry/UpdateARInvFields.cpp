// The customer, job and header fields of the trade invoice form.
#include "invoices/entry/UpdateARInv.h"

namespace kv {

int UpdateARInvWindow::takeHeaderFieldAccepted(int) { return -1; }

void UpdateARInvWindow::selectCustomerNameList() {}

}  // namespace kv
