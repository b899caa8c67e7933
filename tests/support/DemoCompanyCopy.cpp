#include "tests/support/DemoCompanyCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RecordsCopy.h"
#include "platform/runtime/DateTime.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/ServerCompany.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testsupport {

namespace DemoCompanyCopyInternal {

// The program and the library the demo was made with: a rebuilt one makes
// its own demo.
std::string buildStamp() {
  std::string stamp;
  for (const std::filesystem::path& built : {korvaneProgram(), binaryDir() / "libzunar.so"}) {
    std::error_code error;
    auto written = std::filesystem::last_write_time(built, error);
    stamp += std::to_string(error ? 0 : written.time_since_epoch().count()) + "-";
  }
  return stamp;
}

// Holds an exclusive lock on a file for its life, so that the test programs
// CTest runs side by side make the demo once between them.
class FileLock {
public:
  explicit FileLock(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + path.string());
  }
  ~FileLock() { ::close(fd_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

private:
  int fd_;
};

// Where the made demo notes the columns that hold its folder's path.
constexpr const char* PathColumnsFileName = "path-columns";

sqlite3* openDatabase(const std::filesystem::path& database, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + database.string());
  }
  return db;
}

// The first column of the rows a query answers, its one parameter bound.
std::vector<std::string> textsOf(sqlite3* db, const std::string& sql, const std::string& parameter = "") {
  std::vector<std::string> texts;
  sqlite3_stmt* s = nullptr;
  int result = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  if (result == SQLITE_OK) {
    if (!parameter.empty()) sqlite3_bind_text(s, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
    while ((result = sqlite3_step(s)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(s);
  if (result != SQLITE_DONE) throw std::runtime_error("cannot read the demo's database: " + std::string(sqlite3_errmsg(db)));
  return texts;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The demo stores some paths whole (attachments, designed forms), naming the
// folder it was made in. Which columns hold one is found once, when the demo
// is made, and noted beside it (a line "table<TAB>column" each): looking
// through every column of every table took each copy some two thousand
// statements.
void notePathColumns(const std::filesystem::path& made) {
  sqlite3* db = openDatabase(made / DatabaseFileName, SQLITE_OPEN_READONLY);
  sqlite3_busy_timeout(db, 10000);
  std::string noted;
  for (const std::string& table : textsOf(db, "SELECT name FROM sqlite_master WHERE type = 'table'")) {
    for (const std::string& column : textsOf(db, "SELECT name FROM pragma_table_info(?)", table)) {
      std::string holds = "SELECT 1 FROM " + quoted(table) + " WHERE typeof(" + quoted(column) + ") = 'text' AND instr(" +
                          quoted(column) + ", ?) > 0 LIMIT 1";
      if (!textsOf(db, holds, made.string()).empty()) noted += table + "\t" + column + "\n";
    }
  }
  sqlite3_close(db);
  std::filesystem::path noting = made.parent_path() / (std::string(PathColumnsFileName) + ".new");
  std::ofstream file(noting);
  file << noted;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + noting.string());
  std::filesystem::rename(noting, made.parent_path() / PathColumnsFileName);
}

// The paths the made demo stored named its folder and now name the copy's.
void pointPathsAt(const std::filesystem::path& database, const std::filesystem::path& pathColumns,
                  const std::string& from, const std::string& to) {
  std::string sql = "BEGIN;";
  std::ifstream noted(pathColumns);
  if (!noted) throw std::runtime_error("cannot read " + pathColumns.string());
  for (std::string line; std::getline(noted, line);) {
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string column = quoted(line.substr(tab + 1));
    sql += "UPDATE " + quoted(line.substr(0, tab)) + " SET " + column + " = replace(" + column + ", :from, :to)" +
           " WHERE typeof(" + column + ") = 'text' AND instr(" + column + ", :from) > 0;";
  }
  sql += "COMMIT;";
  sqlite3* db = openDatabase(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const char* rest = sql.c_str();
  while (*rest) {
    sqlite3_stmt* update = nullptr;
    if (sqlite3_prepare_v2(db, rest, -1, &update, &rest) != SQLITE_OK) {
      std::string why = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error("cannot point the demo's paths at its copy: " + why);
    }
    if (!update) continue;
    if (int at = sqlite3_bind_parameter_index(update, ":from")) sqlite3_bind_text(update, at, from.c_str(), -1, SQLITE_TRANSIENT);
    if (int at = sqlite3_bind_parameter_index(update, ":to")) sqlite3_bind_text(update, at, to.c_str(), -1, SQLITE_TRANSIENT);
    int stepped = sqlite3_step(update);
    sqlite3_finalize(update);
    if (stepped != SQLITE_DONE) {
      std::string why = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error("cannot point the demo's paths at its copy: " + why);
    }
  }
  sqlite3_close(db);
}

// The demo company this build made for the test's today (the demo dates
// its documents from it), made now when there is none yet.
std::filesystem::path madeDemo() {
  std::filesystem::path root = binaryDir() / "test-demo-company";
  std::filesystem::create_directories(root);
  FileLock lock(root / "lock");
  std::string today = clock::isoDate(TODAY());
  std::filesystem::path made = root / (buildStamp() + today);
  if (!std::filesystem::exists(made / "ready")) {
    std::filesystem::remove_all(made);
    std::filesystem::remove_all(root / "making");
    std::filesystem::create_directories(root / "making");
    ProgramRun run = RunKorvane(root / "making", {"--today", today, "demo", "--data", (made / "data").string()});
    if (run.status != 0) throw std::runtime_error("korvane demo failed: " + run.err);
    std::ofstream(made / "ready") << "made\n";
  }
  if (!std::filesystem::exists(made / PathColumnsFileName)) notePathColumns(made / "data");
  return made / "data";
}

// The database goes over through SQLite's backup, not as a file: a test may
// hold the folder's database open already, and a connection would go on
// reading the file a copy replaced.
void copyDatabase(const std::filesystem::path& from, const std::filesystem::path& to) {
  sqlite3* source = nullptr;
  sqlite3* target = nullptr;
  bool copied = sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                sqlite3_open(to.c_str(), &target) == SQLITE_OK;
  if (copied) {
    // Other test programs read the same demo at the same moment: a lock
    // either side holds for a moment is waited for, not taken for a failure.
    sqlite3_busy_timeout(source, 10000);
    sqlite3_busy_timeout(target, 10000);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    int step = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    for (int waits = 0; (step == SQLITE_BUSY || step == SQLITE_LOCKED) && waits < 200; ++waits) {
      sqlite3_sleep(50);
      step = sqlite3_backup_step(backup, -1);
    }
    copied = step == SQLITE_DONE;
    if (backup) sqlite3_backup_finish(backup);
  }
  std::string why = target ? sqlite3_errmsg(target) : "";
  sqlite3_close(source);
  sqlite3_close(target);
  if (!copied) throw std::runtime_error("cannot copy the demo's database to " + to.string() + ": " + why);
}

// The made demo's records into the folder's own schema on the tests' server,
// in one transaction, and its stored paths pointed at the folder.
void copyOntoServer(const std::filesystem::path& made, const std::filesystem::path& folder) {
  if (ServerSchemaOf(folder).empty()) {
    PrepareCompanyFolder(folder);
  } else {
    std::string failure = RunSqlOfOtherProgram(folder, "DROP SCHEMA " + ServerSchemaOf(folder) + " CASCADE; CREATE SCHEMA " +
                                                           ServerSchemaOf(folder));
    if (!failure.empty()) throw std::runtime_error("cannot empty the server company of " + folder.string() + ": " + failure);
  }
  std::unique_ptr<Connection> from = Connection::open(made.string(), false, nullptr);
  std::unique_ptr<Connection> to = Connection::open(folder.string(), true, nullptr);
  bool copied = from && to && to->begin(nullptr) && CopyCompanyRecords(*from, *to) && to->commit(nullptr);
  if (!copied) throw std::runtime_error("cannot copy the demo onto the server: " + ErrorDescription());
  std::ifstream noted(made.parent_path() / PathColumnsFileName);
  for (std::string line; std::getline(noted, line);) {
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string column = quoted(line.substr(tab + 1));
    std::string failure = RunSqlOfOtherProgram(
        folder, "UPDATE " + quoted(line.substr(0, tab)) + " SET " + column + " = replace(" + column + ", '" +
                    made.string() + "', '" + folder.string() + "') WHERE strpos(" + column + ", '" + made.string() +
                    "') > 0");
    if (!failure.empty()) throw std::runtime_error("cannot point the demo's paths at its copy: " + failure);
  }
}

}  // namespace DemoCompanyCopyInternal

void CopyDemoCompany(const std::filesystem::path& folder) {
  using namespace DemoCompanyCopyInternal;
  std::filesystem::path made = madeDemo();
  std::filesystem::create_directories(folder);
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(made)) {
    if (entry.path().filename().string().rfind(DatabaseFileName, 0) == 0) continue;
    std::filesystem::copy(entry.path(), folder / entry.path().filename(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  if (CompaniesOnServer()) {
    copyOntoServer(made, folder);
  } else {
    copyDatabase(made / DatabaseFileName, folder / DatabaseFileName);
    pointPathsAt(folder / DatabaseFileName, made.parent_path() / PathColumnsFileName, made.string(), folder.string());
  }
  SetDataFolder(folder.string());
}

}  // namespace kv::testsupport
