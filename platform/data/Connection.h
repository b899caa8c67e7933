// The calling thread's connections to the companies' databases, one per
// data folder.
//
// Internal to the data layer. A connection is made on the engine the
// folder's company is kept on (SqliteEngine.h, or a server that the
// folder's settings name). Readers never wait for a writer; a writer waits
// for another's lock up to the lock wait and then gets the runtime's lock
// error (32).
//
// KORVANE_LOCK_WAIT (seconds, as "0.5") caps every such wait, whatever the
// caller asked for: a machine or a test that must not stand waiting for a
// lock sets it short.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/data/Engine.h"

namespace kv {

class File;
class SqliteConnection;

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
  std::unordered_set<std::int64_t> written;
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

// The wait in force for one asked for, in milliseconds: KORVANE_LOCK_WAIT
// caps it. The setting is read each time, so that a test may set it for
// one run.
int LockWaitInForce(int askedMs);

class Connection {
public:
  // Default wait for another process's lock, in milliseconds.
  static constexpr int DefaultLockWaitMs = 5000;

  // The calling thread's connection to the company of `folder`, opened
  // when needed. Without `create`, a missing database is error 2. On
  // failure sets the error state (naming `file`) and returns nullptr.
  static Connection* of(const std::string& folder, bool create, const File* file);
  // A connection of its own to the company of `folder`, on the engine that
  // keeps it, for the caller alone (a copy between two companies); nullptr
  // with the error state set.
  static std::unique_ptr<Connection> open(const std::string& folder, bool create, const File* file);
  // The calling thread's connection to the company of `folder` when it is
  // still the one numbered `id`; nullptr once that one has closed.
  static Connection* stillOpen(const std::string& folder, std::uint64_t id);

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  virtual ~Connection();

  // Tells this connection from every other the process made, one closed
  // before included.
  std::uint64_t id() const { return id_; }
  const std::string& folder() const { return folder_; }
  virtual const SqlDialect& dialect() const = 0;

  // A statement; nullptr (error state set) on failure.
  virtual std::unique_ptr<Statement> prepare(const std::string& sql, const File* file, Kept kept = Kept::ForReuse) = 0;
  // Runs SQL without results; false (error state set) on failure. Every
  // paused listing lists its rest first.
  bool exec(const std::string& sql, const File* file);
  // Begins a transaction that holds the company's write lock from its
  // start, waiting for it up to the lock wait; false (error state set) on
  // failure. Every transaction of the data layer begins here, so that the
  // serial below tells them apart.
  bool begin(const File* file);
  // Ends the transaction, its writes lasting; false (error state set) when
  // they did not hold, the transaction then rolled back.
  bool commit(const File* file);
  // Undoes the transaction.
  void rollback();
  virtual bool inTransaction() const = 0;
  // A read of many statements that sees the database as it stood when the
  // first began, keeping no writer waiting (a copy of the records); inside
  // the thread's transaction, that transaction's view. False (error state
  // set) when it cannot begin.
  virtual bool beginSnapshot(const File* file) = 0;
  virtual void endSnapshot() = 0;

  // Changes whenever a transaction begins, commits or rolls back: a record
  // read under one serial and saved under the same was read and saved in
  // one transaction that holds the write lock.
  unsigned long long transactionSerial() const { return serial_; }
  // Rows inserted, changed or deleted through this connection so far.
  virtual std::int64_t rowsWritten() const = 0;
  // The database as this connection sees it: the rows it wrote, the
  // commits of other connections, the schema's version. An answer read in
  // one state holds while the state stays. Nothing when it cannot be read
  // (or the engine cannot tell).
  struct State {
    std::int64_t rowsWritten = 0;
    std::int64_t dataVersion = 0;
    std::int64_t schemaVersion = 0;
    bool operator==(const State&) const = default;
  };
  virtual std::optional<State> state() = 0;
  // Rows changed that no watch could see (a write of many rows at once).
  // Unchanged, every row written since was seen.
  std::int64_t unwatchedChanges() const { return rowsWritten() - rowsSeen_; }
  void watchWrites(RowWatch* watch);
  void unwatchWrites(RowWatch* watch);
  // Whether the engine tells each row written by itself. When it does not,
  // the data layer notes each row it writes at a known position
  // (noteRowWritten); rows written many at a time stay unseen.
  virtual bool tellsRowsWritten() const = 0;
  void noteRowWritten(std::string_view table, std::int64_t rowid);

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

