// Amounts written in tests, exact as everywhere else.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/runtime/Decimal.h"

namespace kv::testsupport {

// The amount a test writes as text ("1150.00", "-0.01"); a text that does not
// parse is a fault of the test itself, and says so.
inline Decimal money(const char* text) {
  std::optional<Decimal> amount = Decimal::parse(text);
  if (!amount) throw std::invalid_argument(std::string("test amount does not parse: ") + text);
  return *amount;
}

}  // namespace kv::testsupport
