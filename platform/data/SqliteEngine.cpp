#include "platform/data/SqliteEngine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RecordCodec.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace SqliteEngineInternal {

int codeOfCantOpen(int systemErrno) {
  switch (systemErrno) {
    case ENOENT: return ErrorCode::FileNotFound;
    case ENOTDIR: return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorCode::AccessDenied;
    default: return ErrorCode::DriverError;
  }
}

int runtimeCode(int result, int systemErrno) {
  switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorCode::FileLocked;
    case SQLITE_CONSTRAINT:
      return result == SQLITE_CONSTRAINT_UNIQUE || result == SQLITE_CONSTRAINT_PRIMARYKEY ? ErrorCode::DuplicateKey
                                                                                            : ErrorCode::DriverError;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return ErrorCode::AccessDenied;
    case SQLITE_CANTOPEN: return codeOfCantOpen(systemErrno);
    case SQLITE_CORRUPT:
      return result == SQLITE_CORRUPT_INDEX ? ErrorCode::KeysMustBeRebuilt : ErrorCode::DriverError;
    default: return ErrorCode::DriverError;
  }
}

// Sets the error state from a result, its message and the system's error
// number as they were when the failure happened.
int setError(int result, const std::string& message, int systemErrno, const File* file) {
  int code = runtimeCode(result, systemErrno);
  if (code == ErrorCode::DriverError) {
    SetDriverError(std::to_string(result), message.empty() ? sqlite3_errstr(result) : message, file);
  } else {
    SetError(code, file);
  }
  return code;
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A path as the path of a "file:" URI: the characters a URI gives meaning
// to are written as %XX.
std::string uriPath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c <= ' ') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The pages of SQLite's page caches come from one pool kept for the whole
// process, so that a connection opened after another closed takes pages
// already in use rather than fresh memory, which the system maps in one
// page at a time, at a cost that is high on virtual machines. The pool
// holds two connections' full caches of pages of the size SQLite makes
// (4 KB, some 470 pages each), with room to spare: once fewer than ten of
// its pages are free, SQLite takes every cache of the process to be short
// of memory, and a cache that is short grows no more and writes its
// changed pages out at each new page it needs, so that a second
// connection's writes (a second folder, or a program of its own on the
// SQLite API) ran several times slower while the first held its pages. A
// page beyond the pool, or of a larger size, is allocated alone. The pool
// is never given back; its pages are mapped only as they are used.
constexpr int PooledPageSize = 4096;
constexpr int PooledPages = 1024;

bool pageCachePooled = false;

void poolPageCache() {
  int header = 0;
  if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK) return;
  const int line = PooledPageSize + header;
  static void* pool = std::malloc(static_cast<std::size_t>(line) * PooledPages);
  pageCachePooled = pool && sqlite3_config(SQLITE_CONFIG_PAGECACHE, pool, line, PooledPages) == SQLITE_OK;
}

// SQLite keeps count of the memory it holds only for callers that ask,
// which none does here; the count takes a lock around every allocation, and
// a write of a wide record allocates at every step. It, and the pool of
// pages, can be set only before SQLite starts, so the first connection
// does it; when something started SQLite earlier both stay as SQLite has
// them.
void configureMemory() {
  static const bool configured = [] {
    poolPageCache();
    return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  }();
  (void)configured;
}

// kv_stored_as_encoded(fields, value...): 1 when every value is stored as
// its field of `fields` (a std::vector<FieldDecl> bound as the pointer
// "kv_fields") would be encoded; fails the statement with
// StoredOtherwiseMessage otherwise, so that a copy made in one statement
// never takes a value that the record's decoding and encoding would change.
void storedAsEncoded(sqlite3_context* context, int count, sqlite3_value** values) {
  const auto* fields = count > 0 ? static_cast<const std::vector<FieldDecl>*>(sqlite3_value_pointer(values[0], "kv_fields"))
                                 : nullptr;
  if (!fields || fields->size() + 1 != static_cast<std::size_t>(count)) {
    sqlite3_result_error(context, "kv_stored_as_encoded: the fields are not given", -1);
    return;
  }
  for (int i = 1; i < count; ++i) {
    if (!StoredAsEncoded(values[i], (*fields)[static_cast<std::size_t>(i) - 1])) {
      sqlite3_result_error(context, StoredOtherwiseMessage, -1);
      return;
    }
  }
  sqlite3_result_int(context, 1);
}

// kv_hold_row(sink, value...): see RowSink. It is never usable from the
// schema or a trigger, and may have side effects (a sink keeps what it is
// given), so it is not deterministic.
void holdRow(sqlite3_context* context, int count, sqlite3_value** values) {
  auto* sink = count > 0 ? static_cast<RowSink*>(sqlite3_value_pointer(values[0], RowSinkPointer)) : nullptr;
  if (!sink) {
    sqlite3_result_error(context, "kv_hold_row: no row sink is given", -1);
    return;
  }
  sink->take(context, count - 1, values + 1);
}

