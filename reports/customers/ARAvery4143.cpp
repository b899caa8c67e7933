// ARAvery4143: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery 4143 labels: name, address lines and city line
// of each customer. exported for the program and the other libraries; nothing
// here runs it.
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAvery4143() { RunCustomerLabels("ARAvery4143", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAvery4143);

}  // namespace kv
