// The limits of declared decimal fields as a user reads them, and the
// refusal of a value computed past one: the field's name, the value and
// the largest the field holds, so that a computation that does not fit is
// told rather than ending the procedure.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"

namespace kv {

// The largest value a DECIMAL(digits, places) holds, grouped in thousands:
// DECIMAL(15,2) holds 9,999,999,999,999.99.
std::string DecimalFieldLimit(int digits, int places);

// A number's plain digits ("18000000000000.00", "-5") grouped in thousands
// ("18,000,000,000,000.00"); text that is no number stays as it is.
std::string GroupedNumber(std::string_view digits);

// "Subtotal would be 18,000,000,000,000.00, more than it can hold (at most
// 9,999,999,999,999.99)." An empty name is "A value".
std::string TooLargeForField(std::string_view field, std::string_view value, int digits, int places);
std::string TooLargeForField(std::string_view field, const FieldOverflow& overflow);

// Whether `value`, rounded to `places`, fits DECIMAL(digits, places).
bool FitsDecimalField(const Decimal& value, int digits, int places);

}  // namespace kv
