/*
 * Makes, drops and reads test companies that live either in a schema of a PostgreSQL server or in
 * a SQLite file. The environment decides only when a folder is prepared: the schema is then
 * written into the folder's own settings, and the later calls read it back from there to choose
 * their branch. Schemas made are also noted in a process-wide set, which drops at exit those that
 * no test dropped. The functions that run SQL open a connection of their own for each call and
 * close it before they return.
 */
#include "tests/support/ServerCompany.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/data/DataFolder.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/PostgresEngine.h"
#include "platform/runtime/Ini.h"

namespace kv::testsupport {

namespace ServerCompanyInternal {

// libpq hands back a connection object even when connecting failed, and that one needs PQfinish
// too, so the deleter also covers the paths that throw.
struct ConnectionCloser {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using ServerConnection = std::unique_ptr<PGconn, ConnectionCloser>;

// A connection to the test server's database, with no schema of its own.
ServerConnection connectToServer() {
  ServerConnection c(PQconnectdb(TestServerConnection().c_str()));
  if (PQstatus(c.get()) != CONNECTION_OK)
    throw std::runtime_error("cannot reach the test server: " + std::string(PQerrorMessage(c.get())));
  // libpq prints notices to stderr by default; the empty processor keeps such lines as the one for
  // a schema that DROP ... IF EXISTS did not find out of the test output.
  PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
  return c;
}

// Takes several statements at once, split by semicolons. The server runs them as one transaction
// unless they contain their own transaction commands, and stops at the first that fails. Gives ""
// for success, else the server's message without its closing newline.
std::string run(PGconn* c, const std::string& sql) {
  PGresult* result = PQexec(c, sql.c_str());
  ExecStatusType status = PQresultStatus(result);
  std::string message = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? "" : PQresultErrorMessage(result);
  PQclear(result);
  if (!message.empty() && message.back() == '\n') message.pop_back();
  return message;
}

// The process number keeps test programs running side by side apart, the counter keeps folders of
// one program apart: process 4711 makes kvt_4711_1, then kvt_4711_2. The counter is atomic, so
// threads get different names.
std::string newSchemaName() {
  static std::atomic<int> made{0};
  return "kvt_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
}

// The schemas this process made and has not dropped yet: those a test left
// (its fixture removes the folder alone) go when the process ends, so that
// a run of many tests does not fill the server.
class MadeSchemas {
public:
  // Runs at a normal exit, but not in a process that leaves by _exit, so a forked child ending
  // that way does not drop its parent's schemas. Nothing may be thrown out of a destructor, hence
  // the catch around the connecting.
  ~MadeSchemas() {
    if (names_.empty()) return;
    try {
      ServerConnection c = connectToServer();
      for (const std::string& name : names_) run(c.get(), "SET lock_timeout = '10s'; DROP SCHEMA IF EXISTS " + name + " CASCADE");
    } catch (const std::exception&) {
      // The server went first: its schemas went with it.
    }
  }
  void add(const std::string& name) {
    std::lock_guard lock(mutex_);
    names_.insert(name);
  }
  void remove(const std::string& name) {
    std::lock_guard lock(mutex_);
    names_.erase(name);
  }

private:
  std::mutex mutex_;
  std::set<std::string> names_;
};

// Built on first use, so a program that makes no schema never has the set and does nothing for it
// at exit.
MadeSchemas& madeSchemas() {
  static MadeSchemas made;
  return made;
}

}  // namespace ServerCompanyInternal

bool CompaniesOnServer() {
  const char* engine = std::getenv("KORVANE_TEST_ENGINE");
  return engine && std::string(engine) == "postgresql";
}

// Reads the state file afresh on each call. An unset or empty variable and an unreadable file both
// throw std::runtime_error; a file that is not JSON, or has no "connection" text, throws the JSON
// library's own exception.
std::string TestServerConnection() {
  const char* state = std::getenv("KORVANE_TEST_SERVER");
  if (!state || !*state) throw std::runtime_error("KORVANE_TEST_SERVER names no test server's state file");
  std::ifstream file(state);
  if (!file) throw std::runtime_error(std::string("no test server is running: ") + state + " cannot be read");
  return nlohmann::json::parse(file).at("connection").get<std::string>();
}

void PrepareCompanyFolder(const std::filesystem::path& folder) {
  using namespace ServerCompanyInternal;
  std::filesystem::create_directories(folder);
  if (!CompaniesOnServer()) return;
  std::string schema = newSchemaName();
  ServerConnection c = connectToServer();
  // Process numbers come round again, so a schema of this name may be left from an earlier
  // process; dropping it first makes the new one empty.
  std::string failure = run(c.get(), "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
  if (!failure.empty()) throw std::runtime_error("cannot make the schema " + schema + ": " + failure);
  // Noted before the settings are written: if that step throws, the schema is still dropped at
  // exit.
  madeSchemas().add(schema);
  std::string error;
  // The connection string has to be a URI with no query part yet. %3D is an encoded "=", so the
  // server gets -csearch_path=kvt_4711_1 and unqualified table names fall in that schema.
  // ServerSchemaOf depends on the schema being the last thing in the string.
  if (!NameServer(folder.string(), {TestServerConnection() + "?options=-csearch_path%3D" + schema, ""}, error))
    throw std::runtime_error("cannot name the test server in " + folder.string() + ": " + error);
}

std::string ServerSchemaOf(const std::filesystem::path& folder) {
  std::optional<ServerSettings> server = ServerOf(folder.string());
  if (!server) return "";
  // The marker is 14 characters long, so from "...search_path%3Dkvt_4711_1" the rest is
  // "kvt_4711_1".
  std::string::size_type at = server->connection.find("search_path%3D");
  return at == std::string::npos ? "" : server->connection.substr(at + 14);
}

void DropServerCompany(const std::filesystem::path& folder) {
  using namespace ServerCompanyInternal;
  std::string schema = ServerSchemaOf(folder);
  if (schema.empty()) return;
  ServerConnection c = connectToServer();
  // A connection left open elsewhere must not keep the test waiting.
  run(c.get(), "SET lock_timeout = '10s'; DROP SCHEMA IF EXISTS " + schema + " CASCADE");
  madeSchemas().remove(schema);
}

std::string RunSqlOfOtherProgram(const std::filesystem::path& folder, const std::string& sql) {
  using namespace ServerCompanyInternal;
  if (std::optional<ServerSettings> server = ServerOf(folder.string())) {
    ServerConnection c(PQconnectdb(server->connection.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK) return PQerrorMessage(c.get());
    PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    int count = 0;
    return run(c.get(), PostgresSql(sql, count));
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(DatabasePath(folder.string()).c_str(), &db) != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails, and it must be closed as well.
    sqlite3_close(db);
    return "cannot open the company's database";
  }
  // Waits up to 10 seconds for another connection's lock before reporting the database as busy.
  sqlite3_busy_timeout(db, 10000);
  char* error = nullptr;
  int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text is copied before sqlite3_free releases it.
  std::string message = result == SQLITE_OK ? "" : (error ? error : "failed");
  sqlite3_free(error);
  sqlite3_close(db);
  return message;
}

bool RefusedForItsType(const std::string& message) {
  // Parts of the server's English messages, such as: column "x" is of type bigint but expression
  // is of type text.
  for (const char* refusal : {"invalid input syntax for type", "out of range", "is of type", "invalid byte sequence"}) {
    if (message.find(refusal) != std::string::npos) return true;
  }
  return false;
}

std::optional<std::string> FirstValueOf(const std::filesystem::path& folder, const std::string& sql) {
  using namespace ServerCompanyInternal;
  if (std::optional<ServerSettings> server = ServerOf(folder.string())) {
    ServerConnection c(PQconnectdb(server->connection.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
    int count = 0;
    std::string text = PostgresSql(sql, count);
    PGresult* result = PQexec(c.get(), text.c_str());
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
      std::string message = PQresultErrorMessage(result);
      PQclear(result);
      throw std::runtime_error(text + ": " + message);
    }
    std::optional<std::string> value;
    // No row leaves the optional empty, while a NULL in the first row gives "", the same as an
    // empty text.
    if (PQntuples(result) > 0) value = PQgetisnull(result, 0, 0) ? "" : PQgetvalue(result, 0, 0);
    PQclear(result);
    return value;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(DatabasePath(folder.string()).c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open the company's database");
  }
  sqlite3_busy_timeout(db, 10000);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(sql + ": " + message);
  }
  std::optional<std::string> value;
  int stepped = sqlite3_step(s);
  if (stepped == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s, 0);
    value = text ? reinterpret_cast<const char*>(text) : "";
  }
  // Fetched before the statement and the database are closed, since both closing calls come ahead
  // of the throw.
  std::string message = stepped == SQLITE_ROW || stepped == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(s);
  sqlite3_close(db);
  if (!message.empty()) throw std::runtime_error(sql + ": " + message);
  return value;
}

std::vector<std::string> StoredRowsOf(const std::filesystem::path& folder, const std::string& table) {
  using namespace ServerCompanyInternal;
  std::vector<std::string> rows;
  if (std::optional<ServerSettings> server = ServerOf(folder.string())) {
    ServerConnection c(PQconnectdb(server->connection.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
    int count = 0;
    // The position is the table's first column.
    std::string sql = PostgresSql("SELECT * FROM \"" + table + "\" ORDER BY rowid", count);
    PGresult* result = PQexec(c.get(), sql.c_str());
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
      std::string message = PQresultErrorMessage(result);
      PQclear(result);
      throw std::runtime_error(sql + ": " + message);
    }
    for (int r = 0; r < PQntuples(result); ++r) {
      std::string row;
      for (int i = 0; i < PQnfields(result); ++i) {
        Oid type = PQftype(result, i);
        // The numbers are PostgreSQL's built-in type ids: 20, 21 and 23 are bigint, smallint and
        // integer, 701 is double precision, 17 is bytea; any other type counts as text. NULL is
        // tested first because the column keeps its type even then, so a NULL bigint gives "5:|".
        int code = PQgetisnull(result, r, i) ? 5 : type == 20 || type == 23 || type == 21 ? 1 : type == 701 ? 2 : type == 17 ? 4 : 3;
        row += std::to_string(code) + ":" + (PQgetisnull(result, r, i) ? "" : PQgetvalue(result, r, i)) + "|";
      }
      rows.push_back(row);
    }
    PQclear(result);
    return rows;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(DatabasePath(folder.string()).c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open the company's database");
  }
  sqlite3_stmt* s = nullptr;
  // In SQLite "*" leaves out the implicit rowid, so it is asked for by name to put the position
  // first, as on the server.
  std::string sql = "SELECT rowid, * FROM " + table + " ORDER BY rowid";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(sql + ": " + message);
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(s); ++i) {
      const unsigned char* text = sqlite3_column_text(s, i);
      row += std::to_string(sqlite3_column_type(s, i)) + ":" + (text ? reinterpret_cast<const char*>(text) : "") + "|";
    }
    rows.push_back(row);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

}  // namespace kv::testsupport
