// The runtime's fixed-width value types, as records and procedures declare
// them.
#pragma once

#include <cstdint>

namespace kv {

using BYTE = std::uint8_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using REAL = double;

}  // namespace kv
