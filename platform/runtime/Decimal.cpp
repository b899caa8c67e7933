// Exact decimal arithmetic. Every operation first computes its result exactly
// in a 256-bit intermediate and then rounds it once, half away from zero, back
// into 31 digits: rounding twice could move a value that lies just below a
// half over it.
#include "platform/runtime/Decimal.h"

#include "platform/runtime/Strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace kv {

namespace {

using U128 = unsigned __int128;
using U64 = std::uint64_t;

// An unsigned 256-bit integer (77 decimal digits). Two 31-digit mantissas
// multiply to 62 digits and aligning two scales adds at most 30 more to a
// 31-digit mantissa, so every intermediate result stays exact.
struct Wide {
  U128 hi = 0;
  U128 lo = 0;
  friend bool operator==(const Wide&, const Wide&) = default;
};

int compare(const Wide& a, const Wide& b) {
  if (a.hi != b.hi) return a.hi < b.hi ? -1 : 1;
  if (a.lo != b.lo) return a.lo < b.lo ? -1 : 1;
  return 0;
}

bool isZero(const Wide& a) { return a.hi == 0 && a.lo == 0; }

// A result past 256 bits cannot come from operands of 31 digits; it would
// mean a fault in the bounds reasoning, so it is reported, never wrapped.
[[noreturn]] void wideOverflow() { throw DecimalOverflow("decimal intermediate result exceeds 77 digits"); }

Wide add(const Wide& a, const Wide& b) {
  Wide r;
  r.lo = a.lo + b.lo;
  U128 carry = r.lo < a.lo ? 1 : 0;
  r.hi = a.hi + b.hi + carry;
  if (r.hi < a.hi || (r.hi == a.hi && (b.hi != 0 || carry != 0))) wideOverflow();
  return r;
}

// a − b for a ≥ b.
Wide subtract(const Wide& a, const Wide& b) {
  Wide r;
  r.lo = a.lo - b.lo;
  U128 borrow = a.lo < b.lo ? 1 : 0;
  r.hi = a.hi - b.hi - borrow;
  return r;
}

Wide multiply(U128 a, U128 b) {
  const U128 mask = ~U64{0};
  U128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
  U128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  U128 middle = (p00 >> 64) + (p01 & mask) + (p10 & mask);
  Wide r;
  r.lo = (middle << 64) | (p00 & mask);
  r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
  return r;
}

Wide multiply(const Wide& a, U128 b) {
  Wide low = multiply(a.lo, b);
  Wide high = multiply(a.hi, b);
  if (high.hi != 0) wideOverflow();
  return add(low, Wide{high.lo, 0});
}

Wide shiftLeftOne(const Wide& a) { return Wide{(a.hi << 1) | (a.lo >> 127), a.lo << 1}; }

bool bitAt(const Wide& a, int bit) {
  return bit >= 128 ? ((a.hi >> (bit - 128)) & 1) != 0 : ((a.lo >> bit) & 1) != 0;
}

int highestBit(const Wide& a) {
  auto highestOf = [](U128 x) {
    U64 top = static_cast<U64>(x >> 64);
    return top != 0 ? 127 - __builtin_clzll(top) : 63 - __builtin_clzll(static_cast<U64>(x));
  };
  if (a.hi != 0) return 128 + highestOf(a.hi);
  if (a.lo != 0) return highestOf(a.lo);
  return -1;
}

struct Division {
  Wide quotient;
  Wide remainder;
};

// Divisor must be non-zero. Values that fit 128 bits divide natively; the
// rest by shift and subtract.
Division divide(const Wide& n, const Wide& d) {
  if (n.hi == 0 && d.hi == 0) return {Wide{0, n.lo / d.lo}, Wide{0, n.lo % d.lo}};
  Division r;
  for (int bit = highestBit(n); bit >= 0; --bit) {
    r.remainder = shiftLeftOne(r.remainder);
    if (bitAt(n, bit)) r.remainder.lo |= 1;
    r.quotient = shiftLeftOne(r.quotient);
    if (compare(r.remainder, d) >= 0) {
      r.remainder = subtract(r.remainder, d);
      r.quotient.lo |= 1;
    }
  }
  return r;
}

constexpr int WidePowers = 78;  // 10^0 ... 10^77 fit 256 bits

const std::array<Wide, WidePowers>& powersOfTen() {
  static const std::array<Wide, WidePowers> table = [] {
    std::array<Wide, WidePowers> t;
    t[0] = Wide{0, 1};
    for (int i = 1; i < WidePowers; ++i) t[i] = multiply(t[i - 1], 10);
    return t;
  }();
  return table;
}

const Wide& tenTo(int k) { return powersOfTen()[k]; }

// Number of decimal digits of `a` (0 for zero).
int digitCount(const Wide& a) {
  const auto& p = powersOfTen();
  auto first = std::upper_bound(p.begin(), p.end(), a, [](const Wide& x, const Wide& y) { return compare(x, y) < 0; });
  return static_cast<int>(first - p.begin());
}

Wide timesTenTo(const Wide& a, int k) {
  if (isZero(a)) return a;
  if (k >= WidePowers) wideOverflow();
  Wide r = a;
  for (; k > 0; k -= 19) r = multiply(r, tenTo(std::min(k, 19)).lo);
  return r;
}

Wide dividedByTenTo(const Wide& a, int k) {
  if (k >= WidePowers) return Wide{};
  return divide(a, tenTo(k)).quotient;
}

// Quotient rounded half away from zero (magnitudes, so "up").
Wide roundedQuotient(const Wide& n, const Wide& d) {
  Division q = divide(n, d);
  if (compare(q.remainder, subtract(d, q.remainder)) >= 0) return add(q.quotient, Wide{0, 1});
  return q.quotient;
}

Wide roundedByTenTo(const Wide& a, int k) {
  if (k >= WidePowers) return Wide{};
  return roundedQuotient(a, tenTo(k));
}

// A signed exact value: sign, magnitude and scale, before it is fitted.
struct Exact {
  bool negative = false;
  Wide magnitude;
  int scale = 0;
};

U128 magnitudeOf(Decimal::Mantissa m) { return m < 0 ? -static_cast<U128>(m) : static_cast<U128>(m); }

Exact exactOf(const Decimal& d) { return Exact{d.sign() < 0, Wide{0, magnitudeOf(d.mantissa())}, d.scale()}; }

// The magnitude of `d` carried to `scale` places (scale ≥ d.scale()).
Wide alignedMagnitude(const Decimal& d, int scale) { return timesTenTo(Wide{0, magnitudeOf(d.mantissa())}, scale - d.scale()); }

Decimal::Mantissa signedMantissa(bool negative, const Wide& magnitude) {
  auto m = static_cast<Decimal::Mantissa>(magnitude.lo);
  return negative ? -m : m;
}

[[noreturn]] void tooManyDigits(const Exact& e) {
  throw DecimalOverflow("decimal result needs more than " + std::to_string(Decimal::MaxDigits) + " digits (" +
                        std::to_string(digitCount(e.magnitude) - std::max(e.scale, 0)) + " before the point)");
}

// Rounds once, half away from zero, to at most `places` places (fewer when
// the whole part leaves less room in 31 digits); never adds places. Throws
// when the whole part alone needs more than 31 digits.
Decimal fitted(Exact e, int places = Decimal::MaxScale) {
  if (e.scale < 0) {
    if (digitCount(e.magnitude) - e.scale > Decimal::MaxDigits && !isZero(e.magnitude)) tooManyDigits(e);
    e.magnitude = timesTenTo(e.magnitude, -e.scale);
    e.scale = 0;
  }
  int wholeDigits = std::max(0, digitCount(e.magnitude) - e.scale);
  if (wholeDigits > Decimal::MaxDigits) tooManyDigits(e);
  int target = std::max(0, std::min({places, e.scale, Decimal::MaxScale, Decimal::MaxDigits - wholeDigits}));
  if (target < e.scale) {
    e.magnitude = roundedByTenTo(e.magnitude, e.scale - target);
    e.scale = target;
  }
  if (digitCount(e.magnitude) > Decimal::MaxDigits) {
    // The rounding carried into a 32nd digit (9.99... became 10.00...); the
    // value is now a power of ten, so dropping a place is exact.
    if (e.scale == 0) tooManyDigits(e);
    e.magnitude = dividedByTenTo(e.magnitude, 1);
    --e.scale;
  }
  return Decimal::fromScaled(signedMantissa(e.negative, e.magnitude), e.scale);
}

// `d` carried to exactly `places` places (0 ... MaxScale), rounded half away
// from zero or truncated toward zero when places are dropped. Throws when
// the result needs more than 31 digits.
Decimal rescaled(const Decimal& d, int places, bool roundHalfAway) {
  places = std::min(places, Decimal::MaxScale);
  int target = std::max(places, 0);
  Exact e = exactOf(d);
  if (places >= e.scale) {
    e.magnitude = timesTenTo(e.magnitude, places - e.scale);
  } else {
    int dropped = e.scale - places;  // places < 0 rounds to tens, hundreds ...
    e.magnitude = roundHalfAway ? roundedByTenTo(e.magnitude, dropped) : dividedByTenTo(e.magnitude, dropped);
    if (places < 0) e.magnitude = timesTenTo(e.magnitude, -places);
  }
  e.scale = target;
  if (digitCount(e.magnitude) > Decimal::MaxDigits) {
    throw DecimalOverflow("value " + d.toString() + " does not fit " + std::to_string(Decimal::MaxDigits) +
                          " digits with " + std::to_string(target) + " places");
  }
  return fitted(e);
}



// Digits beyond this many significant ones cannot change a result rounded
// half away from zero to 31 digits: only the first dropped digit decides.
constexpr int ParsedDigits = Decimal::MaxDigits + 9;

std::string magnitudeText(U128 m) {
  if (m == 0) return "0";
  std::string text;
  while (m != 0) {
    text.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  std::reverse(text.begin(), text.end());
  return text;
}

}  // namespace

// What fromScaled does not take as it is: a scale out of range or more
// than 31 digits, rounded off or thrown.
Decimal Decimal::fittedFromScaled(Mantissa mantissa, int scale) {
  return fitted(Exact{mantissa < 0, Wide{0, magnitudeOf(mantissa)}, scale});
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  text = TrimmedView(text);
  Exact e;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    e.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool seenPoint = false;
  bool seenDigit = false;
  int significant = 0;
  int wholeDigits = 0;
  for (char c : text) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (!IsDigit(c)) return std::nullopt;
    seenDigit = true;
    if (significant == 0 && c == '0') {
      if (seenPoint) ++e.scale;
      continue;
    }
    if (!seenPoint) ++wholeDigits;
    if (significant < ParsedDigits) {
      e.magnitude = add(multiply(e.magnitude, 10), Wide{0, static_cast<U128>(c - '0')});
      ++significant;
      if (seenPoint) ++e.scale;
    } else if (!seenPoint) {
      return std::nullopt;  // a whole part of more than 31 digits
    }
  }
  if (!seenDigit || wholeDigits > MaxDigits) return std::nullopt;
  try {
    return fitted(e);
  } catch (const DecimalOverflow&) {
    return std::nullopt;  // 31 nines and a half: rounding carries past 31 digits
  }
}

