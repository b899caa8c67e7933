// The totals panel and the sales tax of the trade invoice form.
#include "invoices/entry/UpdateARInv.h"

namespace kv {

int UpdateARInvWindow::takeTotalsFieldAccepted(int) { return -1; }

void UpdateARInvWindow::recomputeAmounts() {}

}  // namespace kv
