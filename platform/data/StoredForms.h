// The forms in which the data layer stores a field, whatever the engine
// (docs/data.md has the table): whole numbers by value, decimals of up to 18
// digits by their mantissa and wider ones as decimal text, text in UTF-8
// without its trailing blanks, reserved bytes as a blob. Each engine's
// codec reads and writes these through the helpers here. Internal to the
// data layer.
#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <span>
#include <string>

#include "platform/data/Engine.h"
#include "platform/data/Layout.h"

namespace kv {

// Whether the n bytes hold only characters below 128.
inline bool IsAscii(const unsigned char* text, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < n; ++i) {
    if (text[i] & 0x80) return false;
  }
  return true;
}

// The length of text without its trailing blanks. A field is mostly
// blanks after a short value, so they are passed over eight at a time.
inline std::size_t ClippedLength(const unsigned char* text, std::size_t n) {
  constexpr std::uint64_t blanks = 0x2020202020202020ULL;
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text + n - 8, 8);
    if (word != blanks) break;
    n -= 8;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

// Stores a whole number into a field of type T; false when it does not fit.
template <class T>
bool StoreWhole(std::int64_t value, unsigned char* at) {
  if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
    return false;
  T v = static_cast<T>(value);
  std::memcpy(at, &v, sizeof v);
  return true;
}

template <class T>
std::int64_t LoadWhole(const unsigned char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return static_cast<std::int64_t>(v);
}

template <class T>
bool WholeFits(std::int64_t value) {
  return value >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
         value <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

inline bool AllZero(const unsigned char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i]) return false;
  }
  return true;
}

// 10^0 .. 10^38, worked out once: every decimal field read is checked
// against its power.
struct PowersOfTen {
  PowersOfTen() {
    powers[0] = 1;
    for (std::size_t i = 1; i < std::size(powers); ++i) powers[i] = powers[i - 1] * 10;
  }
  Decimal::Mantissa powers[39];
};

inline const PowersOfTen& TensPowers() {
  static const PowersOfTen ten;
  return ten;
}

// Whether the mantissa has no more than `digits` digits.
inline bool FitsDigits(Decimal::Mantissa m, int digits) {
  if (digits < 0 || digits > 38) return false;
  Decimal::Mantissa limit = TensPowers().powers[digits];
  return m < limit && m > -limit;
}

// The text of the value `m` / 10^places into `text`, as
// Decimal::fromScaled(m, places).toString() writes it: every place shown,
// a zero before the point. Reusing `text` spares an allocation per value.
void DecimalText(Decimal::Mantissa m, int places, std::string& text);

// The mantissa of the field's decimal stored as text: the codec's own
// form read at once, any other the general parse reads, rounded to the
// field's places. False when it is no decimal or does not fit the field.
bool DecimalOfText(const char* text, const FieldDecl& field, Decimal::Mantissa& m);

// Plain characters (below 128), a zero byte among them only when
// `zeroAllowed`: text that the code page and the field's own encoding give
// back byte for byte.
bool PlainText(const unsigned char* text, std::size_t n, bool zeroAllowed);

// Whether text is a decimal as DecimalText writes it for the field: an
// optional minus (never before zero), "0" or digits without a leading
// zero, and with places a point and exactly that many digits; no more
// digits than the field keeps.
bool DecimalTextAsWritten(const unsigned char* text, std::size_t n, const FieldDecl& field);

// The value the field of `record` is stored as.
StoredValue StoredValueOf(const FieldDecl& field, const unsigned char* record);

// Whether the field of records `a` and `b` would be stored alike: text as
// far as its terminator, numbers by value, anything else byte for byte.
bool SameStoredValue(const FieldDecl& field, const unsigned char* a, const unsigned char* b);

// The runtime's CLEAR: text blank, numbers, dates and times 0, reserved bytes 0.
void ClearRecord(std::span<const FieldDecl> fields, unsigned char* record);

}  // namespace kv
