/*
 * Converts records between their in-memory bytes and SQLite values, one field at a time by the
 * field's type and offset. Binding and reading mirror each other: whole numbers go as integers,
 * text changes between code page 1252 and UTF-8, and decimals are integers or text by their number
 * of digits. The public functions are thin fronts over one shared binder and one shared reader, so
 * a field has the same form on each path. Callers of the uncopied binds must keep the record and
 * its scratch text unchanged until the statement has run.
 */
#include "platform/data/RecordCodec.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/runtime/Cp1252.h"

namespace kv {

namespace {

// ASCII bytes are the same in both encodings, so the parameter can point straight into the record.
// Other text is converted, and the parameter then points into `scratch`, which therefore serves
// one parameter at a time.
void bindText(sqlite3_stmt* statement, int param, const unsigned char* text, std::size_t n, std::string& scratch,
              sqlite3_destructor_type held) {
  if (IsAscii(text, n)) {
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
  // The length is asked for after the text, so that it counts the bytes of the UTF-8 form just
  // fetched.
  auto n = static_cast<std::size_t>(sqlite3_value_bytes(value));
  if (IsAscii(text, n)) {
    std::size_t copied = n < size ? n : size;
    if (copied) std::memcpy(out, text, copied);
    return copied;
  }
  // The cut comes after the conversion because field sizes count code page bytes. Five letters é
  // arrive as 10 bytes of UTF-8 but become 5, and fit a field of 5 whole.
  std::string converted = fromUtf8(std::string_view(reinterpret_cast<const char*>(text), n));
  std::size_t copied = converted.size() < size ? converted.size() : size;
  std::memcpy(out, converted.data(), copied);
  return copied;
}

// A decimal with few enough digits is stored as its bare mantissa: with two places, 12.34 goes in
// as the integer 1234. A wider one goes as text with its decimal point placed by `field.places`.
void bindDecimal(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* at,
                 std::string& scratch, sqlite3_destructor_type held) {
  Decimal::Mantissa m;
  std::memcpy(&m, at, sizeof m);
  if (field.digits <= MaxIntegerColumnDigits) {
    sqlite3_bind_int64(statement, param, static_cast<sqlite3_int64>(m));
    return;
  }
  DecimalText(m, field.places, scratch);
  sqlite3_bind_text(statement, param, scratch.data(), static_cast<int>(scratch.size()), held);
}

// The column form is chosen by the same digit limit as in bindDecimal. A NULL leaves the mantissa
// at 0, and the record is written only after the checks pass, so a refused value leaves the field
// as it was.
bool readDecimal(sqlite3_value* value, const FieldDecl& field, unsigned char* at) {
  Decimal::Mantissa m = 0;
  if (field.digits <= MaxIntegerColumnDigits) {
    m = sqlite3_value_int64(value);
  } else {
    const unsigned char* text = sqlite3_value_text(value);
    if (text && !DecimalOfText(reinterpret_cast<const char*>(text), field, m)) return false;
  }
  if (!FitsDigits(m, field.digits)) return false;
  std::memcpy(at, &m, sizeof m);
  return true;
}

// Callers test for SQLITE_INTEGER first, since sqlite3_value_int64 would also turn text or a float
// into a number and hide that it was stored in another form.
template <class T>
bool wholeFits(sqlite3_value* value) {
  return WholeFits<T>(sqlite3_value_int64(value));
}

}  // namespace

bool StoredAsEncoded(sqlite3_value* value, const FieldDecl& field) {
  // The type is taken before the text is asked for, because SQLite leaves the type undefined once
  // a value has been converted.
  int type = sqlite3_value_type(value);
  switch (field.type) {
    case FieldType::Byte: return type == SQLITE_INTEGER && wholeFits<BYTE>(value);
    case FieldType::Short: return type == SQLITE_INTEGER && wholeFits<SHORT>(value);
    case FieldType::UShort: return type == SQLITE_INTEGER && wholeFits<USHORT>(value);
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return type == SQLITE_INTEGER && wholeFits<LONG>(value);
    case FieldType::ULong: return type == SQLITE_INTEGER && wholeFits<ULONG>(value);
    // An integer in a real field is answered with false, as the encoder binds a double.
    case FieldType::Real: return type == SQLITE_FLOAT;
    case FieldType::Decimal: {
      if (field.digits > MaxIntegerColumnDigits) {
        return type == SQLITE_TEXT && DecimalTextAsWritten(sqlite3_value_text(value),
                                                           static_cast<std::size_t>(sqlite3_value_bytes(value)), field);
      }
      return type == SQLITE_INTEGER && FitsDigits(sqlite3_value_int64(value), field.digits);
    }
    case FieldType::String:
    case FieldType::CString: {
      if (type != SQLITE_TEXT) return false;
      const unsigned char* text = sqlite3_value_text(value);
      int n = sqlite3_value_bytes(value);
      bool terminated = field.type == FieldType::CString;
      // A CString keeps one byte for its closing zero: with a size of 20 it takes 19 bytes of
      // text, where a String takes all 20.
      if (!text || static_cast<std::uint32_t>(n) > field.size - (terminated ? 1 : 0)) return false;
      if (!terminated && n > 0 && text[n - 1] == ' ') return false;
      return PlainText(text, static_cast<std::size_t>(n), !terminated);
    }
    // Bytes fields are never passed as they stand; they go through decoding and encoding.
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
    case FieldType::Byte: sqlite3_bind_int64(statement, param, LoadWhole<BYTE>(at)); break;
    case FieldType::Short: sqlite3_bind_int64(statement, param, LoadWhole<SHORT>(at)); break;
    case FieldType::UShort: sqlite3_bind_int64(statement, param, LoadWhole<USHORT>(at)); break;
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: sqlite3_bind_int64(statement, param, LoadWhole<LONG>(at)); break;
    case FieldType::ULong: sqlite3_bind_int64(statement, param, LoadWhole<ULONG>(at)); break;
    case FieldType::Real: {
      double v;
      std::memcpy(&v, at, sizeof v);
      sqlite3_bind_double(statement, param, v);
      break;
    }
    case FieldType::Decimal: bindDecimal(statement, param, field, at, scratch, held); break;
    case FieldType::String: bindText(statement, param, at, ClippedLength(at, field.size), scratch, held); break;
    // The search for the closing zero stops at the field's size, so a field filled to its last
    // byte does not run on into the next one.
    case FieldType::CString:
      bindText(statement, param, at, strnlen(reinterpret_cast<const char*>(at), field.size), scratch, held);
      break;
    case FieldType::Bytes:
      // Zeros are stored as NULL, and reading a NULL fills the field with zeros, so the value
      // survives the round trip.
      if (AllZero(at, field.size)) {
        sqlite3_bind_null(statement, param);
      } else {
        sqlite3_bind_blob(statement, param, at, static_cast<int>(field.size), held);
      }
      break;
  }
}

}  // namespace

// SQLite is told the data stays put, so the record itself, like `scratch`, must not change before
// the statement has run.
void BindField(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* record,
               std::string& scratch) {
  bindField(statement, param, field, record, scratch, SQLITE_STATIC);
}

// The local scratch string dies on return. That works because SQLITE_TRANSIENT makes SQLite copy
// the bytes during the bind call.
void BindFieldCopy(sqlite3_stmt* statement, int param, const FieldDecl& field, const unsigned char* record) {
  std::string scratch;
  bindField(statement, param, field, record, scratch, SQLITE_TRANSIENT);
}

void BindRecord(sqlite3_stmt* statement, int first, std::span<const FieldDecl> fields, const unsigned char* record,
                std::vector<std::string>& scratch) {
  // All growth happens before the first bind: resizing later could move strings that parameters
  // already point into. The vector is not shrunk, so it can serve records of different widths in
  // turn.
  if (scratch.size() < fields.size()) scratch.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    BindField(statement, first + static_cast<int>(i), fields[i], record, scratch[i]);
}

namespace {

// Inlined into the loop of ReadRecord, which runs it for every field of
// every record read: the call cost as much as reading a number.
[[gnu::always_inline]] inline bool readFieldFrom(sqlite3_value* source, const FieldDecl& field, unsigned char* record) {
  // Whole numbers are checked against the range of the field's type, so 300 in a Byte field gives
  // false. Text and blobs that are too long are cut instead and give true. A NULL reads as zero,
  // as blanks in a String and as zero bytes in a CString or Bytes field.
  unsigned char* at = record + field.offset;
  switch (field.type) {
    case FieldType::Byte: return StoreWhole<BYTE>(sqlite3_value_int64(source), at);
    case FieldType::Short: return StoreWhole<SHORT>(sqlite3_value_int64(source), at);
    case FieldType::UShort: return StoreWhole<USHORT>(sqlite3_value_int64(source), at);
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return StoreWhole<LONG>(sqlite3_value_int64(source), at);
    case FieldType::ULong: return StoreWhole<ULONG>(sqlite3_value_int64(source), at);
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
      // Reading at most size - 1 bytes leaves room for a closing zero: a field of 10 takes up to 9
      // bytes of text, and the fill then writes at least one zero.
      std::size_t n = readText(source, at, field.size - 1);
      std::memset(at + n, 0, field.size - n);
      return true;
    }
    case FieldType::Bytes: {
      const void* blob = sqlite3_value_blob(source);
      std::size_t n = blob ? static_cast<std::size_t>(sqlite3_value_bytes(source)) : 0;
      if (n > field.size) n = field.size;
      // The copy is skipped for a NULL or an empty blob, for which SQLite gives a null pointer.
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

// On false, the fields before the bad one already hold the new row and the later ones still hold
// the old content, so the record must not be used as a whole. `badField` points into the caller's
// span and lives as long as that does.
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

}  // namespace kv
