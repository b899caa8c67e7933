// ARAvery5196: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery 5196 labels: name, address lines and city line
// of each customer. exported for the program and the other libraries; nothing
// here runs it.
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAvery5196() { RunCustomerLabels("ARAvery5196", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAvery5196);

}  // namespace kv
