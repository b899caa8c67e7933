// ARAvery5160: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery 5160 labels: name, address lines and city line
// of each customer. PRINTARCUSTSERVER runs it for a format whose label sheet
// is "5160".
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAvery5160() { RunCustomerLabels("ARAvery5160", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAvery5160);

}  // namespace kv
