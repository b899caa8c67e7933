/*
 * Converts record fields to the forms a database stores, reads stored decimals back, and compares
 * or clears fields in place. StoredValueOf picks the form from the field's type and hands decimals
 * too wide for an integer to DecimalText. In the other direction DecimalOfText tries a quick scan
 * first and falls back on the general parser, so it accepts more spellings than DecimalText
 * produces; DecimalTextAsWritten accepts only the exact spelling. The functions keep no state
 * between calls beyond the constant table of powers of ten, and they find a field by adding its
 * offset to the start of the record.
 */
#include "platform/data/StoredForms.h"

#include <charconv>

#include "platform/runtime/Cp1252.h"

namespace kv {

namespace {

// The mantissa with `places` places of text that is only an optional minus,
// digits and at most one point, with no more places than the field keeps
// and no more than 18 digits: what this codec writes. False for any other
// text, which the general parse reads (or refuses).
bool plainDecimalText(const char* text, int places, Decimal::Mantissa& m) {
  bool negative = *text == '-';
  if (negative) ++text;
  std::int64_t magnitude = 0;
  int digits = 0;
  // -1 means no point seen yet; a second point then fails the digit test below and the text is
  // refused.
  int fraction = -1;
  for (; *text; ++text) {
    if (*text == '.' && fraction < 0) {
      fraction = 0;
      continue;
    }
    // Leading zeros count towards the 18 digits too; the limit keeps the sum below within 64 bits.
    if (*text < '0' || *text > '9' || ++digits > 18) return false;
    magnitude = magnitude * 10 + (*text - '0');
    if (fraction >= 0) ++fraction;
  }
  if (fraction < 0) fraction = 0;
  // Refuses "", "-" and "." for want of a digit. The last test keeps the scaled result within 38
  // digits, and with it the index into the powers.
  if (digits == 0 || places < 0 || fraction > places || digits + places - fraction > 38) return false;
  // Supplies the places the text left out: "12.5" for a field of 2 places gives 125 with fraction
  // 1, so 125 * 10 = 1250.
  m = Decimal::Mantissa(magnitude) * TensPowers().powers[places - fraction];
  if (negative) m = -m;
  return true;
}

}  // namespace

// A mantissa beyond 64 bits takes the general way.
void DecimalText(Decimal::Mantissa m, int places, std::string& text) {
  Decimal::Mantissa magnitude = m < 0 ? -m : m;
  if (magnitude > std::numeric_limits<std::uint64_t>::max() || places < 0 || places > Decimal::MaxScale) {
    text = Decimal::fromScaled(m, places).toString();
    return;
  }
  // The largest unsigned 64-bit number has 20 digits, so to_chars cannot run out of room; it
  // writes no terminator, hence the explicit count.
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
  // No digit is left for the whole part: 5 with 2 places becomes "0." + "0" + "5" = "0.05", and 0
  // becomes "0.00".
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

// The text must end in a zero byte. Text with more places than the field, such as "1.239" for 2
// places, fails the quick scan and is rounded here; an overflow while rounding becomes false
// rather than an exception to the caller.
bool DecimalOfText(const char* text, const FieldDecl& field, Decimal::Mantissa& m) {
  if (plainDecimalText(text, field.places, m)) return true;
  auto value = Decimal::parse(text);
  if (!value) return false;
  try {
    m = value->rounded(field.places).mantissa();
  } catch (const DecimalOverflow&) {
    return false;
  }
  return true;
}

bool PlainText(const unsigned char* text, std::size_t n, bool zeroAllowed) {
  for (std::size_t i = 0; i < n; ++i) {
    if ((text[i] & 0x80) || (!zeroAllowed && text[i] == 0)) return false;
  }
  return true;
}

// Walks the text once by its length, needing no terminator. With 2 places and 4 digits "12.50"
// passes, while "12.5", "012.50" and "-0.00" do not.
bool DecimalTextAsWritten(const unsigned char* text, std::size_t length, const FieldDecl& field) {
  if (!text) return false;
  int n = static_cast<int>(length);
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
  // A lone zero before the point uses up no digit, so "0.05" fits a field of 2 digits and 2
  // places.
  int significant = text[whole] == '0' ? 0 : wholeDigits;
  return significant + field.places <= field.digits;
}

StoredValue StoredValueOf(const FieldDecl& field, const unsigned char* record) {
  const unsigned char* at = record + field.offset;
  StoredValue value;
  auto whole = [&](std::int64_t n) {
    value.type = StoredType::Integer;
    value.integer = n;
  };
  auto text = [&](std::size_t n) {
    value.type = StoredType::Text;
    std::string_view raw(reinterpret_cast<const char*>(at), n);
    // ASCII bytes are the same in UTF-8, so only text with higher characters pays for the
    // conversion.
    value.bytes = IsAscii(at, n) ? std::string(raw) : toUtf8(raw);
  };
  switch (field.type) {
    case FieldType::Byte: whole(LoadWhole<BYTE>(at)); break;
    case FieldType::Short: whole(LoadWhole<SHORT>(at)); break;
    case FieldType::UShort: whole(LoadWhole<USHORT>(at)); break;
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: whole(LoadWhole<LONG>(at)); break;
    case FieldType::ULong: whole(LoadWhole<ULONG>(at)); break;
    case FieldType::Real:
      value.type = StoredType::Real;
      std::memcpy(&value.real, at, sizeof value.real);
      break;
    case FieldType::Decimal: {
      Decimal::Mantissa m;
      std::memcpy(&m, at, sizeof m);
      if (field.digits <= MaxIntegerColumnDigits) {
        // Only the mantissa is stored, 12.50 as 1250 with 2 places; reading it back relies on the
        // field having the same places.
        whole(static_cast<std::int64_t>(m));
      } else {
        value.type = StoredType::Text;
        DecimalText(m, field.places, value.bytes);
      }
      break;
    }
    case FieldType::String: text(ClippedLength(at, field.size)); break;
    case FieldType::CString: text(strnlen(reinterpret_cast<const char*>(at), field.size)); break;
    case FieldType::Bytes:
      // Bytes that are all zero leave the value as it was default-constructed, with no blob made.
      if (!AllZero(at, field.size)) {
        value.type = StoredType::Blob;
        value.bytes.assign(reinterpret_cast<const char*>(at), field.size);
      }
      break;
  }
  return value;
}

bool SameStoredValue(const FieldDecl& field, const unsigned char* a, const unsigned char* b) {
  const unsigned char* x = a + field.offset;
  const unsigned char* y = b + field.offset;
  switch (field.type) {
    case FieldType::CString: {
      std::size_t n = strnlen(reinterpret_cast<const char*>(x), field.size);
      // Bytes after the terminator are not stored, so a difference there does not count.
      return n == strnlen(reinterpret_cast<const char*>(y), field.size) && std::memcmp(x, y, n) == 0;
    }
    case FieldType::Real: {
      // SQLite keeps a whole REAL as an integer, so that -0.0 comes back 0.0.
      double u, v;
      std::memcpy(&u, x, sizeof u);
      std::memcpy(&v, y, sizeof v);
      // The byte comparison is for NaN, which never equals itself: the same NaN bits on both sides
      // count as alike.
      return u == v || std::memcmp(x, y, sizeof u) == 0;
    }
    default: return std::memcmp(x, y, field.storage) == 0;
  }
}

// Touches only the bytes of the listed fields; any gaps between them keep their contents. A
// CString is zeroed, not blanked, which makes it empty.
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
