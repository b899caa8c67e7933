// Another station at a company's database, for tests: a connection of its
// own, as a second process has, which takes the write lock and holds it
// until told to let go, or changes the database in ways the library never
// would (a trigger that refuses one record), to show what a procedure does
// when a write fails. It speaks to the company's own engine: SQLite's file
// in the folder, or the server the folder's settings name.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/data/DataFolder.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/PostgresEngine.h"

namespace kv::testing {

class OtherStation {
public:
  explicit OtherStation(const std::filesystem::path& dataFolder) {
    if (std::optional<ServerSettings> server = ServerOf(dataFolder.string())) {
      server_ = PQconnectdb(server->connection.c_str());
      if (PQstatus(server_) != CONNECTION_OK)
        ADD_FAILURE() << "cannot reach " << server->connection << ": " << PQerrorMessage(server_);
      PQsetNoticeProcessor(server_, [](void*, const char*) {}, nullptr);
      return;
    }
    std::string path = DatabasePath(dataFolder.string());
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
  }
  ~OtherStation() {
    release();
    if (server_) PQfinish(server_);
    if (db_) sqlite3_close_v2(db_);
  }
  OtherStation(const OtherStation&) = delete;
  OtherStation& operator=(const OtherStation&) = delete;

  // Takes the write lock, as a station in the middle of a transaction holds it.
  void lock() {
    if (server_) {
      exec("BEGIN");
      run(CompanyWriteLockStatement(PQexec(server_, "SELECT current_schema()")));
    } else {
      exec("BEGIN IMMEDIATE");
    }
    locked_ = true;
  }

  // Lets go of the lock, writing nothing.
  void release() {
    if (locked_) exec("ROLLBACK");
    locked_ = false;
  }

  // Runs SQL (SQLite's; spelt for the server as the data layer spells it).
  void exec(const std::string& sql) {
    if (server_) {
      int count = 0;
      run(PostgresSql(sql, count));
      return;
    }
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << (message ? message : "failed");
    sqlite3_free(message);
  }

  // Makes every change of the record of `table` whose `column` holds
  // `value` fail with the driver's error `why`.
  void refuseChanges(const std::string& table, const std::string& column, const std::string& value,
                     const std::string& why) {
    if (server_) {
      int count = 0;
      std::string name = PostgresSql("\"refuse_" + table + "\"", count);
      run("CREATE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF OLD." +
          PostgresSql("\"" + column + "\"", count) + " = " + value + " THEN RAISE EXCEPTION '" + why +
          "'; END IF; RETURN NEW; END $$");
      run("CREATE TRIGGER " + name + " BEFORE UPDATE ON " + PostgresSql("\"" + table + "\"", count) +
          " FOR EACH ROW EXECUTE FUNCTION " + name + "()");
      return;
    }
    exec("CREATE TRIGGER \"refuse_" + table + "\" BEFORE UPDATE ON \"" + table + "\" WHEN OLD.\"" + column +
         "\" = " + value + " BEGIN SELECT RAISE(ABORT, '" + why + "'); END");
  }

private:
  // The write lock of the company whose schema the result names.
  static std::string CompanyWriteLockStatement(PGresult* schema) {
    std::string name = PQgetvalue(schema, 0, 0);
    PQclear(schema);
    return PostgresWriteLockStatement(name);
  }

  void run(const std::string& sql) {
    PGresult* result = PQexec(server_, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      ADD_FAILURE() << sql << ": " << PQresultErrorMessage(result);
    PQclear(result);
  }

  sqlite3* db_ = nullptr;
  PGconn* server_ = nullptr;
  bool locked_ = false;
};

}  // namespace kv::testing
