// Exact decimal numbers for money, rates and quantities.
//
// A Decimal is a 128-bit signed integer mantissa with a scale (the number of
// decimal places), holding up to 31 significant digits as the runtime's
// DECIMAL and PDECIMAL types do. Money never passes through floating point:
// conversions from double exist only for REAL fields and round explicitly.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

// Thrown when a result needs more than 31 digits, or more digits than a
// declared field holds. A number too large is an error, never a silent wrap.
class DecimalOverflow : public std::overflow_error {
public:
  using std::overflow_error::overflow_error;
};

class Decimal;

// A value assigned to a declared field that has more digits than the field
// holds: what was assigned, the field's size and where the field is, so that
// whoever catches it can name the field (a window control, a record's field)
// and its limit. The field keeps its value.
class FieldOverflow : public DecimalOverflow {
public:
  FieldOverflow(const std::string& what, const void* field, int digits, int places, std::string value)
      : DecimalOverflow(what), field_(field), digits_(digits), places_(places), value_(std::move(value)) {}
  const void* field() const { return field_; }
  int digits() const { return digits_; }
  int places() const { return places_; }
  // The value as it was computed, in plain digits at the field's places
  // ("18000000000000.00").
  const std::string& value() const { return value_; }

private:
  const void* field_;
  int digits_;
  int places_;
  std::string value_;
};

class Decimal {
public:
  static constexpr int MaxDigits = 31;
  static constexpr int MaxScale = 30;
  using Mantissa = __int128;

  constexpr Decimal() = default;
  Decimal(int value) : mantissa_(value) {}                 // NOLINT(implicit)
  Decimal(long value) : mantissa_(value) {}                // NOLINT(implicit)
  Decimal(long long value) : mantissa_(value) {}           // NOLINT(implicit)
  Decimal(unsigned value) : mantissa_(value) {}            // NOLINT(implicit)
  Decimal(unsigned long value) : mantissa_(value) {}       // NOLINT(implicit)
  Decimal(unsigned long long value) : mantissa_(value) {}  // NOLINT(implicit)

  // mantissa × 10^-scale. Places that do not fit 31 digits are rounded off;
  // a whole part past 31 digits throws DecimalOverflow.
  // A mantissa and scale that fit as they are (nearly always) are taken
  // without a call; the rest are fitted out of line.
  static Decimal fromScaled(Mantissa mantissa, int scale) {
    if (scale >= 0 && scale <= MaxScale && mantissa < MantissaLimit && mantissa > -MantissaLimit) {
      Decimal d;
      d.mantissa_ = mantissa;
      d.scale_ = scale;
      return d;
    }
    return fittedFromScaled(mantissa, scale);
  }
  // "123", "-0.75", "1234.50", "+3", ".5", leading/trailing blanks allowed.
  // No thousands separators, no exponent: nullopt for anything else.
  static std::optional<Decimal> parse(std::string_view text);
  // The nearest decimal with `places` places, half away from zero, read from
  // the REAL's 15 significant digits; fewer places when the whole part leaves
  // no room in 31 digits. Throws DecimalOverflow for infinity, NaN and a
  // whole part past 31 digits.
  static Decimal fromDouble(double value, int places);

  Mantissa mantissa() const { return mantissa_; }
  int scale() const { return scale_; }
  int sign() const { return mantissa_ < 0 ? -1 : (mantissa_ > 0 ? 1 : 0); }
  bool isZero() const { return mantissa_ == 0; }
  // Significant digits of the integer part plus the scale (at least 1).
  int digits() const;

  // Half away from zero, as the runtime rounds; `places` may exceed scale()
  // (up to MaxScale) and may be negative (tens, hundreds ...). The result has
  // exactly that many places, or throws DecimalOverflow past 31 digits.
  // A value already at `places` rounds to itself without a call: money read
  // from a record and put back into a field of the same places takes this
  // road most often.
  Decimal rounded(int places) const { return scale_ == places ? *this : rescaledRounded(places); }
  // Toward zero.
  Decimal truncated(int places) const;
  // The same value with trailing zero places dropped.
  Decimal normalized() const;

  double toDouble() const;
  // Whole part, toward zero; throws DecimalOverflow outside int64.
  long long toInt64() const;
  // Plain text with exactly scale() places: "1234.50", "-0.75", "0".
  std::string toString() const;
  // Plain text rounded (half away from zero) to `places` places.
  std::string toString(int places) const;
  // The same, or with the places it has when rounding to `places` would
  // need more than 31 digits.
  std::string textAtMost(int places) const;

