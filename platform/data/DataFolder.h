// Where a company's data files live: one SQLite database, "korvane.db", in
// the company's data folder.
#pragma once

#include <string>

namespace kv {

inline constexpr const char* DatabaseFileName = "korvane.db";

// The data folder that files open in: the session's DATAPATH ("." while it
// is blank). Setting it sets DATAPATH; a name longer than DATAPATH holds
// throws std::length_error.
std::string DataFolder();
void SetDataFolder(const std::string& folder);
// The database file of a data folder.
std::string DatabasePath(const std::string& folder);

}  // namespace kv