Decimal Decimal::fromDouble(double value, int places) {
  if (!std::isfinite(value)) throw DecimalOverflow("a REAL that is not a finite number has no decimal value");
  // A REAL carries 15 significant digits; reading exactly those first makes
  // 2.675 (stored as 2.67499999...) round to 2.68 as the user wrote it.
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  std::size_t exponentAt = text.find('e');
  int exponent = std::atoi(std::string(text.substr(exponentAt + 1)).c_str());
  Exact e;
  for (char c : text.substr(0, exponentAt)) {
    if (c == '-') e.negative = true;
    if (IsDigit(c)) e.magnitude = add(multiply(e.magnitude, 10), Wide{0, static_cast<U128>(c - '0')});
  }
  e.scale = 14 - exponent;
  places = std::clamp(places, 0, MaxScale);
  Decimal d = fitted(e, places);
  int room = MaxDigits - (d.digits() - d.scale());
  return d.scale() < places ? d.rounded(std::min(places, room)) : d;
}

int Decimal::digits() const {
  int all = digitCount(Wide{0, magnitudeOf(mantissa_)});
  int whole = std::max(0, all - scale_);
  return std::max(1, whole + scale_);
}

// A value not already at `places` (rounded() returns one that is as it is).
Decimal Decimal::rescaledRounded(int places) const { return rescaled(*this, places, true); }

