// Generic access to one field of a record buffer, a queue row or a variable:
// what data files, filters, window controls and dumps use to reach a field
// they know only by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"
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
  // dates, times and decimals give numbers; REAL gives a REAL; RESERVED
  // gives its bytes as text.
  Value get() const;
  // Assigns as the runtime does: text is cut to the field, a number is
  // rounded to the field's places, a number too large for a DECIMAL throws
  // DecimalOverflow, whole-number fields take the whole part. A whole part
  // outside a whole-number field's range throws DecimalOverflow too rather
  // than wrap round; either way the field keeps its value. RESERVED takes
  // the text's bytes as they are (zero-filled), as get() gives them.
  void set(const Value& value) const;
  // Display form for dumps: decimals with their declared places ("1234.50"),
  // dates YYYY-MM-DD ("" for none), times HH:MM:SS ("" for none), text
  // clipped, RESERVED as lower-case hex.
  std::string display() const;
  // Sets from display() text (the inverse of display()); false, with the
  // field unchanged, when the text does not fit the type. Decimals round to
  // the field's places; text longer than the field is refused, not cut.
  bool setFromDisplay(std::string_view text) const;
};

// A FieldRef for any member of a record, row or variable, so that generic code
// (the data dictionary, window controls, filters) can describe it.
inline FieldRef fieldRef(BYTE& member) { return {FieldType::Byte, &member, sizeof member}; }
inline FieldRef fieldRef(SHORT& member) { return {FieldType::Short, &member, sizeof member}; }
inline FieldRef fieldRef(USHORT& member) { return {FieldType::UShort, &member, sizeof member}; }
inline FieldRef fieldRef(LONG& member) { return {FieldType::Long, &member, sizeof member}; }
inline FieldRef fieldRef(ULONG& member) { return {FieldType::ULong, &member, sizeof member}; }
inline FieldRef fieldRef(REAL& member) { return {FieldType::Real, &member, sizeof member}; }

// A FieldRef reaches a DECIMAL's mantissa through the DECIMAL's address, so
// the mantissa must be its only data member.
template <int D, int P>
FieldRef fieldRef(DECIMAL<D, P>& member) {
  static_assert(sizeof(DECIMAL<D, P>) == sizeof(Decimal::Mantissa) && std::is_standard_layout_v<DECIMAL<D, P>>);
  return {FieldType::Decimal, &member, sizeof member, static_cast<std::uint8_t>(D), static_cast<std::uint8_t>(P)};
}

template <std::size_t N>
FieldRef fieldRef(STRING<N>& member) {
  static_assert(sizeof(STRING<N>) == N);
  return {FieldType::String, member.data(), static_cast<std::uint32_t>(N)};
}

template <std::size_t N>
FieldRef fieldRef(CSTRING<N>& member) {
  static_assert(sizeof(CSTRING<N>) == N);
  return {FieldType::CString, member.data(), static_cast<std::uint32_t>(N)};
}

// DATE and TIME are reached as the LONG they hold.
inline FieldRef fieldRef(DATE& member) {
  static_assert(sizeof(DATE) == sizeof(LONG) && std::is_standard_layout_v<DATE>);
  return {FieldType::Date, &member, sizeof member};
}

inline FieldRef fieldRef(TIME& member) {
  static_assert(sizeof(TIME) == sizeof(LONG) && std::is_standard_layout_v<TIME>);
  return {FieldType::Time, &member, sizeof member};
}

template <std::size_t N>
FieldRef fieldRef(RESERVED<N>& member) {
  return {FieldType::Bytes, member.bytes.data(), static_cast<std::uint32_t>(N)};
}

}  // namespace kv
