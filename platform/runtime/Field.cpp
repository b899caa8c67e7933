/*
 * Moves values between the raw bytes of a record and the forms the runtime works with. A FieldRef
 * tells where a field lies, its type, size, digits and places; its methods switch on the type and
 * hand over to the helpers above them, which copy bytes in or out. get and set deal in Value,
 * display and setFromDisplay in text. A number that does not fit makes set throw, while
 * setFromDisplay answers false; in both cases the field keeps its bytes.
 */
#include "platform/runtime/Field.h"

#include "platform/runtime/Strings.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// Fields are read and written by copying bytes: a record buffer may place a
// member at any offset, and a byte copy is valid at every one of them.
template <class T>
T load(const FieldRef& f) {
  // The width comes from T and f.size is not consulted, so the caller must pick the T that belongs
  // to f.type. store follows the same rule.
  T value;
  std::memcpy(&value, f.address, sizeof value);
  return value;
}

template <class T>
void store(const FieldRef& f, T value) {
  std::memcpy(f.address, &value, sizeof value);
}

// A whole number that the field cannot hold is refused: wrapping it round
// (300 into a BYTE as 44) would put a wrong amount in the record.
template <class T>
bool fitsWhole(long long whole) {
  // The limits are cast so that the comparison is made in signed long long, where -1 stays below
  // an unsigned type's minimum of 0. This holds for types whose whole range fits in long long.
  return whole >= static_cast<long long>(std::numeric_limits<T>::min()) &&
         whole <= static_cast<long long>(std::numeric_limits<T>::max());
}

template <class T>
void storeWhole(const FieldRef& f, long long whole) {
  if (!fitsWhole<T>(whole)) {
    // Thrown before anything is written. It is a plain DecimalOverflow and carries no field
    // address, unlike the FieldOverflow that set throws for decimals.
    throw DecimalOverflow("value " + std::to_string(whole) + " does not fit a field of " + std::to_string(sizeof(T)) +
                          " bytes");
  }
  store<T>(f, static_cast<T>(whole));
}

// The record holds only the mantissa; the places come from the FieldRef. Mantissa 123450 with 2
// places is 1234.50.
Decimal decimalOf(const FieldRef& f) { return Decimal::fromScaled(load<Decimal::Mantissa>(f), f.places); }

// `value` rounded to the field's places, or nullopt when it has more digits
// than the field holds.
std::optional<Decimal> decimalForField(const FieldRef& f, const Decimal& value) {
  Decimal r;
  try {
    r = value.rounded(f.places);
  } catch (const DecimalOverflow&) {
    return std::nullopt;  // past 31 digits at the field's places: no field holds it
  }
  // The check follows the rounding because rounding can add a digit: with 5 digits and 2 places,
  // 999.995 becomes mantissa 100000, which reaches the limit 10^5 and is refused, while 999.99
  // gives 99999 and fits.
  Decimal::Mantissa limit = 1;
  for (int i = 0; i < f.digits; ++i) limit *= 10;
  if (r.mantissa() >= limit || r.mantissa() <= -limit) return std::nullopt;
  return r;
}

// The view points into the record itself, so it is valid only while that memory stays in place and
// unchanged. A STRING is returned at its full size, padding included.
std::string_view fieldText(const FieldRef& f) {
  const char* text = static_cast<const char*>(f.address);
  if (f.type == FieldType::String) return {text, f.size};
  // A CSTRING ends at its zero byte, or at the end of the field if a damaged
  // record has none.
  const void* zero = std::memchr(text, '\0', f.size);
  return {text, zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : f.size};
}

// Text that is too long is cut to fit. memmove allows the text to be a view of this same field,
// such as fieldText returns. A CSTRING keeps one byte for its terminator, so its size must be at
// least 1; bytes after the terminator keep their old content.
void storeText(const FieldRef& f, std::string_view text) {
  char* out = static_cast<char*>(f.address);
  if (f.type == FieldType::String) {
    std::size_t n = std::min<std::size_t>(text.size(), f.size);
    std::memmove(out, text.data(), n);
    std::memset(out + n, ' ', f.size - n);
  } else {
    std::size_t n = std::min<std::size_t>(text.size(), f.size - 1);
    std::memmove(out, text.data(), n);
    out[n] = '\0';
  }
}

