// Another station at a company's database, for tests: a connection of its
// own, as a second process has, which takes the write lock and holds it
// until told to let go, or changes the database in ways the library never
// would (a trigger that refuses one record), to show what a procedure does
// when a write fails.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/data/DataFolder.h"

namespace kv::testing {

class OtherStation {
public:
  explicit OtherStation(const std::filesystem::path& dataFolder) {
    std::string path = DatabasePath(dataFolder.string());
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
  }
  ~OtherStation() {
    release();
    sqlite3_close_v2(db_);
  }
  OtherStation(const OtherStation&) = delete;
  OtherStation& operator=(const OtherStation&) = delete;

  // Takes the write lock, as a station in the middle of a transaction holds it.
  void lock() {
    exec("BEGIN IMMEDIATE");
    locked_ = true;
  }

  // Lets go of the lock, writing nothing.
  void release() {
    if (locked_) exec("ROLLBACK");
    locked_ = false;
  }

  void exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << (message ? message : "failed");
    sqlite3_free(message);
  }

  // Makes every change of the record of `table` whose `column` holds
  // `value` fail with the driver's error `why`.
  void refuseChanges(const std::string& table, const std::string& column, const std::string& value,
                     const std::string& why) {
    exec("CREATE TRIGGER \"refuse_" + table + "\" BEFORE UPDATE ON \"" + table + "\" WHEN OLD.\"" + column +
         "\" = " + value + " BEGIN SELECT RAISE(ABORT, '" + why + "'); END");
  }

private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

}  // namespace kv::testing
