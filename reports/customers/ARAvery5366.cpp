// ARAvery5366: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery 5366 labels: name, address lines and city line
// of each customer. PRINTARCUSTSERVER runs it for a format whose label sheet
// is "5366".
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAvery5366() { RunCustomerLabels("ARAvery5366", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAvery5366);

}  // namespace kv
