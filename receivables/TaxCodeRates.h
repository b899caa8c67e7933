// The rates of a sales-tax code: the code itself (ARTCODE), its state's
// sales-tax rate (PRSTATE) and its four local tax items (ARTITEM), read
// once so that every form that taxes by code (the invoice forms, the
// register's sale screen) takes them the same way. The buffers of the three
// files are left as the reads filled them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

struct TaxCodeRates {
  bool opened = false;               // the code file could be opened
  bool found = false;                // the code exists
  std::string stateID;
  bool stateFound = false;           // a state that is not found taxes nothing
  REAL stateRate = 0;
  bool companyTax = false;           // the code adds the company's GST
  REAL totalRate = 0;                // the code's own total rate, as stored
  std::array<bool, 4> localNamed{};  // the code names a local item there
  std::array<bool, 4> localFound{};  // ... and the item exists
  std::array<REAL, 4> localRates{};
};

// The rates of `code`; a blank code is not found.
TaxCodeRates ReadTaxCodeRates(std::string_view code);

}  // namespace kv
