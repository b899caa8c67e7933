// The terms a new customer starts with: the company's defaults for new
// customers, from the company set-up in the SYSTEMS buffer.
#pragma once

#include "platform/dictionary/ARCUST.h"

namespace kv {

// The due and discount terms (text, kind, days) and the discount rate.
void TakeCompanyCustomerTerms(ARCUSTRecord& customer);

}  // namespace kv
