// The backup copy of one data file: a complete, consistent copy in a
// database of its own that replaces the old copy only when it is whole, and
// that keeps no other station waiting while it reads.
#include <sqlite3.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <map>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/data/BackupCopy.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/SqlText.h"
#include "platform/data/SqliteEngine.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"
#include "tests/support/OtherStation.h"

namespace kv::testing {
namespace {

// A query's rows as text, one line per row, read straight from a database.
std::string query(const std::filesystem::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  std::ostringstream text;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << database;
  } else {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
          auto& stream = *static_cast<std::ostringstream*>(out);
          for (int i = 0; i < columns; ++i) stream << (i ? "|" : "") << (values[i] ? values[i] : "NULL");
          stream << "\n";
          return 0;
        },
        &text, nullptr);
  }
  sqlite3_close(db);
  return text.str();
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BackupCopyTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TLINE);
    backup = folder / "TLineBak.tps";
  }

  static void addLines(ULONG order, int count) {
    for (int i = 1; i <= count; ++i) {
      CLEAR(TLINE);
      TLI.OrderNo = order;
      TLI.LineNo = static_cast<ULONG>(i);
      TLI.Code = "C" + std::to_string(i);
      TLI.Amount = Decimal(i);
      TLI.Note = "line " + std::to_string(i) + " of " + std::to_string(order);
      ADD(TLINE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // The records of the company and of the backup that the other lacks.
  std::string differences() const {
    if (testsupport::CompaniesOnServer()) {
      // The backup's rows, as the server's rows are told.
      std::string copied = query(backup, "SELECT rowid, * FROM TLINE ORDER BY rowid");
      std::string company;
      for (const std::string& row : testsupport::StoredRowsOf(folder, "TLINE")) {
        std::string line;
        for (std::size_t at = 0; at < row.size();) {
          std::size_t end = row.find('|', at);
          std::string cell = row.substr(at + 2, end - at - 2);
          line += (line.empty() ? "" : "|") + (row[at] == '5' ? std::string("NULL") : cell);
          at = end + 1;
        }
        company += line + "\n";
      }
      return copied == company ? "" : "company:\n" + company + "backup:\n" + copied;
    }
    std::string database = DatabasePath(folder.string());
    return query(backup, "ATTACH DATABASE '" + database +
                             "' AS company; SELECT 'missing', * FROM (SELECT rowid, * FROM company.TLINE EXCEPT "
                             "SELECT rowid, * FROM main.TLINE); SELECT 'extra', * FROM (SELECT rowid, * FROM "
                             "main.TLINE EXCEPT SELECT rowid, * FROM company.TLINE)");
  }

  // The keys of the company's table, as SQLite makes them.
  std::string companyKeys() const {
    if (!testsupport::CompaniesOnServer()) {
      return query(DatabasePath(folder.string()), "SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name");
    }
    std::map<std::string, std::string> keys;
    for (std::size_t k = 0; k < TLINE.layout().keys().size(); ++k)
      keys[sql::indexName(TLINE, k)] = sql::createIndex(SqliteDialect(), TLINE, k);
    std::string text;
    for (const auto& [name, definition] : keys) text += name + "|" + definition + "\n";
    return text;
  }

  std::string rowCount() const { return query(backup, "SELECT count(*) FROM TLINE"); }

  // What the folder holds besides the company's database.
  std::set<std::string> otherFiles() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      if (!name.starts_with("korvane.db") && name != DatabaseSettingsFileName) names.insert(name);
    }
    return names;
  }

  std::filesystem::path backup;
};

TEST_F(BackupCopyTest, TheCopyHoldsEveryRecordAtItsPositionWithItsKeys) {
  addLines(1, 30);
  addLines(2, 5);
  // Deleted records leave gaps in the positions, which the copy keeps.
  for (ULONG line : {3u, 17u}) {
    CLEAR(TLINE);
    TLI.OrderNo = 1;
    TLI.LineNo = line;
    GET(TLINE, TLI.KEYLINE);
    DELETE(TLINE);
    ASSERT_EQ(ERRORCODE(), 0);
  }

  ASSERT_TRUE(BackUpTable(TLINE, backup.string())) << ERROR() << " " << FILEERROR();

  EXPECT_EQ(rowCount(), "33\n");
  EXPECT_EQ(differences(), "");
  std::string keys = "SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name";
  EXPECT_EQ(query(backup, keys), companyKeys());
  EXPECT_EQ(otherFiles(), std::set<std::string>{"TLineBak.tps"});
}

TEST_F(BackupCopyTest, ANewCopyReplacesTheOldOne) {
  addLines(1, 3);
  ASSERT_TRUE(BackUpTable(TLINE, backup.string()));
  addLines(2, 4);

  ASSERT_TRUE(BackUpTable(TLINE, backup.string())) << ERROR();

  EXPECT_EQ(rowCount(), "7\n");
  EXPECT_EQ(differences(), "");
  EXPECT_EQ(otherFiles(), std::set<std::string>{"TLineBak.tps"});
}

struct NoPlaceCase {
  const char* name;
  const char* backup;  // under the test's folder
  int code;
};

void PrintTo(const NoPlaceCase& c, std::ostream* os) { *os << c.name; }

class BackupWithoutAPlace : public BackupCopyTest, public ::testing::WithParamInterface<NoPlaceCase> {};

