#include "platform/runtime/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/runtime/FixedString.h"

namespace kv {

namespace {

// 15 significant digits (what a REAL holds reliably) as plain text: no
// exponent, no trailing zero places ("0.1", "100000000000000000000", "-2.5").
std::string realText(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  std::size_t exponentAt = text.find('e');
  int exponent = std::atoi(std::string(text.substr(exponentAt + 1)).c_str());
  bool negative = text.front() == '-';
  std::string digits;
  for (char c : text.substr(0, exponentAt)) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return "0";
  std::string plain;
  if (exponent < 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
      plain = digits + std::string(wholeDigits - digits.size(), '0');
    } else {
      plain = digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
    }
  }
  return negative ? "-" + plain : plain;
}

// The number a text starts with, as the runtime reads text for a number:
// leading blanks, a sign, digits and one point; whatever follows is ignored,
// and a text with no digits there is 0.
Decimal leadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  std::size_t start = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  bool seenPoint = false;
  bool seenDigit = false;
  for (; at < text.size(); ++at) {
    char c = text[at];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      seenDigit = true;
    } else {
      break;
    }
  }
  if (!seenDigit) return Decimal();
  std::optional<Decimal> number = Decimal::parse(text.substr(start, at - start));
  if (!number) throw DecimalOverflow("the number in \"" + std::string(text) + "\" has more than 31 digits");
  return *number;
}

int threeWay(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

std::string Value::toString() const {
  switch (kind()) {
    case Kind::Text: return std::get<std::string>(data_);
    case Kind::Number: return std::get<Decimal>(data_).normalized().toString();
    case Kind::Real: return realText(std::get<double>(data_));
  }
  return {};
}

Decimal Value::toDecimal() const {
  switch (kind()) {
    case Kind::Text: return leadingNumber(std::get<std::string>(data_));
    case Kind::Number: return std::get<Decimal>(data_);
    case Kind::Real: return Decimal::fromDouble(std::get<double>(data_), 15);
  }
  return {};
}

double Value::toDouble() const {
  return kind() == Kind::Real ? std::get<double>(data_) : toDecimal().toDouble();
}

long long Value::toInt64() const {
  if (kind() != Kind::Real) return toDecimal().toInt64();
  double real = std::trunc(std::get<double>(data_));
  // 2^63 is exact as a double; anything from there on (or NaN) has no
  // 64-bit whole part.
  constexpr double limit = 9223372036854775808.0;
  if (!(real >= -limit && real < limit)) {
    throw DecimalOverflow("REAL " + realText(real) + " is outside the range of a 64-bit whole number");
  }
  return static_cast<long long>(real);
}

bool Value::isTrue() const {
  switch (kind()) {
    case Kind::Text: return !clipView(std::get<std::string>(data_)).empty();
    case Kind::Number: return !std::get<Decimal>(data_).isZero();
    case Kind::Real: return std::get<double>(data_) != 0.0;
  }
  return false;
}

int Value::compare(const Value& a, const Value& b) {
  if (a.isText() && b.isText()) return compareBlankPadded(std::get<std::string>(a.data_), std::get<std::string>(b.data_));
  // With a REAL on either side the comparison is a REAL one, as arithmetic
  // with a REAL is; it also never fails on a REAL too large for a decimal.
  if (a.kind() == Kind::Real || b.kind() == Kind::Real) return threeWay(a.toDouble(), b.toDouble());
  auto order = a.toDecimal() <=> b.toDecimal();
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace kv
