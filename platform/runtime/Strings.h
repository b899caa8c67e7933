// The runtime's string functions over single-byte (code page 1252) text.
//
// Positions are 1-based as in the runtime. Functions take any text
// (std::string_view, so STRING<N> and CSTRING<N> pass as they are) and give
// std::string.
#pragma once

#include <string>
#include <string_view>

namespace kv {

std::string CLIP(std::string_view s);               // trailing blanks off
std::string LEFT(std::string_view s);               // leading blanks moved to the end (same length)
std::string LEFT(std::string_view s, std::size_t n);   // LEFT(s) cut or padded to n
std::string RIGHT(std::string_view s);              // trailing blanks moved to the front
std::string RIGHT(std::string_view s, std::size_t n);
std::string CENTER(std::string_view s);
std::string CENTER(std::string_view s, std::size_t n);
// n characters from 1-based `start`; a start below 1 counts from 1, a start or
// length past the end gives what is there (never an error). A negative start
// counts from the end as the runtime does.
std::string SUB(std::string_view s, long start, long length);
// Position of `sub` in `s` from `start` (1-based) moving by `step` (1 by
// default; the runtime's default step is the length of `sub`, pass it when a
// Part relies on that); 0 when absent.
std::size_t INSTRING(std::string_view sub, std::string_view s, long step = 1, long start = 1);
std::string UPPER(std::string_view s);              // code page 1252 letters too
std::string LOWER(std::string_view s);
std::size_t LEN(std::string_view s);                // length including trailing blanks
std::string ALL(std::string_view s, std::size_t n = 255);  // s repeated to n characters
// True when the text is a valid number: optional blanks, sign, digits with one
// optional point ("12", "-1.5", " 3 "); false for "", "1,000", "12a".
bool NUMERIC(std::string_view s);
std::string LTRIM(std::string_view s);              // leading blanks off
std::string TRIM(std::string_view s);               // both ends
// The text without the blanks at either end, as a view: for parsers that
// must not copy.
std::string_view TrimmedView(std::string_view s);
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A secret as it may be shown: every character of the clipped text but the
// last four replaced by "*", so that two secrets can be told apart and
// neither read ("tok_5678" gives "****5678"; four or fewer are all "*").
std::string MaskSecret(std::string_view secret);

}  // namespace kv
