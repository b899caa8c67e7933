// A customer made from the bill-to block of a sales order or price quote
// that has none on file: of type "O", active, at price level 1, with the
// company's default terms.
#pragma once

#include "orders/entry/OrderHeader.h"

namespace kv {

// Adds the customer, numbered by the file, from the bill-to block of the
// header `h`, with the default terms of the company set-up in the SYSTEMS
// buffer, and its default tax code and rate and finance charge too
// `withRates` (the code's rate when the code is on file). The
// ARCUST buffer holds the customer afterwards. False when a write failed
// (told: "<error> Autoincrementing ARCust", "<error> Inserting ARCust").
bool AddCustomerFromBillTo(const OrderHeader& h, bool withRates);

}  // namespace kv
