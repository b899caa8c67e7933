// ARAvery4145: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery 4145 labels: name, address lines and city line
// of each customer. exported for the program and the other libraries; nothing
// here runs it.
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAvery4145() { RunCustomerLabels("ARAvery4145", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAvery4145);

}  // namespace kv
