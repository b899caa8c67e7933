#include "platform/data/Connection.h"

#include "platform/data/RecordCodec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

namespace {

// The wait in force for one asked for: KORVANE_LOCK_WAIT caps it. The
// setting is read each time, so that a test may set it for one run.
int lockWaitInForce(int askedMs) {
  const char* setting = std::getenv("KORVANE_LOCK_WAIT");
  if (!setting || !*setting) return askedMs;
  char* end = nullptr;
  double seconds = std::strtod(setting, &end);
  if (*end != '\0' || !(seconds >= 0)) return askedMs;
  return static_cast<int>(std::min<double>(askedMs, std::lround(seconds * 1000)));
}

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

bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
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

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int SetSqliteError(sqlite3* db, int result, const File* file) {
  int systemErrno = db ? sqlite3_system_errno(db) : 0;
  int code = runtimeCode(result, systemErrno);
  if (code == ErrorCode::DriverError) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    SetDriverError(std::to_string(result), message ? message : sqlite3_errstr(result), file);
  } else {
    SetError(code, file);
  }
  return code;
}

std::string QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

Connection* Connection::of(const std::string& folder, bool create, const File* file) {
  auto& connections = ThreadFiles::current().connections;
  auto it = connections.find(folder);
  if (it != connections.end()) return it->second.get();
  auto connection = std::make_unique<Connection>(folder);
  if (!connection->open(create, file)) return nullptr;
  return connections.emplace(folder, std::move(connection)).first->second.get();
}

namespace {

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

}  // namespace

bool PageCachePooled() { return pageCachePooled; }

Connection::Connection(std::string folder) : folder_(std::move(folder)) {
  static std::atomic<std::uint64_t> made{0};
  id_ = ++made;
  configureMemory();
}

Connection::~Connection() {
  // Statements still prepared on this connection belong to files of this
  // thread that were never closed; close_v2 waits for them to be finalised.
  if (db_) sqlite3_close_v2(db_);
}

namespace {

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

}  // namespace

bool Connection::open(bool create, const File* file) {
  std::string path = DatabasePath(folder_);
  if (!isDirectory(folder_)) {
    SetError(exists(folder_) ? ErrorCode::AccessDenied : ErrorCode::PathNotFound, file);
    return false;
  }
  if (!create && !exists(path)) {
    SetError(ErrorCode::FileNotFound, file);
    return false;
  }
  // A folder the user may not write in still lets him read: SQLite could not
  // make its journal's side files there, so the database opens read-only as
  // it stands, and a write then fails as a read-only one (error 5).
  bool readOnly = !create && access(folder_.c_str(), W_OK) != 0;
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI |
              (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
  std::string name = readOnly ? "file:" + uriPath(path) + "?immutable=1" : path;
  int result = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (result != SQLITE_OK) {
    SetSqliteError(db_, result, file);
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, lockWaitInForce(lockWaitMs_));
  // Any end of a transaction, asked for or not (SQLite rolls back by itself
  // after some failures), starts a new serial.
  sqlite3_commit_hook(db_, [](void* self) { ++static_cast<Connection*>(self)->serial_; return 0; }, this);
  sqlite3_rollback_hook(db_, [](void* self) { ++static_cast<Connection*>(self)->serial_; }, this);
  sqlite3_update_hook(db_, &Connection::rowWritten, this);
  sqlite3_create_function_v2(db_, StoredAsEncodedFunction, -1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr,
                             &storedAsEncoded, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db_, HoldRowFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, &holdRow, nullptr,
                             nullptr, nullptr);
  if (readOnly) return true;
  // WAL lets readers go on while one process writes; a full sync at each
  // commit keeps a committed transaction through a power loss.
  return exec("PRAGMA journal_mode=WAL", file) && exec("PRAGMA synchronous=FULL", file);
}

sqlite3_stmt* Connection::prepare(const std::string& sql, const File* file) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                  &statement, nullptr);
  if (result != SQLITE_OK) {
    SetSqliteError(db_, result, file);
    return nullptr;
  }
  return statement;
}

std::optional<Connection::State> Connection::state() {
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

bool Connection::exec(const std::string& sql, const File* file) {
  listPausedRest();
  int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    SetSqliteError(db_, result, file);
    return false;
  }
  return true;
}

bool Connection::begin(const File* file) {
  ++serial_;
  return exec("BEGIN IMMEDIATE", file);
}

void Connection::beforeWrite() {
  listPausedRest();
  if (!inTransaction()) suspendCursors();
}

void Connection::suspendCursors() {
  listPausedRest();
  for (CursorOwner* owner : cursorOwners_) owner->suspendCursor();
}

void Connection::addPausedListing(PausedListing* listing) { pausedListings_.push_back(listing); }

void Connection::removePausedListing(PausedListing* listing) {
  pausedListings_.erase(std::remove(pausedListings_.begin(), pausedListings_.end(), listing), pausedListings_.end());
}

// Each listing takes itself off as it ends.
void Connection::listPausedRest() {
  while (!pausedListings_.empty()) pausedListings_.back()->listRest();
}

void Connection::addCursorOwner(CursorOwner* owner) {
  if (std::find(cursorOwners_.begin(), cursorOwners_.end(), owner) == cursorOwners_.end())
    cursorOwners_.push_back(owner);
}

void Connection::removeCursorOwner(CursorOwner* owner) {
  cursorOwners_.erase(std::remove(cursorOwners_.begin(), cursorOwners_.end(), owner), cursorOwners_.end());
}

void Connection::rowWritten(void* self, int, const char*, const char* table, sqlite3_int64 rowid) {
  auto* connection = static_cast<Connection*>(self);
  ++connection->rowsSeen_;
  for (RowWatch* watch : connection->watches_) {
    if (sqlite3_stricmp(watch->table->c_str(), table) == 0) watch->written.insert(rowid);
  }
}

void Connection::watchWrites(RowWatch* watch) { watches_.push_back(watch); }

void Connection::unwatchWrites(RowWatch* watch) {
  watches_.erase(std::remove(watches_.begin(), watches_.end(), watch), watches_.end());
}

void Connection::setLockWait(int milliseconds) {
  lockWaitMs_ = milliseconds;
  sqlite3_busy_timeout(db_, lockWaitInForce(milliseconds));
}

}  // namespace kv
