/*
 * Builds a backup beside its target under the name path.part and renames it into place as the last
 * step, so a failure before that leaves the older backup untouched. A SQLite company is copied
 * page by page through its open handle, a server company table by table inside a snapshot.
 */
#include "platform/data/DatabaseBackup.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/data/Connection.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RecordsCopy.h"

namespace kv {

namespace DatabaseBackupInternal {

// Copies every page of `from` into a new database at `temporary`.
bool copyPages(sqlite3* from, const std::string& temporary) {
  sqlite3* to = nullptr;
  int result = sqlite3_open_v2(temporary.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result != SQLITE_OK) {
    // A failed open may still leave a handle that carries the message, so the error is read before
    // the close.
    SetSqliteError(to, result, nullptr);
    sqlite3_close(to);
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) {
    SetSqliteError(to, sqlite3_errcode(to), nullptr);
    sqlite3_close(to);
    return false;
  }
  result = sqlite3_backup_step(backup, -1);
  // Finish must run even after a failed step, to release the backup; its result counts only when
  // the step reached the end.
  int finished = sqlite3_backup_finish(backup);
  if (result == SQLITE_DONE) result = finished;
  bool copied = result == SQLITE_OK || result == SQLITE_DONE;
  if (!copied) SetSqliteError(to, result, nullptr);
  if (sqlite3_close(to) != SQLITE_OK && copied) {
    SetSqliteError(to, sqlite3_errcode(to), nullptr);
    copied = false;
  }
  return copied;
}

// Copies every table of a company kept on a server into a new database
// file, as committed when the copy began, in one transaction.
bool copyRecords(Connection& company, const std::string& temporary) {
  std::unique_ptr<SqliteConnection> copy = SqliteConnection::openFile(temporary, true, nullptr);
  // The journal mode cannot change inside a transaction, so it is set before begin. DELETE keeps
  // no write-ahead log beside the file, which is later renamed alone.
  if (!copy || !copy->exec("PRAGMA journal_mode=DELETE", nullptr) || !copy->begin(nullptr)) return false;
  if (!company.beginSnapshot(nullptr)) return false;
  bool copied = CopyCompanyRecords(company, *copy);
  company.endSnapshot();
  if (!copied) {
    copy->rollback();
    return false;
  }
  return copy->commit(nullptr);
}

}  // namespace DatabaseBackupInternal

bool BackUpDatabase(const std::string& path) {
  using namespace DatabaseBackupInternal;
  Connection* connection = Connection::of(DataFolder(), false, nullptr);
  if (!connection) return false;
  SqliteConnection* sqlite = connection->sqlite();
  std::string temporary = path + ".part";
  std::error_code ignored;
  // A part file left by an interrupted run would otherwise be opened and written into.
  std::filesystem::remove(temporary, ignored);
  if (sqlite ? !copyPages(sqlite->handle(), temporary) : !copyRecords(*connection, temporary)) {
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) {
    SetSqliteError(nullptr, SQLITE_CANTOPEN, nullptr);
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace kv