class SqliteDialect final : public SqlDialect {
public:
  const char* integerType() const override { return "INTEGER"; }
  const char* realType() const override { return "REAL"; }
  const char* textType() const override { return "TEXT"; }
  const char* blobType() const override { return "BLOB"; }
  std::string noCase(const std::string& expression) const override { return expression + " COLLATE NOCASE"; }
  std::string noCaseValue(const std::string& value) const override { return value; }
  std::string equalWithoutCase(const std::string& a, const std::string& b) const override {
    return a + " = " + b + " COLLATE NOCASE";
  }
  std::string binaryCollation() const override { return "COLLATE BINARY"; }
  std::string same(const std::string& a, const std::string& b) const override { return a + " IS " + b; }
  std::string inList(const std::string& expression, const std::string& param) const override {
    return expression + " IN (SELECT value FROM json_each(" + param + "))";
  }
  std::string insertEnding() const override { return ""; }
  std::string findFunction() const override { return "instr"; }
  bool comparisonsAreNumbers() const override { return true; }
};

const SqliteDialect dialect;

// A statement on one SQLite connection. Its failures keep SQLite's result,
// message and system error as they were at the failing step, so that they
// are told right after a reset too.
class SqliteStatement final : public Statement {
public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), s_(statement) {}
  ~SqliteStatement() override { sqlite3_finalize(s_); }

  sqlite3_stmt* handle() const { return s_; }

  void bindInteger(int param, std::int64_t value) override { sqlite3_bind_int64(s_, param, value); }
  void bindReal(int param, double value) override { sqlite3_bind_double(s_, param, value); }
  void bindText(int param, std::string_view text, bool copied) override {
    sqlite3_bind_text(s_, param, text.data(), static_cast<int>(text.size()), copied ? SQLITE_TRANSIENT : SQLITE_STATIC);
  }
  void bindBlob(int param, const void* bytes, std::size_t size, bool copied) override {
    sqlite3_bind_blob(s_, param, bytes, static_cast<int>(size), copied ? SQLITE_TRANSIENT : SQLITE_STATIC);
  }
  void bindNull(int param) override { sqlite3_bind_null(s_, param); }
  void bindField(int param, const FieldDecl& field, const unsigned char* record, std::string& scratch) override {
    BindField(s_, param, field, record, scratch);
  }
  void bindFieldCopy(int param, const FieldDecl& field, const unsigned char* record) override {
    BindFieldCopy(s_, param, field, record);
  }
  // The values as a JSON array, for json_each.
  void bindList(int param, std::span<const std::int64_t> values) override {
    list_ = "[";
    char number[24];
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) list_ += ',';
      auto end = std::to_chars(number, number + sizeof number, values[i]).ptr;
      list_.append(number, end);
    }
    list_ += ']';
    sqlite3_bind_text(s_, param, list_.data(), static_cast<int>(list_.size()), SQLITE_STATIC);
  }

  Step step() override {
    int result = sqlite3_step(s_);
    if (result == SQLITE_ROW) return Step::Row;
    if (result == SQLITE_DONE) return Step::Done;
    failed_ = result;
    message_ = sqlite3_errmsg(db_);
    systemErrno_ = sqlite3_system_errno(db_);
    return Step::Failed;
  }
  void reset() override { sqlite3_reset(s_); }
  void clearBindings() override { sqlite3_clear_bindings(s_); }
  bool busy() const override { return sqlite3_stmt_busy(s_) != 0; }
  int tellError(const File* file) override { return setError(failed_, message_, systemErrno_, file); }

  StoredType columnType(int column) override {
    switch (sqlite3_column_type(s_, column)) {
      case SQLITE_INTEGER: return StoredType::Integer;
      case SQLITE_FLOAT: return StoredType::Real;
      case SQLITE_TEXT: return StoredType::Text;
      case SQLITE_BLOB: return StoredType::Blob;
      default: return StoredType::Null;
    }
  }
  std::int64_t columnInteger(int column) override { return sqlite3_column_int64(s_, column); }
  double columnReal(int column) override { return sqlite3_column_double(s_, column); }
  std::string columnText(int column) override {
    const unsigned char* text = sqlite3_column_text(s_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(s_, column)))
                : std::string();
  }
  StoredValue columnValue(int column) override {
    StoredValue value;
    value.type = columnType(column);
    switch (value.type) {
      case StoredType::Integer: value.integer = sqlite3_column_int64(s_, column); break;
      case StoredType::Real: value.real = sqlite3_column_double(s_, column); break;
      case StoredType::Text: value.bytes = columnText(column); break;
      case StoredType::Blob: {
        const void* blob = sqlite3_column_blob(s_, column);
        if (blob) value.bytes.assign(static_cast<const char*>(blob), static_cast<std::size_t>(sqlite3_column_bytes(s_, column)));
        break;
      }
      case StoredType::Null: break;
    }
    return value;
  }
  bool readField(int column, const FieldDecl& field, unsigned char* record) override {
    return ReadField(s_, column, field, record);
  }
  bool readRecord(int first, std::span<const FieldDecl> fields, unsigned char* record,
                  const FieldDecl** badField) override {
    return ReadRecord(s_, first, fields, record, badField);
  }
  bool storedAsEncoded(int column, const FieldDecl& field) override {
    return StoredAsEncoded(sqlite3_column_value(s_, column), field);
  }
  std::int64_t changes() override { return sqlite3_changes64(db_); }
  std::int64_t addedPosition() override { return sqlite3_last_insert_rowid(db_); }

