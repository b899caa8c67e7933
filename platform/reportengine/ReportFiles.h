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
// {"kind":"file","path":...}. `path` is the file's real path on this machine;
// a file that is not there was not written, and is told as a failed write.
void TellFileWritten(const std::string& path);

// Why the file at `path` (a real path) cannot be written: the system's
// reason for the folder or the file ("No such file or directory"), found by
// trying to open it for writing without changing it.
std::string WhyNotWritable(const std::string& path);

// Tells the user that the file `what` ("The PDF file") at `path` could not
// be written, and why (TellWriteFailure).
void TellFileNotWritten(std::string_view what, const std::string& path);

}  // namespace kv
