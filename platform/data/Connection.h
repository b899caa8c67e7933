// The calling thread's SQLite connections, one per data folder.
//
// Internal to the data layer. A connection runs in WAL mode, so that readers
// never wait for a writer and several processes may work on one company; a
// writer waits for another's lock up to the busy timeout and then gets the
// runtime's lock error (32).
//
// KORVANE_LOCK_WAIT (seconds, as "0.5") caps every such wait, whatever the
// caller asked for: a machine or a test that must not stand waiting for a
// lock sets it short.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kv {

class File;

// Something that keeps a statement stepping over the database between calls
// (the NEXT/PREVIOUS sequence of a file, an open view). A write outside a
// transaction first suspends every such statement: a pending read would pin
// an old snapshot, and the write could then not take the lock.
class CursorOwner {
public:
  virtual void suspendCursor() = 0;

protected:
  ~CursorOwner() = default;
};

// The rows of one table written through a connection while the watch is
// on (Connection::watchWrites): a scan that lists records whole asks of
// each whether its row was written since.
struct RowWatch {
  const std::string* table = nullptr;  // as the data layer names it; compared without letter case
  std::unordered_set<sqlite3_int64> written;
};

// A listing of records that stops between its rows while the rows it
// listed are visited (ScanMatchingFields), with its statement still
// stepping. Before the connection changes anything (a write, the end of a
// transaction, a change of schema), or when its statement is wanted again,
// the listing lists every row left, so that what it lists is what was
// stored when it began, as if it had listed them all at once.
class PausedListing {
public:
  virtual void listRest() = 0;

protected:
  ~PausedListing() = default;
};

class Connection {
public:
  // Default wait for another process's lock, in milliseconds.
  static constexpr int DefaultLockWaitMs = 5000;

  // The calling thread's connection to the database of `folder`, opened
  // when needed. Without `create`, a missing database is error 2. On
  // failure sets the error state (naming `file`) and returns nullptr.
  static Connection* of(const std::string& folder, bool create, const File* file);

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  sqlite3* handle() const { return db_; }
  // Tells this connection from every other the process made, one closed
  // before included.
  std::uint64_t id() const { return id_; }
  const std::string& folder() const { return folder_; }

  // A statement kept for repeated use; nullptr (error state set) on failure.
  sqlite3_stmt* prepare(const std::string& sql, const File* file);
  // Runs SQL without results; false (error state set) on failure.
  bool exec(const std::string& sql, const File* file);
  // Begins a transaction that holds the write lock from its start (BEGIN
  // IMMEDIATE); false (error state set) on failure. Every transaction of
  // the data layer begins here, so that the serial below tells them apart.
  bool begin(const File* file);

  // Changes whenever a transaction begins, commits or rolls back: a record
  // read under one serial and saved under the same was read and saved in
  // one transaction that holds the write lock.
  unsigned long long transactionSerial() const { return serial_; }
  // Rows inserted, changed or deleted through this connection so far.
  sqlite3_int64 rowsWritten() const { return sqlite3_total_changes64(db_); }
  // The database as this connection sees it: the rows it wrote, the
  // commits of other connections, the schema's version. An answer read in
  // one state holds while the state stays. Nothing when it cannot be read.
  struct State {
    sqlite3_int64 rowsWritten = 0;
    sqlite3_int64 dataVersion = 0;
    sqlite3_int64 schemaVersion = 0;
    bool operator==(const State&) const = default;
  };
  std::optional<State> state();
  // Rows changed that no watch could see: SQLite tells each row written to
  // a table with rowids, but not those of a DELETE without a condition
  // (its truncation). Unchanged, every row written since was seen.
  sqlite3_int64 unwatchedChanges() const { return rowsWritten() - rowsSeen_; }
  void watchWrites(RowWatch* watch);
  void unwatchWrites(RowWatch* watch);

  // Before a write: lists the rest of every paused listing, and suspends
  // the stepping statements unless a transaction is open (inside one, they
  // see the same snapshot as the write).
  void beforeWrite();
  void addPausedListing(PausedListing* listing);
  void removePausedListing(PausedListing* listing);
  void listPausedRest();
  void suspendCursors();
  void addCursorOwner(CursorOwner* owner);
  void removeCursorOwner(CursorOwner* owner);

  bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
  // The wait asked for; the wait in force is at most KORVANE_LOCK_WAIT.
  void setLockWait(int milliseconds);
  int lockWait() const { return lockWaitMs_; }

  // Tables whose schema this connection has checked against the dictionary.
  std::unordered_set<std::string>& checkedTables() { return checkedTables_; }

  // Files and views open on this connection.
  void addUser() { ++users_; }
  void removeUser() { --users_; }
  bool idle() const { return users_ == 0 && !inTransaction(); }

  explicit Connection(std::string folder);  // use of()
  bool open(bool create, const File* file);

private:
  std::string folder_;
  std::uint64_t id_;
  sqlite3* db_ = nullptr;
  int lockWaitMs_ = DefaultLockWaitMs;
  int users_ = 0;
  unsigned long long serial_ = 1;
  std::vector<CursorOwner*> cursorOwners_;
  std::vector<PausedListing*> pausedListings_;
  sqlite3_int64 rowsSeen_ = 0;
  std::vector<RowWatch*> watches_;
  static void rowWritten(void* self, int operation, const char* database, const char* table, sqlite3_int64 rowid);
  std::unordered_set<std::string> checkedTables_;
};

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

// "name" quoted as an SQL identifier.
std::string QuoteIdentifier(std::string_view name);

}  // namespace kv
