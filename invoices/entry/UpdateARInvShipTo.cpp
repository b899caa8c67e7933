// The ship-to address of the trade invoice form, filled from a job, a
// vendor, a customer or a customer's ship-to address.
#include "invoices/entry/UpdateARInv.h"

namespace kv {

void UpdateARInvWindow::fillShipToFromJob() {}

void UpdateARInvWindow::fillShipToFromVendor() {}

void UpdateARInvWindow::fillShipToFromCustomer() {}

void UpdateARInvWindow::fillShipToFromShipTo() {}

}  // namespace kv