  // The wait asked for; the wait in force is at most KORVANE_LOCK_WAIT.
  void setLockWait(int milliseconds);
  int lockWait() const { return lockWaitMs_; }

  // Whether a statement that fails inside a transaction undoes the whole
  // transaction (the server's way), rather than only itself (SQLite's):
  // then a write the data layer expects to be refused (a repeated unique
  // key) is looked for before it is made.
  virtual bool failureUndoesTransaction() const = 0;
  // Whether the engine can compile `sql` at all.
  virtual bool takes(const std::string& sql) = 0;
  // The most rows a statement that reads a file in pages reads at once; 0
  // when a statement may step over any number of them.
  virtual std::size_t rowsPerPage() const = 0;

  // The schema as stored. Whether the table exists; nothing (error set)
  // when that cannot be read.
  virtual std::optional<bool> tableExists(std::string_view table, const File* file) = 0;
  // The table's columns and their declared types, both in capitals.
  virtual bool columnTypes(std::string_view table, std::unordered_map<std::string, std::string>& types,
                           const File* file) = 0;
  // The definition an index was made with, as createIndexStatements made
  // it; nothing in `definition` when there is no such index.
  virtual bool storedIndex(std::string_view table, std::string_view index, std::optional<std::string>& definition,
                           const File* file) = 0;
  // The statements that make an index of the definition `create` (an
  // engine may note the definition beside it, for storedIndex).
  virtual std::vector<std::string> createIndexStatements(const std::string& create, std::string_view index) = 0;
  // The statement that rebuilds every index of a table.
  virtual std::string rebuildIndexesStatement(std::string_view table) = 0;
  // The statement that deletes every record of a table, numbering the
  // next record added from 1 again.
  virtual std::string emptyTableStatement(std::string_view table) = 0;
  // After records were added at positions of their own (a copy): the
  // statement that has the table number new records above `highest`; ""
  // when the engine numbers on from the largest by itself.
  virtual std::string positionsTakenStatement(std::string_view table, std::int64_t highest) {
    (void)table;
    (void)highest;
    return {};
  }
  // The statement that makes a table of these column definitions.
  virtual std::string createTableStatement(std::string_view table, const std::string& columns) = 0;

  // Claims on reserved numbers (NumberClaims.h) that the database keeps
  // itself, for stations on several machines; false when the data folder's
  // file locks keep them. A claim is held by this connection until it is
  // released or the connection ends; a claim left by a connection that
  // ended without releasing it is taken over by the next.
  virtual bool keepsClaims() const { return false; }
  virtual bool takeClaim(std::string_view table, std::string_view number, const File* file);
  virtual void releaseClaim(std::string_view table, std::string_view number);
  // Whether a connection, this one included, holds the claim; whether one
  // was left behind. Nothing when that cannot be read.
  virtual std::optional<bool> claimHeld(std::string_view table, std::string_view number);
  virtual std::optional<bool> claimLeftBehind(std::string_view table, std::string_view number);

  // Tables whose schema this connection has checked against the dictionary.
  std::unordered_set<std::string>& checkedTables() { return checkedTables_; }

  // Files and views open on this connection.
  void addUser() { ++users_; }
  void removeUser() { --users_; }
  bool idle() const { return users_ == 0 && !inTransaction(); }

  // The SQLite engine of this connection, for the ways of reading that
  // only SQLite has; nullptr on another engine.
  virtual SqliteConnection* sqlite() { return nullptr; }

protected:
  explicit Connection(std::string folder);
  // The engine's own parts of the above.
  virtual bool execute(const std::string& sql, const File* file) = 0;
  virtual bool beginWriting(const File* file) = 0;
  virtual bool commitWrites(const File* file) = 0;
  virtual void rollBackWrites() = 0;
  virtual void applyLockWait(int milliseconds) = 0;
  // A transaction ended, asked for or not.
  void transactionEnded() { ++serial_; }

private:
  std::string folder_;
  std::uint64_t id_;
  int lockWaitMs_ = DefaultLockWaitMs;
  int users_ = 0;
  unsigned long long serial_ = 1;
  std::vector<CursorOwner*> cursorOwners_;
  std::vector<PausedListing*> pausedListings_;
  std::int64_t rowsSeen_ = 0;
  std::vector<RowWatch*> watches_;
  std::unordered_set<std::string> checkedTables_;
};

}  // namespace kv
