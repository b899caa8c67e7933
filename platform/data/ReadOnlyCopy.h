// Reading the records of a data file from a copy of a company's database
// (the copy taken before a posting, "PrePost.db"): the copy is opened read
// only, apart from the company's own database, which it never replaces.
#pragma once

#include <functional>
#include <string>

#include "platform/data/File.h"

namespace kv {

// Fills the file's buffer with each record of its table in the database at
// `databasePath`, in record order, and calls `visit` after each. False when
// the copy cannot be opened or read (no such file, no such table, a value
// that does not fit its field): the thread's error state says why. The
// company's files and their buffers other than this one are left alone.
bool ScanCopyOfFile(const std::string& databasePath, File& file, const std::function<void()>& visit);

}  // namespace kv
