// Files that reports make: temporary names no other thread or process
// takes, and the note to the user's observers of each file written.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The full name of a new, empty file in the temporary folder, made at once
// so that the name is taken: the prefix, a unique part, the suffix. Empty
// when no file can be made.
std::string TemporaryFileName(std::string_view prefix, std::string_view suffix);

// Tells the thread's UI observers that a file was written for the user:
// {"kind":"file","path":...}.
void TellFileWritten(const std::string& path);

}  // namespace kv
