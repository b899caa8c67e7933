// MergeMessageText: the text of one e-mail message for one recipient. Each
// merge field in braces ({Company Name}) is replaced by the recipient's
// value from the buffer of the file the source word names, {Date} by today
// and {User Name} by the signed-on user's name. A field whose value is blank,
// or that the source does not know, stays as written, braces and all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// The longest merged text; what a merge makes beyond it is cut.
constexpr std::size_t MergedTextLength = 16384;

// Blanks before each merged piece are dropped, so that a value's padding
// never reaches the message; blanks between two pieces stay. A "{" with no
// "}" after it is kept with the rest of the text as written.
std::string MergeMessageText(std::string_view text, std::string_view sourceWord, std::string_view userName,
                             LONG today);

}  // namespace kv