Decimal Decimal::truncated(int places) const { return rescaled(*this, places, false); }

Decimal Decimal::normalized() const {
  Decimal d = *this;
  while (d.scale_ > 0 && d.mantissa_ % 10 == 0) {
    d.mantissa_ /= 10;
    --d.scale_;
  }
  if (d.mantissa_ == 0) d.scale_ = 0;
  return d;
}

double Decimal::toDouble() const {
  std::string text = toString();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

long long Decimal::toInt64() const {
  U128 whole = magnitudeOf(mantissa_) / tenTo(scale_).lo;
  const U128 largest = static_cast<U128>(std::numeric_limits<long long>::max());
  if (whole > largest + (mantissa_ < 0 ? 1 : 0)) {
    throw DecimalOverflow("value " + toString() + " is outside the range of a 64-bit whole number");
  }
  return mantissa_ < 0 ? static_cast<long long>(-whole) : static_cast<long long>(whole);
}

std::string Decimal::toString() const {
  std::string digits = magnitudeText(magnitudeOf(mantissa_));
  if (scale_ > 0) {
    if (static_cast<int>(digits.size()) <= scale_) digits.insert(0, static_cast<std::size_t>(scale_) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(scale_), 1, '.');
  }
  return mantissa_ < 0 ? "-" + digits : digits;
}

std::string Decimal::toString(int places) const { return rounded(places).toString(); }

std::string Decimal::textAtMost(int places) const {
  try {
    return toString(places);
  } catch (const DecimalOverflow&) {
    return toString();
  }
}

namespace {

// Operands below 10^18 carried up to 12 places stay below 10^30, and their
// sum below 10^31: it needs no rounding and no wider integer.
constexpr Decimal::Mantissa SmallOperandLimit = 1000000000000000000;
constexpr int SmallAlignment = 12;
constexpr std::array<Decimal::Mantissa, SmallAlignment + 1> SmallPowersOfTen = [] {
  std::array<Decimal::Mantissa, SmallAlignment + 1> t{};
  t[0] = 1;
  for (int i = 1; i <= SmallAlignment; ++i) t[i] = t[i - 1] * 10;
  return t;
}();

bool smallOperand(Decimal::Mantissa m) { return m < SmallOperandLimit && m > -SmallOperandLimit; }

}  // namespace

Decimal Decimal::sumAligned(const Decimal& a, const Decimal& b) {
  int scale = std::max(a.scale_, b.scale_);
  // An amount of 0 or a whole number added to money (the usual case) is
  // aligned and added in 128 bits, exactly as the wide road below would.
  if (smallOperand(a.mantissa_) && smallOperand(b.mantissa_) && std::abs(a.scale_ - b.scale_) <= SmallAlignment) {
    return fromScaled(a.mantissa_ * SmallPowersOfTen[static_cast<std::size_t>(scale - a.scale_)] +
                          b.mantissa_ * SmallPowersOfTen[static_cast<std::size_t>(scale - b.scale_)],
                      scale);
  }
  Wide x = alignedMagnitude(a, scale), y = alignedMagnitude(b, scale);
  bool aNegative = a.sign() < 0, bNegative = b.sign() < 0;
  if (aNegative == bNegative) return fitted(Exact{aNegative, add(x, y), scale});
  if (compare(x, y) >= 0) return fitted(Exact{aNegative, subtract(x, y), scale});
  return fitted(Exact{bNegative, subtract(y, x), scale});
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  Wide product = multiply(magnitudeOf(a.mantissa_), magnitudeOf(b.mantissa_));
  return fitted(Exact{(a.sign() < 0) != (b.sign() < 0), product, a.scale_ + b.scale_});
}

int Decimal::DivisionScale(const Decimal& a, const Decimal& b) {
  if (b.isZero()) return 0;
  // Digits of the whole part of |a / b|, from both magnitudes carried to a
  // common scale.
  int common = std::max(a.scale_, b.scale_);
  Wide whole = divide(alignedMagnitude(a, common), alignedMagnitude(b, common)).quotient;
  int wholeDigits = digitCount(whole);
  int places = std::min({std::max(a.scale_, b.scale_) + 15, MaxDigits - wholeDigits, MaxScale});
  return std::max(places, 0);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.isZero()) return Decimal();
  int places = Decimal::DivisionScale(a, b);
  // |a| / |b| × 10^places = |a.m| × 10^(places + b.scale) / (|b.m| × 10^a.scale);
  // the smaller power of ten cancels out of both sides.
  int shift = places + b.scale_ - a.scale_;
  Wide numerator = timesTenTo(Wide{0, magnitudeOf(a.mantissa_)}, std::max(shift, 0));
  Wide denominator = timesTenTo(Wide{0, magnitudeOf(b.mantissa_)}, std::max(-shift, 0));
  return fitted(Exact{(a.sign() < 0) != (b.sign() < 0), roundedQuotient(numerator, denominator), places});
}

