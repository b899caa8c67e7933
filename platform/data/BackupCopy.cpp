#include "platform/data/BackupCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RecordsCopy.h"

namespace kv {

namespace BackupCopyInternal {

// Sets the error state from the system's error number.
void setSystemError(int number, const File& file) {
  switch (number) {
    case ENOENT:
    case ENOTDIR: SetError(ErrorCode::PathNotFound, &file); break;
    case EACCES:
    case EPERM:
    case EROFS: SetError(ErrorCode::AccessDenied, &file); break;
    default: SetDriverError(std::to_string(number), std::strerror(number), &file);
  }
}

// The company's database as an SQLite URI that opens it only when it
// exists: attaching a missing database would otherwise create one.
std::string existingDatabaseUri(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?mode=rw";
}

// The database the copy is written into, under its temporary name.
class CopyDatabase {
public:
  CopyDatabase(const std::string& path, const File& file) : file_(file) {
    int result = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    if (result != SQLITE_OK) fail(result);
  }
  ~CopyDatabase() { sqlite3_close_v2(db_); }
  CopyDatabase(const CopyDatabase&) = delete;
  CopyDatabase& operator=(const CopyDatabase&) = delete;

  bool ok() const { return ok_; }

  // Stops the copy with an error of the runtime's own.
  void refuse(int code) {
    if (ok_) SetError(code, &file_);
    ok_ = false;
  }

  void exec(const std::string& sql) {
    if (!ok_) return;
    int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) fail(result);
  }

  // Runs a statement with text parameters and gives its rows' text columns.
  std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& parameters = {}) {
    std::vector<std::vector<std::string>> found;
    if (!ok_) return found;
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
    for (std::size_t i = 0; result == SQLITE_OK && i < parameters.size(); ++i) {
      result = sqlite3_bind_text(statement, static_cast<int>(i) + 1, parameters[i].c_str(), -1, SQLITE_TRANSIENT);
    }
    if (result == SQLITE_OK) {
      while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
          const unsigned char* text = sqlite3_column_text(statement, c);
          row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        found.push_back(std::move(row));
      }
      if (result == SQLITE_DONE) result = SQLITE_OK;
    }
    if (result != SQLITE_OK) fail(result);
    sqlite3_finalize(statement);
    return found;
  }

  // Closes the database, so that everything is in its file; false when the
  // close fails.
  bool close() {
    if (!ok_) return false;
    int result = sqlite3_close(db_);
    if (result != SQLITE_OK) {
      fail(result);
      return false;
    }
    db_ = nullptr;
    return true;
  }

private:
  void fail(int result) {
    if (ok_) SetSqliteError(db_, result, &file_);
    ok_ = false;
  }

  const File& file_;
  sqlite3* db_ = nullptr;
  bool ok_ = true;
};

// Copies the table, its records and its keys from the attached company
// database "src" into the copy, all read in one read transaction.
void copyTable(CopyDatabase& copy, const File& file) {
  const std::string table = QuoteIdentifier(file.table());
  copy.exec("PRAGMA journal_mode=MEMORY");
  copy.rows("ATTACH DATABASE ?1 AS src", {existingDatabaseUri(DatabasePath(DataFolder()))});
  copy.exec("BEGIN");
  auto schema = copy.rows("SELECT type, sql FROM src.sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL "
                          "AND type IN ('table', 'index') ORDER BY type = 'index'",
                          {file.table()});
  if (!copy.ok()) return;
  if (schema.empty() || schema.front()[0] != "table") {
    copy.refuse(ErrorCode::FileNotFound);
    return;
  }
  copy.exec(schema.front()[1]);
  std::string columns = "rowid";
  for (const auto& column : copy.rows("PRAGMA main.table_info(" + table + ")")) columns += ", " + QuoteIdentifier(column[1]);
  copy.exec("INSERT INTO main." + table + " (" + columns + ") SELECT " + columns + " FROM src." + table);
  for (std::size_t i = 1; i < schema.size(); ++i) copy.exec(schema[i][1]);
  copy.exec("COMMIT");
}

// Flushes a file or folder to disk.
bool flushToDisk(const std::string& path, int flags, const File& file) {
  int fd = ::open(path.c_str(), flags);
  bool flushed = fd >= 0 && ::fsync(fd) == 0;
  if (!flushed) setSystemError(errno, file);
  if (fd >= 0) ::close(fd);
  return flushed;
}

// Copies the table of a company kept elsewhere (a server) into the empty
// temporary file: read from one snapshot, written in one transaction.
bool copyFromServer(Connection& company, const File& file, const std::string& temporary) {
  std::unique_ptr<SqliteConnection> copy = SqliteConnection::openFile(temporary, true, &file);
  if (!copy || !copy->exec("PRAGMA journal_mode=DELETE", &file) || !copy->begin(&file)) return false;
  if (!company.beginSnapshot(&file)) return false;
  bool copied = CopyTableRecords(company, *copy, file);
  company.endSnapshot();
  if (!copied) {
    copy->rollback();
    return false;
  }
  return copy->commit(&file);
}

// Writes the copy into the empty temporary file and puts it in the
// backup's place.
bool writeAndReplace(const File& file, const std::string& temporary, const std::string& backupPath,
                     const std::string& folder) {
  Connection* company = Connection::of(DataFolder(), false, &file);
  if (company && !company->sqlite()) {
    if (!copyFromServer(*company, file, temporary)) return false;
  } else {
    ClearError();
    CopyDatabase copy(temporary, file);
    copyTable(copy, file);
    if (!copy.close()) return false;
  }
  if (!flushToDisk(temporary, O_RDONLY, file)) return false;
  if (::rename(temporary.c_str(), backupPath.c_str()) != 0) {
    setSystemError(errno, file);
    return false;
  }
  // The rename lasts only once the folder's entry is on disk too.
  return flushToDisk(folder, O_RDONLY | O_DIRECTORY, file);
}

}  // namespace BackupCopyInternal

bool BackUpTable(const File& file, const std::string& backupPath) {
  using namespace BackupCopyInternal;
  ClearError();
  std::filesystem::path backup(backupPath);
  std::string folder = backup.has_parent_path() ? backup.parent_path().string() : std::string(".");
  std::string temporary = backupPath + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    setSystemError(errno, file);
    return false;
  }
  ::close(fd);
  if (writeAndReplace(file, temporary, backupPath, folder)) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace kv
