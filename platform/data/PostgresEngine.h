// A company kept on a PostgreSQL server (15 or later), for an office whose
// stations share it. Internal to the data layer.
//
// The company is the current schema of the database its folder's settings
// name (DatabaseSettings.h): "public", or the first schema of a search_path
// given in the connection string's options. Its tables are those of SQLite,
// with the record position in a column "rowid" of its own; every text
// column compares byte for byte (COLLATE "C", whatever the server's
// locale), and a key that ignores letter case is an index on lower(), which
// folds ASCII letters alone, as SQLite's NOCASE does. The data layer's SQL
// is taken as SQLite's and spelt for the server as each statement is
// prepared (PostgresSql).
//
// Writes keep SQLite's single writer: a transaction, and a write made
// outside one, first takes the company's write lock (a transaction-level
// advisory lock of the server), waiting up to the lock wait and then
// failing with the runtime's lock error (32). So no other station writes
// while a transaction of this one is open, and what it read in it stays as
// it read it.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseSettings.h"

namespace kv {

class PostgresConnection final : public Connection {
public:
  // Connects to the server the settings name; with `create`, makes the
  // database (and the schema the connection string's search_path names
  // first) when missing. Nullptr with the error state set: 2 when there is
  // no such database or schema, 5 when the server refuses the login, 90
  // for any other failure, with the server's message.
  static std::unique_ptr<Connection> open(const std::string& folder, const ServerSettings& server, bool create,
                                          const File* file);
  ~PostgresConnection() override;

  PGconn* handle() const { return conn_; }
  const SqlDialect& dialect() const override;
  std::unique_ptr<Statement> prepare(const std::string& sql, const File* file, Kept kept) override;
  bool inTransaction() const override { return transactionOpen_; }
  bool beginSnapshot(const File* file) override;
  void endSnapshot() override;
  std::int64_t rowsWritten() const override { return rowsWritten_; }
  std::optional<State> state() override { return std::nullopt; }
  bool tellsRowsWritten() const override { return false; }
  bool failureUndoesTransaction() const override { return true; }
  bool takes(const std::string&) override { return true; }
  std::size_t rowsPerPage() const override { return RowsPerPage; }
  std::optional<bool> tableExists(std::string_view table, const File* file) override;
  bool columnTypes(std::string_view table, std::unordered_map<std::string, std::string>& types,
                   const File* file) override;
  bool storedIndex(std::string_view table, std::string_view index, std::optional<std::string>& definition,
                   const File* file) override;
  std::vector<std::string> createIndexStatements(const std::string& create, std::string_view index) override;
  std::string rebuildIndexesStatement(std::string_view table) override;
  std::string createTableStatement(std::string_view table, const std::string& columns) override;
  // The server numbers on from its sequence, not from the largest number
  // stored: emptied, the table starts again from 1, as SQLite's does.
  std::string positionsTakenStatement(std::string_view table, std::int64_t highest) override;
  std::string emptyTableStatement(std::string_view table) override {
    return "TRUNCATE " + QuoteIdentifier(table) + " RESTART IDENTITY";
  }
  bool keepsClaims() const override { return true; }
  bool takeClaim(std::string_view table, std::string_view number, const File* file) override;
  void releaseClaim(std::string_view table, std::string_view number) override;
  std::optional<bool> claimHeld(std::string_view table, std::string_view number) override;
  std::optional<bool> claimLeftBehind(std::string_view table, std::string_view number) override;
  std::vector<std::string> claimsNoted(std::string_view table) override;
  void forgetClaimLeftBehind(std::string_view table, std::string_view number) override;

  // The rows a statement that reads a file in pages reads at once.
  static constexpr std::size_t RowsPerPage = 1000;

  // For the statements of this connection.
  PGresult* run(const std::string& sql, const std::string& name, int count, const char* const* values,
                const int* lengths, const int* formats, bool writes);
  // Prepares a kept statement under `name`; its parameters' types into
  // `types`. False with the server's error code and message.
  bool prepareNamed(const std::string& name, const std::string& sql, std::vector<unsigned>& types,
                    std::string& state, std::string& message);
  void forget(const std::string& name);
  void addWritten(std::int64_t rows) { rowsWritten_ += rows; }
  // Rows a statement wrote to a table (see analyzeTablesWrittenMuch).
  void noteTableWritten(const std::string& table, std::int64_t rows);
  // The rows written to a table, over any number of transactions, after
  // which the server is asked to count the table again.
  static constexpr std::int64_t RowsWrittenBeforeCounting = 5000;
  // A statement of the transaction failed: the server has undone it, and its
  // commit cannot hold.
  void noteFailedInTransaction(const std::string& message);

  explicit PostgresConnection(std::string folder);  // use open()

protected:
  bool execute(const std::string& sql, const File* file) override;
  bool beginWriting(const File* file) override;
  bool commitWrites(const File* file) override;
  void rollBackWrites() override;
  void applyLockWait(int milliseconds) override { lockWaitInForce_ = milliseconds; }

private:
  bool connect(const ServerSettings& server, bool create, const File* file);
  bool readCompany(bool create, const File* file);
  // "SELECT pg_advisory_xact_lock(...)" of the company's write lock.
  std::string writeLock() const;
  // The lock wait for the server: "lock_timeout" in milliseconds, at least 1
  // (0 would be no limit).
  std::string lockTimeout() const;
  PGresult* runLocked(const std::string& sql, const std::string& name, int count, const char* const* values,
                      const int* lengths, const int* formats);
  // The key of a claim's session lock.
  std::int64_t claimKey(std::string_view table, std::string_view number) const;
  bool makeClaimsTable(const File* file);
  void flushForgotten();
  void analyzeTablesWrittenMuch();

  PGconn* conn_ = nullptr;
  bool transactionOpen_ = false;
  bool snapshotOpen_ = false;
  std::string failedInTransaction_;
  std::int64_t rowsWritten_ = 0;
  int lockWaitInForce_ = DefaultLockWaitMs;
  int sessionLockWait_ = -1;  // the lock_timeout the session has, in milliseconds
  std::string schema_;        // the company's schema
  bool claimsTableMade_ = false;
  std::vector<std::string> forgotten_;  // prepared statements to deallocate
  std::unordered_map<std::string, std::int64_t> writtenSinceAnalyzed_;  // rows, by table
  // Lives as long as the connection: a statement that outlives it (a view
  // kept past the end of its thread's files) then leaves the server alone.
  std::shared_ptr<bool> alive_;
};

// The statement that takes the write lock of the company kept in `schema`
// for the rest of the transaction (waiting as lock_timeout says).
std::string PostgresWriteLockStatement(std::string_view schema);

// How the server spells what engines spell differently.
const SqlDialect& PostgresDialect();

// The data layer's SQL (SQLite's) as the server takes it: parameters ?N and
// ? as $N; quoted names folded to lower case (SQLite's names ignore letter
// case, the server's quoted ones do not); LIKE as ILIKE (SQLite's LIKE
// ignores the case of ASCII letters). Texts in quotes are left as they are.
// `count` is set to the highest parameter number.
std::string PostgresSql(std::string_view sql, int& count);

}  // namespace kv