Decimal operator%(const Decimal& a, const Decimal& b) {
  if (b.isZero()) return Decimal();
  int scale = std::max(a.scale_, b.scale_);
  Wide remainder = divide(alignedMagnitude(a, scale), alignedMagnitude(b, scale)).remainder;
  return fitted(Exact{a.sign() < 0, remainder, scale});
}

std::strong_ordering Decimal::compareAligned(const Decimal& a, const Decimal& b) {
  // A magnitude below 10^31 carried up to 7 places stays below 2^128: the
  // common case (money against a whole number) needs no wide arithmetic.
  constexpr int narrowShift = 7;
  if (std::abs(a.scale_ - b.scale_) <= narrowShift) {
    int common = std::max(a.scale_, b.scale_);
    U128 x = magnitudeOf(a.mantissa_) * tenTo(common - a.scale_).lo;
    U128 y = magnitudeOf(b.mantissa_) * tenTo(common - b.scale_).lo;
    return a.sign() < 0 ? y <=> x : x <=> y;
  }
  int scale = std::max(a.scale_, b.scale_);
  int c = compare(alignedMagnitude(a, scale), alignedMagnitude(b, scale));
  if (a.sign() < 0) c = -c;
  return c <=> 0;
}

namespace packed {

namespace {

constexpr int LargestSize = (Decimal::MaxDigits + 1) / 2;  // 16 bytes: 31 digits

void checkSize(int size) {
  if (size < 1 || size > LargestSize) {
    throw std::invalid_argument("a packed decimal has 1 to " + std::to_string(LargestSize) + " bytes, not " +
                                std::to_string(size));
  }
}

}  // namespace

// Nibble 0 (the high half of byte 0) is the sign; nibbles 1 ... 2 × size − 1
// are the digits, most significant first.
void encode(const Decimal& value, int size, int places, unsigned char* out) {
  checkSize(size);
  Decimal r = value.rounded(places);
  int digitsHeld = 2 * size - 1;
  U128 magnitude = magnitudeOf(r.mantissa());
  if (magnitude >= tenTo(digitsHeld).lo) {
    throw DecimalOverflow("value " + value.toString() + " does not fit a packed decimal of " + std::to_string(size) +
                          " bytes with " + std::to_string(places) + " places");
  }
  std::array<unsigned char, LargestSize> bytes{};
  for (int nibble = 2 * size - 1; nibble >= 1; --nibble) {
    auto digit = static_cast<unsigned char>(magnitude % 10);
    magnitude /= 10;
    bytes[nibble / 2] |= nibble % 2 == 0 ? static_cast<unsigned char>(digit << 4) : digit;
  }
  if (r.sign() < 0) bytes[0] |= 0xF0;
  std::copy_n(bytes.begin(), size, out);
}

Decimal decode(const unsigned char* in, int size, int places) {
  checkSize(size);
  U128 magnitude = 0;
  for (int nibble = 1; nibble < 2 * size; ++nibble) {
    unsigned char digit = nibble % 2 == 0 ? in[nibble / 2] >> 4 : in[nibble / 2] & 0x0F;
    if (digit > 9) throw std::invalid_argument("packed decimal holds a half-byte that is not a digit");
    magnitude = magnitude * 10 + digit;
  }
  bool negative = (in[0] >> 4) != 0;
  auto mantissa = static_cast<Decimal::Mantissa>(magnitude);
  return Decimal::fromScaled(negative ? -mantissa : mantissa, places);
}

}  // namespace packed

}  // namespace kv
