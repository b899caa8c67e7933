#include "platform/data/RecordCodec.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/runtime/Cp1252.h"

namespace kv {

namespace {

bool isAscii(const unsigned char* text, std::size_t n) {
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
std::size_t clippedLength(const unsigned char* text, std::size_t n) {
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

void bindText(sqlite3_stmt* statement, int param, const unsigned char* text, std::size_t n, std::string& scratch,
              sqlite3_destructor_type held) {
  if (isAscii(text, n)) {
    sqlite3_bind_text(statement, param, reinterpret_cast<const char*>(text), static_cast<int>(n), held);
    return;
  }
  scratch = toUtf8(std::string_view(reinterpret_cast<const char*>(text), n));
  sqlite3_bind_text(statement, param, scratch.data(), static_cast<int>(scratch.size()), held);
}

// Copies UTF-8 text as code page 1252 into at most `size` bytes, cut to fit
// as the runtime cuts an assignment; the number of bytes copied.
[[gnu::always_inline]] inline std::size_t readText(sqlite3_value* value, unsigned char* out, std::size_t size) {
  const unsigned char* text = sqlite3_value_text(value);
  if (!text) return 0;
  auto n = static_cast<std::size_t>(sqlite3_value_bytes(value));
  if (isAscii(text, n)) {
    std::size_t copied = n < size ? n : size;
    if (copied) std::memcpy(out, text, copied);
    return copied;
  }
  std::string converted = fromUtf8(std::string_view(reinterpret_cast<const char*>(text), n));
  std::size_t copied = converted.size() < size ? converted.size() : size;
  std::memcpy(out, converted.data(), copied);
  return copied;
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

const PowersOfTen& tens() {
  static const PowersOfTen ten;
  return ten;
}

bool fitsDigits(Decimal::Mantissa m, int digits) {
  if (digits < 0 || digits > 38) return false;
  Decimal::Mantissa limit = tens().powers[digits];
  return m < limit && m > -limit;
}

template <class T>
bool storeWhole(sqlite3_int64 value, unsigned char* at) {
  if (value < static_cast<sqlite3_int64>(std::numeric_limits<T>::min()) ||
      value > static_cast<sqlite3_int64>(std::numeric_limits<T>::max()))
    return false;
  T v = static_cast<T>(value);
  std::memcpy(at, &v, sizeof v);
  return true;
}

template <class T>
sqlite3_int64 loadWhole(const unsigned char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return static_cast<sqlite3_int64>(v);
}

bool allZero(const unsigned char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i]) return false;
  }
  return true;
}

// The text of the value `m` / 10^places into `text`, as
// Decimal::fromScaled(m, places).toString() writes it: every place shown,
// a zero before the point. Reusing `text` spares an allocation per value;
// a mantissa beyond 64 bits takes the general way.
void decimalText(Decimal::Mantissa m, int places, std::string& text) {
  Decimal::Mantissa magnitude = m < 0 ? -m : m;
  if (magnitude > std::numeric_limits<std::uint64_t>::max() || places < 0 || places > Decimal::MaxScale) {
    text = Decimal::fromScaled(m, places).toString();
    return;
  }
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(magnitude)).ptr;
  auto count = static_cast<std::size_t>(end - digits);
  auto scale = static_cast<std::size_t>(places);
  text.clear();
  if (m < 0) text.push_back('-');
  if (scale == 0) {
    text.append(digits, count);
    return;
  }
  if (count <= scale) {
    text.push_back('0');
    text.push_back('.');
    text.append(scale - count, '0');
    text.append(digits, count);
    return;
  }
  text.append(digits, count - scale);
  text.push_back('.');
  text.append(digits + count - scale, scale);
}

// The mantissa with `places` places of text that is only an optional minus,
// digits and at most one point, with no more places than the field keeps
// and no more than 18 digits: what this codec writes. False for any other
// text, which the general parse reads (or refuses).
bool plainDecimalText(const char* text, int places, Decimal::Mantissa& m) {
  bool negative = *text == '-';
  if (negative) ++text;
  std::int64_t magnitude = 0;
  int digits = 0;
  int fraction = -1;
  for (; *text; ++text) {
    if (*text == '.' && fraction < 0) {
      fraction = 0;
      continue;
    }
    if (*text < '0' || *text > '9' || ++digits > 18) return false;
    magnitude = magnitude * 10 + (*text - '0');
    if (fraction >= 0) ++fraction;
  }
  if (fraction < 0) fraction = 0;
  if (digits == 0 || places < 0 || fraction > places || digits + places - fraction > 38) return false;
  m = Decimal::Mantissa(magnitude) * tens().powers[places - fraction];
  if (negative) m = -m;
  return true;
}

void bindDecimal(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* at,
                 std::string& scratch, sqlite3_destructor_type held) {
  Decimal::Mantissa m;
  std::memcpy(&m, at, sizeof m);
  if (field.digits <= MaxIntegerColumnDigits) {
    sqlite3_bind_int64(statement, param, static_cast<sqlite3_int64>(m));
    return;
  }
  decimalText(m, field.places, scratch);
  sqlite3_bind_text(statement, param, scratch.data(), static_cast<int>(scratch.size()), held);
}

bool readDecimal(sqlite3_value* value, const FieldDecl& field, unsigned char* at) {
  Decimal::Mantissa m = 0;
  if (field.digits <= MaxIntegerColumnDigits) {
    m = sqlite3_value_int64(value);
  } else {
    const unsigned char* text = sqlite3_value_text(value);
    if (text && !plainDecimalText(reinterpret_cast<const char*>(text), field.places, m)) {
      auto value = Decimal::parse(reinterpret_cast<const char*>(text));
      if (!value) return false;
      try {
        m = value->rounded(field.places).mantissa();
      } catch (const DecimalOverflow&) {
        return false;
      }
    }
  }
  if (!fitsDigits(m, field.digits)) return false;
  std::memcpy(at, &m, sizeof m);
  return true;
}

template <class T>
bool wholeFits(sqlite3_value* value) {
  sqlite3_int64 v = sqlite3_value_int64(value);
  return v >= static_cast<sqlite3_int64>(std::numeric_limits<T>::min()) &&
         v <= static_cast<sqlite3_int64>(std::numeric_limits<T>::max());
}

// Plain characters (below 128), a zero byte among them only when
// `zeroAllowed`: text that the code page and the field's own encoding give
// back byte for byte.
bool plainText(const unsigned char* text, int n, bool zeroAllowed) {
  for (int i = 0; i < n; ++i) {
    if ((text[i] & 0x80) || (!zeroAllowed && text[i] == 0)) return false;
  }
  return true;
}

// Whether text is a decimal as decimalText writes it for the field: an
// optional minus (never before zero), "0" or digits without a leading
// zero, and with places a point and exactly that many digits; no more
// digits than the field keeps.
bool decimalTextAsWritten(const unsigned char* text, int n, const FieldDecl& field) {
  if (!text) return false;
  int i = 0;
  bool negative = n > 0 && text[0] == '-';
  if (negative) ++i;
  int whole = i;
  while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
  int wholeDigits = i - whole;
  if (wholeDigits == 0 || (wholeDigits > 1 && text[whole] == '0')) return false;
  bool nonZero = text[whole] != '0';
  if (field.places > 0) {
    if (i >= n || text[i] != '.') return false;
    int fraction = ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      nonZero = nonZero || text[i] != '0';
      ++i;
    }
    if (i - fraction != field.places) return false;
  }
  if (i != n || (negative && !nonZero)) return false;
  int significant = text[whole] == '0' ? 0 : wholeDigits;
  return significant + field.places <= field.digits;
}

}  // namespace