private:
  sqlite3* db_;
  sqlite3_stmt* s_;
  int failed_ = SQLITE_OK;
  std::string message_;
  int systemErrno_ = 0;
  std::string list_;
};

// Runs one query of text parameters and hands each row to `row`; false
// with the error state set.
template <class Row>
bool query(sqlite3* db, const char* text, const std::vector<std::string>& params, const File* file, Row row) {
  sqlite3_stmt* s = nullptr;
  int result = sqlite3_prepare_v2(db, text, -1, &s, nullptr);
  if (result != SQLITE_OK) {
    SetSqliteError(db, result, file);
    return false;
  }
  for (std::size_t i = 0; i < params.size(); ++i)
    sqlite3_bind_text(s, static_cast<int>(i) + 1, params[i].c_str(), -1, SQLITE_TRANSIENT);
  while ((result = sqlite3_step(s)) == SQLITE_ROW) row(s);
  if (result != SQLITE_DONE) SetSqliteError(db, result, file);
  sqlite3_finalize(s);
  return result == SQLITE_DONE;
}

std::string columnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace SqliteEngineInternal

bool PageCachePooled() { return SqliteEngineInternal::pageCachePooled; }

int SetSqliteError(sqlite3* db, int result, const File* file) {
  using namespace SqliteEngineInternal;
  int systemErrno = db ? sqlite3_system_errno(db) : 0;
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
  return setError(result, message ? message : "", systemErrno, file);
}

sqlite3_stmt* SqliteConnection::handleOf(Statement& statement) {
  auto* own = dynamic_cast<SqliteEngineInternal::SqliteStatement*>(&statement);
  return own ? own->handle() : nullptr;
}

SqliteConnection::SqliteConnection(std::string folder) : Connection(std::move(folder)) {
  SqliteEngineInternal::configureMemory();
}

SqliteConnection::~SqliteConnection() {
  // Statements still prepared on this connection belong to files of this
  // thread that were never closed; close_v2 waits for them to be finalised.
  if (db_) sqlite3_close_v2(db_);
}

std::unique_ptr<Connection> SqliteConnection::open(const std::string& folder, bool create, const File* file) {
  auto connection = std::make_unique<SqliteConnection>(folder);
  if (!connection->openDatabase(DatabasePath(folder), create, file)) return nullptr;
  return connection;
}

std::unique_ptr<SqliteConnection> SqliteConnection::openFile(const std::string& path, bool create, const File* file) {
  std::filesystem::path at(path);
  auto connection = std::make_unique<SqliteConnection>(at.has_parent_path() ? at.parent_path().string() : ".");
  if (!connection->openDatabase(path, create, file)) return nullptr;
  return connection;
}

