/*
 * Opens a separate SQLite connection on another database file and selects the table in rowid
 * order, decoding each row into the buffer of the given file before the visitor runs. A failed
 * open, prepare, step or decode sets the thread's error state and makes the result false. The
 * connection is closed before each return.
 */
#include "platform/data/ReadOnlyCopy.h"

#include <sqlite3.h>

#include "platform/data/Connection.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/SqlText.h"
#include "platform/data/ThreadFiles.h"

namespace kv {

bool ScanCopyOfFile(const std::string& databasePath, File& file, const std::function<void()>& visit) {
  ClearError();
  sqlite3* db = nullptr;
  int result = sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (result != SQLITE_OK) {
    // The error is taken from the handle before the close, because the handle holds the message
    // and is gone afterwards.
    SetSqliteError(db, result, &file);
    sqlite3_close(db);
    return false;
  }
  const std::string text = "SELECT " + sql::selectList(file) + " FROM \"" + file.table() + "\" ORDER BY rowid";
  sqlite3_stmt* statement = nullptr;
  result = sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr);
  bool read = result == SQLITE_OK;
  if (!read) SetSqliteError(db, result, &file);
  while (read && (result = sqlite3_step(statement)) == SQLITE_ROW) {
    const FieldDecl* bad = nullptr;
    // Column 0 of the select list is the record's position, so the fields start at column 1.
    if (!ReadRecord(statement, 1, file.layout().fields(), bufferOf(file), &bad)) {
      SetDriverError("0", "the stored value of " + std::string(bad->name) + " does not fit the field", &file);
      read = false;
      break;
    }
    visit();
  }
  if (read && result != SQLITE_DONE) {
    SetSqliteError(db, result, &file);
    read = false;
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return read;
}

}  // namespace kv
