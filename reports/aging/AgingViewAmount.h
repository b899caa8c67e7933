// An amount of the aging view's rows, in half the room of a Decimal: its
// 64-bit mantissa and its scale, which give back the very same Decimal. An
// amount too large or too fine for that (none that the files hold) is kept
// whole beside, for as long as the program runs. Amounts compare and
// convert as the Decimals they are.
#pragma once

#include <compare>
#include <cstdint>
#include <ostream>

#include "platform/runtime/Decimal.h"

namespace kv {

class AgingViewAmount {
public:
  AgingViewAmount() = default;
  AgingViewAmount(const Decimal& amount);  // NOLINT(implicit)

  Decimal value() const;
  operator Decimal() const { return value(); }  // NOLINT(implicit)
  bool isZero() const { return wide_ ? value().isZero() : mantissa_ == 0; }

  friend bool operator==(const AgingViewAmount& a, const AgingViewAmount& b) { return a.value() == b.value(); }
  friend bool operator==(const AgingViewAmount& a, const Decimal& b) { return a.value() == b; }
  friend std::strong_ordering operator<=>(const AgingViewAmount& a, const AgingViewAmount& b) {
    return a.value() <=> b.value();
  }
  friend std::strong_ordering operator<=>(const AgingViewAmount& a, const Decimal& b) { return a.value() <=> b; }
  friend std::ostream& operator<<(std::ostream& out, const AgingViewAmount& a) { return out << a.value().toString(); }

private:
  std::int64_t mantissa_ = 0;  // when wide_, the amount's place among those kept beside
  std::int8_t scale_ = 0;
  bool wide_ = false;
};

}  // namespace kv