bool SqliteConnection::openDatabase(const std::string& path, bool create, const File* file) {
  using namespace SqliteEngineInternal;
  if (!isDirectory(folder())) {
    SetError(exists(folder()) ? ErrorCode::AccessDenied : ErrorCode::PathNotFound, file);
    return false;
  }
  if (!create && !exists(path)) {
    SetError(ErrorCode::FileNotFound, file);
    return false;
  }
  // A folder the user may not write in still lets him read: SQLite could not
  // make its journal's side files there, so the database opens read-only as
  // it stands, and a write then fails as a read-only one (error 5).
  bool readOnly = !create && access(folder().c_str(), W_OK) != 0;
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI |
              (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
  std::string name = readOnly ? "file:" + uriPath(path) + "?immutable=1" : path;
  int result = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (result != SQLITE_OK) {
    SetSqliteError(db_, result, file);
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, LockWaitInForce(lockWait()));
  // Any end of a transaction, asked for or not (SQLite rolls back by itself
  // after some failures), starts a new serial.
  sqlite3_commit_hook(db_, [](void* self) { static_cast<SqliteConnection*>(self)->transactionEnded(); return 0; }, this);
  sqlite3_rollback_hook(db_, [](void* self) { static_cast<SqliteConnection*>(self)->transactionEnded(); }, this);
  sqlite3_update_hook(db_, &SqliteConnection::rowWritten, this);
  sqlite3_create_function_v2(db_, StoredAsEncodedFunction, -1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr,
                             &storedAsEncoded, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db_, HoldRowFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, &holdRow, nullptr,
                             nullptr, nullptr);
  if (readOnly) return true;
  // WAL lets readers go on while one process writes; a full sync at each
  // commit keeps a committed transaction through a power loss.
  return execute("PRAGMA journal_mode=WAL", file) && execute("PRAGMA synchronous=FULL", file);
}

const SqlDialect& SqliteDialect() { return SqliteEngineInternal::dialect; }

const SqlDialect& SqliteConnection::dialect() const { return SqliteEngineInternal::dialect; }

std::unique_ptr<Statement> SqliteConnection::prepare(const std::string& sql, const File* file, Kept kept) {
  sqlite3_stmt* statement = nullptr;
  // The length counts the terminator, which spares SQLite a copy of the text.
  int result = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                  kept == Kept::ForReuse ? SQLITE_PREPARE_PERSISTENT : 0, &statement, nullptr);
  if (result != SQLITE_OK) {
    sqlite3_finalize(statement);
    SetSqliteError(db_, result, file);
    return nullptr;
  }
  return std::make_unique<SqliteEngineInternal::SqliteStatement>(db_, statement);
}

std::optional<Connection::State> SqliteConnection::state() {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT * FROM pragma_data_version, pragma_schema_version", -1, &statement, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  std::optional<State> now;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    now = State{rowsWritten(), sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1)};
  }
  sqlite3_finalize(statement);
  return now;
}

bool SqliteConnection::takes(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
  sqlite3_finalize(statement);
  return result == SQLITE_OK;
}

bool SqliteConnection::execute(const std::string& sql, const File* file) {
  int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    SetSqliteError(db_, result, file);
    return false;
  }
  return true;
}

bool SqliteConnection::beginWriting(const File* file) { return execute("BEGIN IMMEDIATE", file); }

// A deferred transaction reads from the snapshot its first read takes.
bool SqliteConnection::beginSnapshot(const File* file) {
  if (inTransaction()) return true;
  snapshotOpen_ = exec("BEGIN", file);
  return snapshotOpen_;
}

void SqliteConnection::endSnapshot() {
  if (!snapshotOpen_) return;
  snapshotOpen_ = false;
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

bool SqliteConnection::commitWrites(const File* file) { return execute("COMMIT", file); }

void SqliteConnection::rollBackWrites() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

void SqliteConnection::applyLockWait(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

void SqliteConnection::rowWritten(void* self, int, const char*, const char* table, sqlite3_int64 rowid) {
  static_cast<SqliteConnection*>(self)->noteRowWritten(table, rowid);
}

std::optional<bool> SqliteConnection::tableExists(std::string_view table, const File* file) {
  bool found = false;
  if (!SqliteEngineInternal::query(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                                   {std::string(table)}, file, [&](sqlite3_stmt*) { found = true; }))
    return std::nullopt;
  return found;
}

bool SqliteConnection::columnTypes(std::string_view table, std::unordered_map<std::string, std::string>& types,
                                   const File* file) {
  using namespace SqliteEngineInternal;
  return query(db_, "SELECT name, type FROM pragma_table_info(?1)", {std::string(table)}, file, [&](sqlite3_stmt* s) {
    types[UPPER(columnText(s, 0))] = UPPER(columnText(s, 1));
  });
}

bool SqliteConnection::storedIndex(std::string_view, std::string_view index, std::optional<std::string>& definition,
                                   const File* file) {
  using namespace SqliteEngineInternal;
  definition.reset();
  return query(db_, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1", {std::string(index)}, file,
               [&](sqlite3_stmt* s) { definition = columnText(s, 0); });
}

std::vector<std::string> SqliteConnection::createIndexStatements(const std::string& create, std::string_view) {
  return {create};
}

std::string SqliteConnection::rebuildIndexesStatement(std::string_view table) {
  return "REINDEX " + QuoteIdentifier(table);
}

std::string SqliteConnection::createTableStatement(std::string_view table, const std::string& columns) {
  return "CREATE TABLE IF NOT EXISTS " + QuoteIdentifier(table) + " (" + columns + ")";
}

}  // namespace kv
