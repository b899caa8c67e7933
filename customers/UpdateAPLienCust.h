// UpdateAPLienCust: "Form APLien", one lien release of a customer job.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// What a lien release takes from the invoice it is made from.
struct BilledInvoice {
  Decimal amount;
  LONG invoiceDate = 0;
  std::string jobID;
};

// The invoice PickBilling answered with: a whole number is an unposted
// invoice (ARINVB), one with a fraction a posted invoice (ARINV). Nothing
// when the choice is 0 or the invoice cannot be read (the error state says
// why). The file must be open.
std::optional<BilledInvoice> ReadPickedInvoice(const Decimal& picked);

void UpdateAPLienCust();

}  // namespace kv
