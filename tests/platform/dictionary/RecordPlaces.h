// The byte place of a field in the stored record of the shared database's
// layouts, worked out from a file's declaration: the posting engine and the
// other libraries read those records by place.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/File.h"

namespace kv::testing {

// Bytes a field takes in the stored record: a DECIMAL of d digits is packed
// two digits a byte with the sign, a DATE is four bytes.
inline std::uint32_t storedBytes(const FieldDecl& f) {
  switch (f.type) {
    case FieldType::Decimal: return (f.digits + 1u) / 2u;
    case FieldType::Date:
    case FieldType::Time: return 4;
    default: return f.size;
  }
}

// The byte place of a field (or the record's length for "").
inline long place(const File& file, std::string_view field) {
  std::uint32_t at = 0;
  for (const FieldDecl& f : file.layout().fields()) {
    if (f.name == field) return at;
    at += storedBytes(f);
  }
  return field.empty() ? static_cast<long>(at) : -1;
}

}  // namespace kv::testing
