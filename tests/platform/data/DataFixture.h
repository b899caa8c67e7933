// A company data folder of its own for each test, and a message presenter
// that records what the data layer shows and answers as told.
#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/File.h"
#include "platform/data/FileManager.h"
#include "platform/data/RelationManager.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Message.h"
#include "tests/support/ServerCompany.h"

namespace kv::testing {

// A test of what only a company kept in its folder's SQLite database has
// (its file, its query plans, its types of stored values) runs on that
// engine alone.
#define KV_SQLITE_ONLY(why)                                                  \
  do {                                                                         \
    if (::kv::testsupport::CompaniesOnServer()) GTEST_SKIP() << "SQLite only: " << why; \
  } while (false)

class RecordingPresenter : public MessagePresenter {
public:
  int present(const MessageRequest& request) override {
    shown.push_back(request);
    if (answers.empty()) return DefaultAnswer(request);
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<MessageRequest> shown;
  std::deque<int> answers;
};

// Gives each test an empty data folder and closes every file afterwards.
class DataTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("kv-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::remove_all(folder);
    testsupport::PrepareCompanyFolder(folder);
    SetDataFolder(folder.string());
    SetThreadMessagePresenter(&messages);
    ClearFaults();
  }

  void TearDown() override {
    if (InTransaction()) ROLLBACK();
    for (File* f : File::all()) {
      f->relate().Kill();
      f->access().Kill();
      while (IsOpen(*f)) CLOSE(*f);
    }
    CloseIdleConnections();
    ClearFaults();
    SetThreadMessagePresenter(nullptr);
    testsupport::DropServerCompany(folder);
    std::filesystem::remove_all(folder);
  }

  // Creates and opens the files.
  template <class... F>
  void openNew(F&... files) {
    for (File* f : {&files...}) {
      CREATE(*f);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      OPEN(*f);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR() << " " << FILEERROR();
    }
  }

  // Runs SQL on the company's database through a connection of its own, as
  // the sqlite3 program (or, for a company on the server, psql) would.
  void otherProgram(const std::string& sql) {
    std::string failure = testsupport::RunSqlOfOtherProgram(folder, sql);
    ASSERT_EQ(failure, "") << sql;
  }

  // Runs SQL of another program that stores a value in a form this system
  // does not write (text in a number's column, a real for a whole number):
  // true when it is stored. A column of the server holds only values of its
  // own type, so there such a value may be refused (false); SQLite stores
  // any.
  bool otherProgramStores(const std::string& sql) {
    std::string failure = testsupport::RunSqlOfOtherProgram(folder, sql);
    if (failure.empty()) return true;
    bool refusedForItsType = testsupport::CompaniesOnServer() && testsupport::RefusedForItsType(failure);
    EXPECT_TRUE(refusedForItsType) << sql << ": " << failure;
    return false;
  }

  // Every row of a table as stored, read by a connection of its own:
  // position, then each column's type and value.
  std::vector<std::string> storedRows(const std::string& table) { return testsupport::StoredRowsOf(folder, table); }

  // The first column of the first row of a query by another program; "(none)"
  // when there is no row.
  std::string firstValue(const std::string& sql) {
    std::optional<std::string> value = testsupport::FirstValueOf(folder, sql);
    return value ? *value : "(none)";
  }

  // The type a column of a table's first row is stored as, in SQLite's
  // words ("integer", "real", "text", "blob", "null") on either engine.
  std::string storedType(const std::string& table, const std::string& column) {
    std::string type = testsupport::CompaniesOnServer()
                           ? "CASE WHEN " + column + " IS NULL THEN 'null' WHEN pg_typeof(" + column +
                                 ")::text = 'bigint' THEN 'integer' WHEN pg_typeof(" + column +
                                 ")::text = 'double precision' THEN 'real' WHEN pg_typeof(" + column +
                                 ")::text = 'bytea' THEN 'blob' ELSE pg_typeof(" + column + ")::text END"
                           : "typeof(" + column + ")";
    return firstValue("SELECT " + type + " FROM " + table + " ORDER BY rowid LIMIT 1");
  }

  static int& counter() {
    static int n = 0;
    return n;
  }

  std::filesystem::path folder;
  RecordingPresenter messages;
};

}  // namespace kv::testing
