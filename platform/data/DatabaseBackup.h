// A copy of the whole company database, taken while others keep working.
#pragma once

#include <string>

namespace kv {

// Copies the current data folder's database, as committed, into a new
// database file at `path` (SQLite's online backup; the records of every
// table for a company kept on a server), replacing an older copy only once
// the new one is complete. False when any step fails; the thread's
// error state then says why.
bool BackUpDatabase(const std::string& path);

}  // namespace kv
