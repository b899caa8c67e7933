// ARAvery5161: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery 5161 labels: name, address lines and city line
// of each customer. PRINTARCUSTSERVER runs it for a format whose label sheet
// is "5161".
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAvery5161() { RunCustomerLabels("ARAvery5161", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAvery5161);

}  // namespace kv
