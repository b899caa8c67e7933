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
// The database file of a data folder whose company is kept in SQLite.
std::string DatabasePath(const std::string& folder);
// Whether a folder holds a company: its database file, or the settings
// that name the server it is kept on.
bool HoldsCompany(const std::string& folder);

}  // namespace kv