  Decimal operator-() const {
    Decimal d = *this;
    d.mantissa_ = -d.mantissa_;
    return d;
  }
  // Exact while the result fits 31 digits; past that its last places are
  // rounded off, and a whole part past 31 digits throws DecimalOverflow.
  // Two numbers of one scale (money of one field type) add without a call;
  // others are aligned out of line.
  friend Decimal operator+(const Decimal& a, const Decimal& b) {
    if (a.scale_ == b.scale_) return fromScaled(a.mantissa_ + b.mantissa_, a.scale_);
    return sumAligned(a, b);
  }
  friend Decimal operator-(const Decimal& a, const Decimal& b) {
    if (a.scale_ == b.scale_) return fromScaled(a.mantissa_ - b.mantissa_, a.scale_);
    return sumAligned(a, -b);
  }
  // Exact: the scale is the sum of the scales (rounded back to fit 31 digits).
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // Rounded half away from zero to DivisionScale(a, b) places; x / 0 is 0,
  // as in the runtime.
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  // Remainder with the sign of the dividend; x % 0 is 0.
  friend Decimal operator%(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
  Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

  // Numeric comparison: 1.50 == 1.5.
  // Numbers of one sign and scale compare by their mantissas without a call.
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.sign() != b.sign()) return a.sign() <=> b.sign();
    if (a.scale_ == b.scale_) return a.mantissa_ <=> b.mantissa_;
    return compareAligned(a, b);
  }
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

  // Places a quotient keeps: as many as fit in 31 digits, at most 15 beyond
  // the larger of the operands' scales.
  static int DivisionScale(const Decimal& a, const Decimal& b);

private:
  // 10^31, the least magnitude with more digits than a decimal keeps: known
  // when compiling, since every sum and difference is checked against it.
  static constexpr Mantissa MantissaLimit = [] {
    Mantissa t = 1;
    for (int i = 0; i < MaxDigits; ++i) t *= 10;
    return t;
  }();

  static Decimal fittedFromScaled(Mantissa mantissa, int scale);
  Decimal rescaledRounded(int places) const;
  static Decimal sumAligned(const Decimal& a, const Decimal& b);
  static std::strong_ordering compareAligned(const Decimal& a, const Decimal& b);

  Mantissa mantissa_ = 0;
  int scale_ = 0;
};

// A record or variable of DECIMAL(Digits, Places): stored at a fixed scale.
// Assignment rounds half away from zero to Places; a value with more than
// Digits digits throws DecimalOverflow and leaves the field unchanged.
template <int Digits, int Places>
class DECIMAL {
  static_assert(Digits >= 1 && Digits <= Decimal::MaxDigits && Places >= 0 && Places <= Digits &&
                Places <= Decimal::MaxScale);

public:
  static constexpr int digits = Digits;
  static constexpr int places = Places;

  DECIMAL() = default;
  DECIMAL(const Decimal& value) { assign(value); }  // NOLINT(implicit)
  DECIMAL(int value) { assign(Decimal(value)); }     // NOLINT(implicit)
  DECIMAL(long long value) { assign(Decimal(value)); }  // NOLINT(implicit)
  DECIMAL& operator=(const Decimal& value) { assign(value); return *this; }
  DECIMAL& operator=(int value) { assign(Decimal(value)); return *this; }
  DECIMAL& operator=(long long value) { assign(Decimal(value)); return *this; }

  operator Decimal() const { return Decimal::fromScaled(mantissa_, Places); }  // NOLINT(implicit)
  Decimal value() const { return *this; }
  Decimal::Mantissa scaled() const { return mantissa_; }
  void setScaled(Decimal::Mantissa scaled) { assign(Decimal::fromScaled(scaled, Places)); }

  // Whether `v`, rounded to Places, fits Digits: assigning it would not throw.
  static bool holds(const Decimal& v) {
    try {
      return inRange(v.rounded(Places).mantissa());
    } catch (const DecimalOverflow&) {
      return false;  // more places than 31 digits leave room for
    }
  }

  DECIMAL& operator+=(const Decimal& o) { assign(value() + o); return *this; }
  DECIMAL& operator-=(const Decimal& o) { assign(value() - o); return *this; }
  friend bool operator==(const DECIMAL& a, const DECIMAL& b) { return a.mantissa_ == b.mantissa_; }

private:
  static bool inRange(Decimal::Mantissa m) {
    Decimal::Mantissa limit = 1;
    for (int i = 0; i < Digits; ++i) limit *= 10;
    return m < limit && m > -limit;
  }

  void assign(const Decimal& v) {
    Decimal::Mantissa m = 0;
    bool fits = false;
    try {
      m = v.rounded(Places).mantissa();
      fits = inRange(m);
    } catch (const DecimalOverflow&) {
      // More places than 31 digits leave room for: no field holds it.
    }
    if (!fits) {
      throw FieldOverflow("value " + v.toString() + " does not fit DECIMAL(" + std::to_string(Digits) + "," +
                              std::to_string(Places) + ")",
                          this, Digits, Places, v.textAtMost(Places));
    }
    mantissa_ = m;
  }
  Decimal::Mantissa mantissa_ = 0;
};

template <int D, int P>
using PDECIMAL = DECIMAL<D, P>;

// The packed-decimal bytes of a record layout: two digits a byte, the sign in
// the leading half-byte (0 positive, 0xF negative on write; any non-zero sign
// half-byte reads as negative), `size` bytes hold 2 × size − 1 digits.
namespace packed {
// Writes `value` rounded to `places` into out[0..size); throws DecimalOverflow.
// Sizes outside 1 ... 16 throw std::invalid_argument.
void encode(const Decimal& value, int size, int places, unsigned char* out);
// A digit half-byte above 9 (a damaged record) throws std::invalid_argument.
Decimal decode(const unsigned char* in, int size, int places);
}  // namespace packed

}  // namespace kv