bool StoredAsEncoded(sqlite3_value* value, const FieldDecl& field) {
  int type = sqlite3_value_type(value);
  switch (field.type) {
    case FieldType::Byte: return type == SQLITE_INTEGER && wholeFits<BYTE>(value);
    case FieldType::Short: return type == SQLITE_INTEGER && wholeFits<SHORT>(value);
    case FieldType::UShort: return type == SQLITE_INTEGER && wholeFits<USHORT>(value);
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return type == SQLITE_INTEGER && wholeFits<LONG>(value);
    case FieldType::ULong: return type == SQLITE_INTEGER && wholeFits<ULONG>(value);
    case FieldType::Real: return type == SQLITE_FLOAT;
    case FieldType::Decimal: {
      if (field.digits > MaxIntegerColumnDigits) {
        return type == SQLITE_TEXT && decimalTextAsWritten(sqlite3_value_text(value), sqlite3_value_bytes(value), field);
      }
      return type == SQLITE_INTEGER && fitsDigits(sqlite3_value_int64(value), field.digits);
    }
    case FieldType::String:
    case FieldType::CString: {
      if (type != SQLITE_TEXT) return false;
      const unsigned char* text = sqlite3_value_text(value);
      int n = sqlite3_value_bytes(value);
      bool terminated = field.type == FieldType::CString;
      if (!text || static_cast<std::uint32_t>(n) > field.size - (terminated ? 1 : 0)) return false;
      if (!terminated && n > 0 && text[n - 1] == ' ') return false;
      return plainText(text, n, !terminated);
    }
    case FieldType::Bytes: return false;
  }
  return false;
}