// A folder the copy cannot be written in, even for a user whom permissions
// do not stop: one that is missing, and a "folder" that is a plain file.
TEST_P(BackupWithoutAPlace, FailsAndWritesNothing) {
  addLines(1, 3);
  std::ofstream(folder / "plain-file") << "not a folder";

  EXPECT_FALSE(BackUpTable(TLINE, (folder / GetParam().backup).string()));

  EXPECT_EQ(ERRORCODE(), GetParam().code);
  EXPECT_EQ(otherFiles(), std::set<std::string>{"plain-file"});
}

INSTANTIATE_TEST_SUITE_P(BackupCopy, BackupWithoutAPlace,
                         ::testing::Values(NoPlaceCase{"MissingFolder", "missing/TLineBak.tps", ErrorCode::PathNotFound},
                                           NoPlaceCase{"FolderIsAFile", "plain-file/TLineBak.tps",
                                                       ErrorCode::PathNotFound}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupCopyTest, AnUnwritableFolderKeepsTheOldCopy) {
  addLines(1, 3);
  ASSERT_TRUE(BackUpTable(TLINE, backup.string()));
  std::string old = fileBytes(backup);
  addLines(2, 3);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  bool writable = ::access(folder.c_str(), W_OK) == 0;  // permissions do not stop the superuser

  bool copied = BackUpTable(TLINE, backup.string());

  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  if (!writable) {
    EXPECT_FALSE(copied);
    EXPECT_EQ(ERRORCODE(), ErrorCode::AccessDenied);
    EXPECT_EQ(fileBytes(backup), old);
  } else {
    EXPECT_TRUE(copied);
    EXPECT_EQ(rowCount(), "6\n");
  }
  EXPECT_EQ(otherFiles(), std::set<std::string>{"TLineBak.tps"});
}

struct FailedCopyCase {
  const char* name;
  std::function<void()> failDuringCopy;  // set up before, undone after the copy
  std::function<void()> undo;
};

void PrintTo(const FailedCopyCase& c, std::ostream* os) { *os << c.name; }

class FailedBackups : public BackupCopyTest, public ::testing::WithParamInterface<FailedCopyCase> {};

TEST_P(FailedBackups, KeepTheOldCopyAndLeaveNoTemporaryFile) {
  addLines(1, 3);
  ASSERT_TRUE(BackUpTable(TLINE, backup.string()));
  std::string old = fileBytes(backup);
  addLines(2, 2000);

  GetParam().failDuringCopy();
  bool copied = BackUpTable(TLINE, backup.string());
  GetParam().undo();

  EXPECT_FALSE(copied);
  EXPECT_NE(ERRORCODE(), 0);
  EXPECT_EQ(fileBytes(backup), old);
  EXPECT_EQ(otherFiles(), std::set<std::string>{"TLineBak.tps"});
}

rlimit fileSizeLimit{};

INSTANTIATE_TEST_SUITE_P(
    BackupCopy, FailedBackups,
    ::testing::Values(
        // The copy of 2003 records outgrows what the disk takes.
        FailedCopyCase{"DiskFull",
                       [] {
                         std::signal(SIGXFSZ, SIG_IGN);
                         getrlimit(RLIMIT_FSIZE, &fileSizeLimit);
                         rlimit small = fileSizeLimit;
                         small.rlim_cur = 16 * 1024;
                         setrlimit(RLIMIT_FSIZE, &small);
                       },
                       [] {
                         setrlimit(RLIMIT_FSIZE, &fileSizeLimit);
                         std::signal(SIGXFSZ, SIG_DFL);
                       }},
        FailedCopyCase{"TableGone",
                       [] {
                         CLOSE(TLINE);
                         OtherStation(DataFolder()).exec("DROP TABLE TLINE");
                       },
                       [] {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupCopyTest, ACompanyWithoutADatabaseGetsNoneMade) {
  std::filesystem::path empty = folder / "empty";
  std::filesystem::create_directory(empty);
  SetDataFolder(empty.string());

  EXPECT_FALSE(BackUpTable(TLINE, (empty / "TLineBak.tps").string()));

  SetDataFolder(folder.string());
  EXPECT_TRUE(std::filesystem::is_empty(empty));
}

// A station in the middle of its transaction: the copy neither waits for it
// nor takes what it has not committed.
TEST_F(BackupCopyTest, AWriterInItsTransactionIsNotWaitedFor) {
  addLines(1, 3);
  OtherStation station(folder);
  station.lock();
  station.exec("INSERT INTO TLINE (OrderNo, LineNo) VALUES (9, 1)");

  ASSERT_TRUE(BackUpTable(TLINE, backup.string())) << ERROR();

  EXPECT_EQ(rowCount(), "3\n");
  station.release();
}

// Copies run on one thread while this one writes and reads: no write waits
// out its lock and every copy is whole.
TEST_F(BackupCopyTest, ReadersAndWritersGoOnWhileCopiesRun) {
  addLines(1, 200);
  std::atomic<bool> writing = true;
  std::atomic<int> copies = 0, failedCopies = 0;
  std::string backupPath = backup.string();
  std::thread copier([&] {
    while (writing || copies == 0) {
      (BackUpTable(TLINE, backupPath) ? copies : failedCopies)++;
    }
  });

  for (ULONG order = 2; order <= 40; ++order) {
    addLines(order, 5);
    CLEAR(TLINE);
    TLI.OrderNo = order;
    TLI.LineNo = 5;
    GET(TLINE, TLI.KEYLINE);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  }
  writing = false;
  copier.join();

  EXPECT_GT(copies.load(), 0);
  EXPECT_EQ(failedCopies.load(), 0);
  EXPECT_EQ(otherFiles(), std::set<std::string>{"TLineBak.tps"});
}

}  // namespace
}  // namespace kv::testing