std::size_t textCapacity(const FieldRef& f) { return f.type == FieldType::String ? f.size : f.size - 1; }

// Longer input is cut and shorter input is filled up with zero bytes. memcpy requires that the
// source does not overlap the field.
void storeBytes(const FieldRef& f, std::string_view bytes) {
  auto* out = static_cast<unsigned char*>(f.address);
  std::size_t n = std::min<std::size_t>(bytes.size(), f.size);
  std::memcpy(out, bytes.data(), n);
  std::memset(out + n, 0, f.size - n);
}

std::string hexOf(const FieldRef& f) {
  static constexpr char digits[] = "0123456789abcdef";
  const auto* in = static_cast<const unsigned char*>(f.address);
  std::string hex;
  hex.reserve(2 * f.size);
  for (std::uint32_t i = 0; i < f.size; ++i) {
    // The high half-byte goes first, the order setBytesFromHex expects: 0x3F becomes "3f".
    hex.push_back(digits[in[i] >> 4]);
    hex.push_back(digits[in[i] & 0x0F]);
  }
  return hex;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool setBytesFromHex(const FieldRef& f, std::string_view hex) {
  if (hex.size() != 2 * static_cast<std::size_t>(f.size)) return false;
  // Decoding goes to a separate buffer, so a bad digit halfway leaves the field untouched. The
  // length already matches, so storeBytes neither cuts nor fills.
  std::string bytes(f.size, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    int high = hexDigit(hex[2 * i]);
    int low = hexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<char>(high * 16 + low);
  }
  storeBytes(f, bytes);
  return true;
}


// The whole trimmed text must be one number. from_chars stops at the first character it cannot
// use, so the end check refuses "12a". A number outside T's range sets ec, so "300" for a BYTE is
// refused and not wrapped. Also used for double.
template <class T>
bool parseWhole(std::string_view text, T& out) {
  text = TrimmedView(text);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

template <class T>
bool setWholeFromDisplay(const FieldRef& f, std::string_view text) {
  T value{};
  if (!parseWhole(text, value)) return false;
  store<T>(f, value);
  return true;
}

bool setRealFromDisplay(const FieldRef& f, std::string_view text) {
  double value = 0;
  if (!parseWhole(text, value)) return false;
  store<double>(f, value);
  return true;
}

bool setDecimalFromDisplay(const FieldRef& f, std::string_view text) {
  std::optional<Decimal> parsed = Decimal::parse(text);
  if (!parsed) return false;
  // Extra places are rounded off, not refused: "12.345" for a field with 2 places is stored as
  // mantissa 1235.
  std::optional<Decimal> fitted = decimalForField(f, *parsed);
  if (!fitted) return false;
  store<Decimal::Mantissa>(f, fitted->mantissa());
  return true;
}

bool setTextFromDisplay(const FieldRef& f, std::string_view text) {
  text = clipView(text);
  // Text that is too long is refused here, whereas set lets storeText cut it.
  if (text.size() > textCapacity(f)) return false;
  storeText(f, text);
  return true;
}

// Dates and times display as "" when there is none, so "" reads back as 0.
bool setClockFromDisplay(const FieldRef& f, std::string_view text,
                         std::optional<LONG> (*parse)(std::string_view)) {
  text = TrimmedView(text);
  std::optional<LONG> value = text.empty() ? std::optional<LONG>(0) : parse(text);
  if (!value) return false;
  store<LONG>(f, *value);
  return true;
}

}  // namespace

Value FieldRef::get() const {
  switch (type) {
    case FieldType::Byte: return Value(static_cast<int>(load<BYTE>(*this)));
    case FieldType::Short: return Value(static_cast<int>(load<SHORT>(*this)));
    case FieldType::UShort: return Value(static_cast<int>(load<USHORT>(*this)));
    // Dates and times are stored as a LONG, and get hands out that number as it is; display and
    // setFromDisplay convert it to and from text through clock.
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return Value(static_cast<int>(load<LONG>(*this)));
    case FieldType::ULong: return Value(static_cast<long long>(load<ULONG>(*this)));
    case FieldType::Real: return Value(load<REAL>(*this));
    case FieldType::Decimal: return Value(decimalOf(*this));
    case FieldType::String:
    case FieldType::CString: return Value(clipView(fieldText(*this)));
    // Passed at full size, zero bytes included, since no byte value marks an end in such a field.
    case FieldType::Bytes: return Value(std::string_view(static_cast<const char*>(address), size));
  }
  return {};
}

void FieldRef::set(const Value& value) const {
  switch (type) {
    case FieldType::Byte: storeWhole<BYTE>(*this, value.toInt64()); return;
    case FieldType::Short: storeWhole<SHORT>(*this, value.toInt64()); return;
    case FieldType::UShort: storeWhole<USHORT>(*this, value.toInt64()); return;
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: storeWhole<LONG>(*this, value.toInt64()); return;
    case FieldType::ULong: storeWhole<ULONG>(*this, value.toInt64()); return;
    case FieldType::Real: store<REAL>(*this, value.toDouble()); return;
    case FieldType::Decimal: {
      Decimal number = value.toDecimal();
      std::optional<Decimal> fitted = decimalForField(*this, number);
      if (!fitted) {
        // textAtMost is used because rounding to the field's places can itself need more than 31
        // digits; it then gives the value with the places it has, so the error can still be
        // reported with its field.
        throw FieldOverflow("value " + number.toString() + " does not fit DECIMAL(" + std::to_string(digits) + "," +
                                std::to_string(places) + ")",
                            address, digits, places, number.textAtMost(places));
      }
      store<Decimal::Mantissa>(*this, fitted->mantissa());
      return;
    }
    case FieldType::String:
    case FieldType::CString: storeText(*this, value.toString()); return;
    case FieldType::Bytes: storeBytes(*this, value.toString()); return;
  }
}

std::string FieldRef::display() const {
  switch (type) {
    case FieldType::Real: return get().toString();
    // Prints exactly the field's places, so 5 in a field with 2 places shows as "5.00", which
    // setFromDisplay reads back to the same mantissa.
    case FieldType::Decimal: return decimalOf(*this).toString();
    case FieldType::String:
    case FieldType::CString: return std::string(clipView(fieldText(*this)));
    case FieldType::Date: return clock::isoDate(load<LONG>(*this));
    case FieldType::Time: return clock::isoTime(load<LONG>(*this));
    case FieldType::Bytes: return hexOf(*this);
    // The whole-number types end here; long long is wide enough for each value get returns for
    // them.
    default: return std::to_string(get().toInt64());
  }
}

bool FieldRef::setFromDisplay(std::string_view text) const {
  switch (type) {
    case FieldType::Byte: return setWholeFromDisplay<BYTE>(*this, text);
    case FieldType::Short: return setWholeFromDisplay<SHORT>(*this, text);
    case FieldType::UShort: return setWholeFromDisplay<USHORT>(*this, text);
    case FieldType::Long: return setWholeFromDisplay<LONG>(*this, text);
    case FieldType::ULong: return setWholeFromDisplay<ULONG>(*this, text);
    case FieldType::Real: return setRealFromDisplay(*this, text);
    case FieldType::Decimal: return setDecimalFromDisplay(*this, text);
    case FieldType::String:
    case FieldType::CString: return setTextFromDisplay(*this, text);
    case FieldType::Date: return setClockFromDisplay(*this, text, clock::parseIsoDate);
    case FieldType::Time: return setClockFromDisplay(*this, text, clock::parseIsoTime);
    case FieldType::Bytes: return setBytesFromHex(*this, text);
  }
  return false;
}

}  // namespace kv
