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

namespace kv::testing {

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
    std::filesystem::create_directories(folder);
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
  // the sqlite3 program would.
  void otherProgram(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath(folder.string()).c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << sql << ": " << message;
  }

  // Every row of a table as stored, read by a connection of its own:
  // position, then each column's type and value.
  std::vector<std::string> storedRows(const std::string& table) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(DatabasePath(folder.string()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    std::string sql = "SELECT rowid, * FROM " + table + " ORDER BY rowid";
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
    std::vector<std::string> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const unsigned char* text = sqlite3_column_text(s, i);
        row += std::to_string(sqlite3_column_type(s, i)) + ":" + (text ? reinterpret_cast<const char*>(text) : "") + "|";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
  }

  static int& counter() {
    static int n = 0;
    return n;
  }

  std::filesystem::path folder;
  RecordingPresenter messages;
};

}  // namespace kv::testing