namespace {

// Binds as BindField describes; a text or blob is held by SQLite as `held`
// says: where it is (SQLITE_STATIC) or copied (SQLITE_TRANSIENT).
void bindField(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* record,
               std::string& scratch, sqlite3_destructor_type held) {
  const unsigned char* at = record + field.offset;
  switch (field.type) {
    case FieldType::Byte: sqlite3_bind_int64(statement, param, loadWhole<BYTE>(at)); break;
    case FieldType::Short: sqlite3_bind_int64(statement, param, loadWhole<SHORT>(at)); break;
    case FieldType::UShort: sqlite3_bind_int64(statement, param, loadWhole<USHORT>(at)); break;
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: sqlite3_bind_int64(statement, param, loadWhole<LONG>(at)); break;
    case FieldType::ULong: sqlite3_bind_int64(statement, param, loadWhole<ULONG>(at)); break;
    case FieldType::Real: {
      double v;
      std::memcpy(&v, at, sizeof v);
      sqlite3_bind_double(statement, param, v);
      break;
    }
    case FieldType::Decimal: bindDecimal(statement, param, field, at, scratch, held); break;
    case FieldType::String: bindText(statement, param, at, clippedLength(at, field.size), scratch, held); break;
    case FieldType::CString:
      bindText(statement, param, at, strnlen(reinterpret_cast<const char*>(at), field.size), scratch, held);
      break;
    case FieldType::Bytes:
      if (allZero(at, field.size)) {
        sqlite3_bind_null(statement, param);
      } else {
        sqlite3_bind_blob(statement, param, at, static_cast<int>(field.size), held);
      }
      break;
  }
}

}  // namespace

void BindField(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* record,
               std::string& scratch) {
  bindField(statement, param, field, record, scratch, SQLITE_STATIC);
}

void BindFieldCopy(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* record) {
  std::string scratch;
  bindField(statement, param, field, record, scratch, SQLITE_TRANSIENT);
}

void BindRecord(sqlite3_stmt* statement, int first, std::span<const FieldDecl> fields, const unsigned char* record,
                std::vector<std::string>& scratch) {
  if (scratch.size() < fields.size()) scratch.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    BindField(statement, first + static_cast<int>(i), fields[i], record, scratch[i]);
}

