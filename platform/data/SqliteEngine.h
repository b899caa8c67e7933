// A company kept in one SQLite database, "korvane.db" in its folder.
// Internal to the data layer.
//
// The database runs in WAL mode, so that readers never wait for a writer
// and several processes may work on one company; a writer waits for
// another's lock up to the busy timeout and then gets the runtime's lock
// error (32).
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/data/Connection.h"

namespace kv {

class SqliteConnection final : public Connection {
public:
  // Opens the database of `folder`; nullptr with the error state set.
  static std::unique_ptr<Connection> open(const std::string& folder, bool create, const File* file);
  // Opens (or with `create` makes) the database file at `path`, one that
  // holds copies of a company's records; nullptr with the error state set.
  static std::unique_ptr<SqliteConnection> openFile(const std::string& path, bool create, const File* file);
  ~SqliteConnection() override;

  sqlite3* handle() const { return db_; }
  const SqlDialect& dialect() const override;
  std::unique_ptr<Statement> prepare(const std::string& sql, const File* file, Kept kept) override;
  bool inTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
  bool beginSnapshot(const File* file) override;
  void endSnapshot() override;
  std::int64_t rowsWritten() const override { return sqlite3_total_changes64(db_); }
  std::optional<State> state() override;
  bool tellsRowsWritten() const override { return true; }
  bool failureUndoesTransaction() const override { return false; }
  bool takes(const std::string& sql) override;
  std::size_t rowsPerPage() const override { return 0; }
  std::optional<bool> tableExists(std::string_view table, const File* file) override;
  bool columnTypes(std::string_view table, std::unordered_map<std::string, std::string>& types,
                   const File* file) override;
  bool storedIndex(std::string_view table, std::string_view index, std::optional<std::string>& definition,
                   const File* file) override;
  std::vector<std::string> createIndexStatements(const std::string& create, std::string_view index) override;
  std::string rebuildIndexesStatement(std::string_view table) override;
  std::string createTableStatement(std::string_view table, const std::string& columns) override;
  std::string emptyTableStatement(std::string_view table) override { return "DELETE FROM " + QuoteIdentifier(table); }
  SqliteConnection* sqlite() override { return this; }

  // The statement's own SQLite statement, for the ways of reading that
  // only SQLite has (RowSink); nullptr for a statement of another engine.
  static sqlite3_stmt* handleOf(Statement& statement);

  explicit SqliteConnection(std::string folder);  // use open()

protected:
  bool execute(const std::string& sql, const File* file) override;
  bool beginWriting(const File* file) override;
  bool commitWrites(const File* file) override;
  void rollBackWrites() override;
  void applyLockWait(int milliseconds) override;

private:
  bool openDatabase(const std::string& path, bool create, const File* file);
  static void rowWritten(void* self, int operation, const char* database, const char* table, sqlite3_int64 rowid);

  sqlite3* db_ = nullptr;
  bool snapshotOpen_ = false;
};

// How SQLite spells what engines spell differently.
const SqlDialect& SqliteDialect();

// Whether SQLite's page caches take their pages from the process's pool
// (set when the first connection is made, unless SQLite had started).
bool PageCachePooled();

// Sets the runtime's error state from an SQLite result and returns the
// runtime's code: busy 32, unique constraint 40, read-only or permission 5,
// missing file 2, damaged index 46, anything else 90 with SQLite's own code
// and message.
int SetSqliteError(sqlite3* db, int result, const File* file);

// The SQL function that every connection knows for copies made in one
// statement (CopyMatching), and the message with which it fails a row
// whose values are stored otherwise than this system stores them.
inline constexpr const char* StoredAsEncodedFunction = "kv_stored_as_encoded";
inline constexpr const char* StoredOtherwiseMessage = "kv_stored_as_encoded: a value is stored otherwise";

// What takes the values of the rows a statement lists through the SQL
// function HoldRowFunction: HoldRowFunction(sink, value...) hands the
// values to `sink` (bound with sqlite3_bind_pointer as RowSinkPointer),
// which sets the function's result. A sink reads values through
// sqlite3_value_*, which costs far less than taking each out of the
// stepped statement; it must give the same result whenever SQLite calls
// it (before a sort, say, rather than as the row is stepped to).
class RowSink {
public:
  virtual void take(sqlite3_context* result, int count, sqlite3_value** values) = 0;

protected:
  ~RowSink() = default;
};

inline constexpr const char* HoldRowFunction = "kv_hold_row";
inline constexpr const char* RowSinkPointer = "kv_row_sink";

}  // namespace kv
