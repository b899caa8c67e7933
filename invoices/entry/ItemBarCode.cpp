/*
 * Trims the entry and checks it before parsing, so that Decimal::parse sees only 1 to 31 digits;
 * leading zeros count towards the 31.
 */
#include "invoices/entry/ItemBarCode.h"

#include <string>

#include "platform/runtime/Strings.h"

namespace kv {

std::optional<Decimal> BarCodeOfEntry(std::string_view entry) {
  constexpr std::size_t upcDigits = 31;
  std::string digits = TRIM(entry);
  if (digits.empty() || digits.size() > upcDigits) return std::nullopt;
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return Decimal::parse(digits);
}

}  // namespace kv
