// Generic access to one field of a record buffer, a queue row or a variable:
// what data files, filters, window controls and dumps use to reach a field
// they know only by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kv {

enum class FieldType : std::uint8_t {
  Byte,      // uint8_t
  Short,     // int16_t
  UShort,    // uint16_t
  Long,      // int32_t
  ULong,     // uint32_t
  Real,      // double
  Decimal,   // DECIMAL<digits, places> (a 128-bit scaled mantissa)
  String,    // STRING<size>
  CString,   // CSTRING<size>
  Date,      // DATE (LONG serial)
  Time,      // TIME (LONG)
  Bytes,     // RESERVED<size>: bytes no procedure reads, kept as they are
};

// Bytes of a record that belong to the data library and that no procedure of
// this library reads or writes; kept unchanged from the record that was read.
template <std::size_t N>
struct RESERVED {
  std::array<unsigned char, N> bytes{};
  friend bool operator==(const RESERVED&, const RESERVED&) = default;
};

// Where a field lives and what it holds. `size` is the character count of
// text, the byte count of RESERVED, and the C++ size of the others.
struct FieldRef {
  FieldType type = FieldType::Long;
  void* address = nullptr;
  std::uint32_t size = 0;
  std::uint8_t digits = 0;  // DECIMAL only
  std::uint8_t places = 0;  // DECIMAL only

  // The field's value: STRING and CSTRING give their text without trailing
  // blanks (they never matter in the runtime's comparisons); whole numbers,
  // dates, times and decimals give numbers; REAL gives a REAL.
  Value get() const;
  // Assigns as the runtime does: text is cut to the field, a number is
  // rounded to the field's places, a number too large for a DECIMAL throws
  // DecimalOverflow, whole-number fields take the whole part.
  void set(const Value& value) const;
  // Display form for dumps: decimals with their declared places ("1234.50"),
  // dates YYYY-MM-DD ("" for none), times HH:MM:SS ("" for none), text
  // clipped, RESERVED as lower-case hex.
  std::string display() const;
  // Sets from display() text (the inverse of display()); false when the text
  // does not fit the type.
  bool setFromDisplay(std::string_view text) const;
};

}  // namespace kv
