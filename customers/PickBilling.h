// PickBilling: the pick list of a customer's invoices with a job, from which
// a lien release takes its amount, date and job. DECIMALVARIABLE brings the
// customer's number and takes back the choice: an unposted invoice's ID, a
// posted invoice's ID plus 0.1, or 0.
#pragma once

namespace kv {

void PickBilling();

}  // namespace kv
