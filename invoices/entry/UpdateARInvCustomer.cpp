// The customer routine of the trade invoice form.
#include "invoices/entry/UpdateARInv.h"

namespace kv {

void UpdateARInvWindow::customerChosen() {}

void UpdateARInvWindow::taxableSwitch() {}

}  // namespace kv
