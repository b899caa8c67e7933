// ToWideString: a zero-terminated text converted, in its own buffer, from a
// code page to UTF-16 with its terminator.
#pragma once

#include <cstddef>

#include "platform/runtime/Types.h"

namespace kv {

// Code page 0 is the system's ANSI code page (1252). Returns 0, or -1 with
// the buffer unchanged when the text does not convert or its UTF-16 form
// (two bytes a character and two for the terminator) does not fit in
// bufferSize bytes. A buffer without a terminator holds bufferSize characters.
LONG ToWideString(std::size_t bufferSize, char* buffer, LONG codePage);

}  // namespace kv
