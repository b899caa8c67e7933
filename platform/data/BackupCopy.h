// A backup copy of one data file: its records in a database file of their
// own, beside the company's database (the invoice forms keep one of each
// unposted invoice file, so that a damaged company can get its unposted
// invoices back).
#pragma once

#include <string>

#include "platform/data/File.h"

namespace kv {

// Copies the file's table (its columns, its records at their positions and
// its keys) from the current data folder's database (or the server that
// keeps its company) into a new SQLite database at `backupPath`. The
// records are read in one read transaction, so the copy is a consistent
// snapshot of what was committed, and the reading keeps no other station
// waiting. The copy is written under a
// temporary name in the backup's folder, flushed to disk and only then
// renamed over the backup: an old backup is replaced by a complete new one
// or not at all.
//
// False when any step fails; the thread's error state then says why, and
// the caller tells it. A failure leaves an old backup as it was and no
// temporary file behind.
bool BackUpTable(const File& file, const std::string& backupPath);

}  // namespace kv
