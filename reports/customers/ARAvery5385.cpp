// ARAvery5385: the customers of the customer-list format whose ID
// REPORTFILTER holds on Avery 5385 rotary cards: name, address and city line
// with the phone, fax, e-mail, web site and contact lines of each customer.
// PRINTARCUSTSERVER runs it for a format whose label sheet is "5385".
#include "platform/runtime/Procedures.h"
#include "reports/customers/LabelRun.h"

namespace kv {

void ARAvery5385() { RunCustomerLabels("ARAvery5385", "zunar$zunarrpt"); }

KV_EXPORTED_PROCEDURE(ARAvery5385);

}  // namespace kv