namespace {

// Inlined into the loop of ReadRecord, which runs it for every field of
// every record read: the call cost as much as reading a number.
[[gnu::always_inline]] inline bool readFieldFrom(sqlite3_value* source, const FieldDecl& field, unsigned char* record) {
  unsigned char* at = record + field.offset;
  switch (field.type) {
    case FieldType::Byte: return storeWhole<BYTE>(sqlite3_value_int64(source), at);
    case FieldType::Short: return storeWhole<SHORT>(sqlite3_value_int64(source), at);
    case FieldType::UShort: return storeWhole<USHORT>(sqlite3_value_int64(source), at);
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return storeWhole<LONG>(sqlite3_value_int64(source), at);
    case FieldType::ULong: return storeWhole<ULONG>(sqlite3_value_int64(source), at);
    case FieldType::Real: {
      double v = sqlite3_value_double(source);
      std::memcpy(at, &v, sizeof v);
      return true;
    }
    case FieldType::Decimal: return readDecimal(source, field, at);
    case FieldType::String: {
      std::size_t n = readText(source, at, field.size);
      std::memset(at + n, ' ', field.size - n);
      return true;
    }
    case FieldType::CString: {
      std::size_t n = readText(source, at, field.size - 1);
      std::memset(at + n, 0, field.size - n);
      return true;
    }
    case FieldType::Bytes: {
      const void* blob = sqlite3_value_blob(source);
      std::size_t n = blob ? static_cast<std::size_t>(sqlite3_value_bytes(source)) : 0;
      if (n > field.size) n = field.size;
      if (n) std::memcpy(at, blob, n);
      std::memset(at + n, 0, field.size - n);
      return true;
    }
  }
  return false;
}

}  // namespace

// A column is read through its value: sqlite3_column_value finds it once,
// where sqlite3_column_text and sqlite3_column_bytes would each find it
// again (a text field took two calls into the API). Every connection is
// opened for one thread (SQLITE_OPEN_NOMUTEX), so the value is read where
// it stands, as CopyMatching reads it.
bool ReadField(sqlite3_stmt* statement, int column, const FieldDecl& field, unsigned char* record) {
  return readFieldFrom(sqlite3_column_value(statement, column), field, record);
}

bool ReadValue(sqlite3_value* value, const FieldDecl& field, unsigned char* record) {
  return readFieldFrom(value, field, record);
}

bool ReadRecord(sqlite3_stmt* statement, int first, std::span<const FieldDecl> fields, unsigned char* record,
                const FieldDecl** badField) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!readFieldFrom(sqlite3_column_value(statement, first + static_cast<int>(i)), fields[i], record)) {
      if (badField) *badField = &fields[i];
      return false;
    }
  }
  return true;
}

bool SameStoredValue(const FieldDecl& field, const unsigned char* a, const unsigned char* b) {
  const unsigned char* x = a + field.offset;
  const unsigned char* y = b + field.offset;
  switch (field.type) {
    case FieldType::CString: {
      std::size_t n = strnlen(reinterpret_cast<const char*>(x), field.size);
      return n == strnlen(reinterpret_cast<const char*>(y), field.size) && std::memcmp(x, y, n) == 0;
    }
    case FieldType::Real: {
      // SQLite keeps a whole REAL as an integer, so that -0.0 comes back 0.0.
      double u, v;
      std::memcpy(&u, x, sizeof u);
      std::memcpy(&v, y, sizeof v);
      return u == v || std::memcmp(x, y, sizeof u) == 0;
    }
    default: return std::memcmp(x, y, field.storage) == 0;
  }
}

void ClearRecord(std::span<const FieldDecl> fields, unsigned char* record) {
  for (const FieldDecl& field : fields) {
    unsigned char* at = record + field.offset;
    if (field.type == FieldType::String) {
      std::memset(at, ' ', field.size);
    } else {
      std::memset(at, 0, field.storage);
    }
  }
}

}  // namespace kv
