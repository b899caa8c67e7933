/*
 * Keeps the data folder in DATAPATH and builds the database path from a folder name.
 */
#include "platform/data/DataFolder.h"

#include <filesystem>
#include <stdexcept>

#include "platform/data/DatabaseSettings.h"
#include "platform/runtime/Globals.h"

namespace kv {

std::string DataFolder() {
  std::string folder(DATAPATH.clip());
  return folder.empty() ? "." : folder;
}

void SetDataFolder(const std::string& folder) {
  // A folder name cut to fit DATAPATH would send the records elsewhere.
  if (folder.size() > DATAPATH.size) throw std::length_error("data folder name too long: " + folder);
  DATAPATH = folder;
}

std::string DatabasePath(const std::string& dataFolder) {
  // A folder ending in a slash gets no second one: "data/" and "data" both give data/korvane.db.
  if (!dataFolder.empty() && dataFolder.back() == '/') return dataFolder + DatabaseFileName;
  return dataFolder + "/" + DatabaseFileName;
}

bool HoldsCompany(const std::string& folder) {
  std::error_code error;
  // With the error code, exists answers false rather than throw.
  return ServerOf(folder).has_value() || std::filesystem::exists(DatabasePath(folder), error);
}

}  // namespace kv
