// Writing text into RTF: a value merged into a letter must stay text,
// whatever characters it holds.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The text as RTF reads it back unchanged: "\", "{" and "}" escaped,
// characters beyond ASCII (code page 1252) as \'hh, a tab as \tab; other
// control characters are left out.
std::string EscapeRtfText(std::string_view text);

}  // namespace kv
