// The sales tax code of a customer. The tax reports total tax by code, so
// a customer who is charged tax needs one: a new customer starts with the
// company's default code and that code's rate, and a customer charged tax
// without a code is saved only when the user says so.
#pragma once

#include "platform/dictionary/ARCUST.h"

namespace kv {

// The tax of a new customer in the ARCUST buffer, from the company set-up
// in the SYSTEMS buffer: its default tax code with the code's total rate
// when the code is on file, else the company's default rate alone. The
// ARTCODE buffer is left as it was.
void PrimeNewCustomerTax();

// A customer who is not tax exempt, is charged tax at a rate, and has no
// tax code.
bool TaxedWithoutCode(const ARCUSTRecord& customer);

}  // namespace kv
