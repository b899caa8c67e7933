// ARAvery5162: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery 5162 labels: name, address lines and city line
// of each customer. PRINTARCUSTSERVER runs it for a format whose label sheet
// is "5162".
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAvery5162() { RunCustomerLabels("ARAvery5162", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAvery5162);

}  // namespace kv
