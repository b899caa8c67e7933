// ARAveryL7163: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery L7163 labels: name, address lines and city line
// of each customer. exported for the program and the other libraries; nothing
// here runs it.
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAveryL7163() { RunCustomerLabels("ARAveryL7163", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAveryL7163);

}  // namespace kv
