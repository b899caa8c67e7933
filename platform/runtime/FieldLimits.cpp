/*
 * Words the refusal of a decimal too large for its field and tests whether a value fits. The limit
 * is built as a string of nines, and both it and the refused value pass through GroupedNumber, so
 * a message shows the two numbers alike.
 */
#include "platform/runtime/FieldLimits.h"

namespace kv {

std::string DecimalFieldLimit(int digits, int places) {
  // Needs digits >= places: a negative count would become a huge size_t. DECIMAL(2,2) leaves no
  // whole digits and gives 0.99.
  std::string text(static_cast<std::size_t>(digits - places), '9');
  if (text.empty()) text = "0";
  if (places > 0) text += "." + std::string(static_cast<std::size_t>(places), '9');
  return GroupedNumber(text);
}

std::string GroupedNumber(std::string_view digits) {
  std::size_t start = !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
  std::size_t point = digits.find('.');
  std::size_t end = point == std::string_view::npos ? digits.size() : point;
  for (std::size_t i = start; i < end; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return std::string(digits);
  }
  std::string whole;
  for (std::size_t i = start; i < end; ++i) {
    // Counted back from the point: 1234567 becomes 1,234,567, and i > start keeps -123 from
    // becoming -,123.
    if (i > start && (end - i) % 3 == 0) whole += ',';
    whole += digits[i];
  }
  return std::string(digits.substr(0, start)) + whole + std::string(digits.substr(end));
}

std::string TooLargeForField(std::string_view field, std::string_view value, int digits, int places) {
  std::string name = field.empty() ? std::string("A value") : std::string(field);
  return name + " would be " + GroupedNumber(value) + ", more than it can hold (at most " +
         DecimalFieldLimit(digits, places) + ").";
}

std::string TooLargeForField(std::string_view field, const FieldOverflow& overflow) {
  return TooLargeForField(field, overflow.value(), overflow.digits(), overflow.places());
}

bool FitsDecimalField(const Decimal& value, int digits, int places) {
  try {
    // For DECIMAL(4,2) the limit is 10000: 99.99 has mantissa 9999 and fits, 99.996 rounds to
    // 10000 and does not.
    Decimal::Mantissa limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    Decimal::Mantissa m = value.rounded(places).mantissa();
    return m < limit && m > -limit;
  } catch (const DecimalOverflow&) {
    return false;
  }
}

}  // namespace kv
