// Text conversion from the code pages texts arrive in to Unicode.
//
// Code pages are Windows code page numbers: 0 means the system's ANSI code
// page (1252, converted byte for byte as Cp1252.h does), 65001 UTF-8, 28591
// ISO-8859-1; any other number n is looked up as "CPn".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::pdf {

// The text in UTF-8; nothing when the code page is unknown or the text is
// not valid in it.
std::optional<std::string> ToUtf8(std::string_view text, long codePage = 0);
// The text in UTF-16 (little-endian code units); nothing as for ToUtf8.
std::optional<std::u16string> ToUtf16(std::string_view text, long codePage = 0);

}  // namespace kv::pdf
