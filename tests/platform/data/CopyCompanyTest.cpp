// korvane copy-company: a company copied into a new folder, its records into
// the folder's own database or onto a server, dumps alike afterwards; a
// target that holds a company is refused and left as it was.
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "demo/Demo.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/Dump.h"
#include "platform/data/File.h"
#include "platform/data/RecordsCopy.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Commands.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/KorvaneProgram.h"

namespace kv::testing {
namespace {

class CopyCompanyTest : public DataTest {
protected:
  void TearDown() override {
    DataTest::TearDown();
    for (const std::filesystem::path& made : others) {
      testsupport::DropServerCompany(made);
      std::filesystem::remove_all(made);
    }
  }

  std::filesystem::path otherFolder(const std::string& name) {
    std::filesystem::path made = folder.string() + "-" + name;
    std::filesystem::remove_all(made);
    others.push_back(made);
    return made;
  }

  // A schema on the tests' server no company uses yet, as a connection
  // string.
  std::string freshServerDatabase(const std::filesystem::path& forFolder) {
    std::filesystem::path scratch = forFolder.string() + "-schema";
    testsupport::PrepareCompanyFolder(scratch);
    std::string connection = ServerOf(scratch.string())->connection;
    std::filesystem::remove_all(scratch);
    return connection;
  }

  void makeDemo() {
    std::ostringstream out, err;
    ASSERT_EQ(RunDemo({"--data", folder.string()}, out, err), 0) << err.str();
    CloseIdleConnections();
  }

  struct Run {
    int status;
    std::string err;
  };
  static Run copyCompany(const CommandArgs& args) {
    const CommandInfo* command = CommandRegistry::instance().find("copy-company");
    EXPECT_NE(command, nullptr);
    ::testing::internal::CaptureStderr();
    int status = command ? command->body(args) : -1;
    std::string err = ::testing::internal::GetCapturedStderr();
    CloseIdleConnections();
    return {status, err};
  }

  // Every data file's dump, by label. A file the company never made is
  // told as missing in each, which names the company's folder: the folder
  // is left out of the message so that two companies without it compare
  // alike.
  static std::map<std::string, std::string> dumps(const std::filesystem::path& company) {
    std::map<std::string, std::string> all;
    for (const File* file : TablesOfTheDictionary()) {
      std::ostringstream out, err;
      int status = DumpDataFile({file->label(), "--data", company.string()}, out, err);
      std::string told = err.str();
      for (std::size_t at = told.find(company.string()); at != std::string::npos; at = told.find(company.string()))
        told.replace(at, company.string().size(), "COMPANY");
      all[file->label()] = status == 0 ? out.str() : "failed: " + told;
    }
    CloseIdleConnections();
    return all;
  }

  static void expectAlike(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [label, text] : a) EXPECT_EQ(text, b.at(label)) << label;
  }

  // Two demos made apart differ where they must: each stores the paths of
  // its own folder, and each user's password is kept salted anew (the
  // dump shows its last characters). Those are left out.
  static std::map<std::string, std::string> madeAlike(std::map<std::string, std::string> all,
                                                      const std::filesystem::path& company) {
    for (auto& [label, text] : all) {
      for (std::size_t at = text.find(company.string()); at != std::string::npos; at = text.find(company.string()))
        text.replace(at, company.string().size(), "COMPANY");
      text = std::regex_replace(text, std::regex("\\*{8,}[0-9a-f]+"), "SEALED");
    }
    return all;
  }

  std::vector<std::filesystem::path> others;
};

// The demo company (on this run's engine) into a folder's own database, and
// from there onto the server and back: every dump alike, the folder's files
// with it.
TEST_F(CopyCompanyTest, CopiesLeaveEveryDumpAlike) {
  makeDemo();
  std::map<std::string, std::string> original = dumps(folder);
  ASSERT_NE(original.at("ARCUST").find("Abbott Mechanical Contractors"), std::string::npos);

  std::filesystem::path local = otherFolder("local");
  Run copied = copyCompany({"--data", folder.string(), "--to", local.string()});
  ASSERT_EQ(copied.status, 0) << copied.err;
  EXPECT_FALSE(ServerOf(local.string()));
  EXPECT_TRUE(std::filesystem::exists(DatabasePath(local.string())));
  expectAlike(original, dumps(local));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::filesystem::path relative = std::filesystem::relative(entry.path(), folder);
    std::string first = relative.begin()->string();
    if (!entry.is_regular_file() || first.starts_with(DatabaseFileName) || first == DatabaseSettingsFileName ||
        first == "claims")
      continue;
    EXPECT_EQ(testsupport::ReadWholeFile(local / relative), testsupport::ReadWholeFile(entry.path())) << relative;
  }

  if (!testsupport::CompaniesOnServer()) return;
  std::filesystem::path server = otherFolder("server");
  std::string database = freshServerDatabase(server);
  copied = copyCompany({"--data", local.string(), "--to", server.string(), "--database", database});
  ASSERT_EQ(copied.status, 0) << copied.err;
  ASSERT_TRUE(ServerOf(server.string()));
  EXPECT_EQ(ServerOf(server.string())->connection, database);
  expectAlike(original, dumps(server));

  std::filesystem::path back = otherFolder("back");
  copied = copyCompany({"--data", server.string(), "--to", back.string()});
  ASSERT_EQ(copied.status, 0) << copied.err;
  expectAlike(original, dumps(back));
}

// The demo made on the server with --database and made in a folder's own
// database, on the same day and at the same time: every dump alike.
TEST_F(CopyCompanyTest, DemoOnTheServerDumpsAsInAFolder) {
  if (!testsupport::CompaniesOnServer()) GTEST_SKIP() << "needs the tests' server";
  clock::fixToday(DATE(3, 16, 2026));
  clock::fixNow(TIME(10, 30).value());
  std::filesystem::path local = otherFolder("sqlite");
  std::filesystem::path server = otherFolder("server");
  std::string database = freshServerDatabase(server);
  std::ostringstream out, err;
  int inFolder = RunDemo({"--data", local.string()}, out, err);
  CloseIdleConnections();
  int onServer = RunDemo({"--data", server.string(), "--database", database}, out, err);
  CloseIdleConnections();
  clock::fixToday(0);
  clock::fixNow(0);
  ASSERT_EQ(inFolder, 0) << err.str();
  ASSERT_EQ(onServer, 0) << err.str();
  EXPECT_FALSE(ServerOf(local.string()));
  ASSERT_TRUE(ServerOf(server.string()));
  EXPECT_EQ(ServerOf(server.string())->connection, database);
  std::map<std::string, std::string> sqlite = madeAlike(dumps(local), local);
  ASSERT_NE(sqlite.at("ARCUST").find("Abbott Mechanical Contractors"), std::string::npos);
  expectAlike(sqlite, madeAlike(dumps(server), server));
}

// A folder or a database that holds a company already is refused, and what
// it holds stays as it was; so is a connection string holding a password.
TEST_F(CopyCompanyTest, RefusesATargetThatHoldsACompany) {
  makeDemo();
  std::filesystem::path local = otherFolder("local");
  ASSERT_EQ(copyCompany({"--data", folder.string(), "--to", local.string()}).status, 0);
  std::map<std::string, std::string> before = dumps(local);

  Run refused = copyCompany({"--data", folder.string(), "--to", local.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("holds a company already"), std::string::npos) << refused.err;
  expectAlike(before, dumps(local));

  refused = copyCompany({"--data", local.string(), "--to", local.string()});
  EXPECT_EQ(refused.status, 1);

  std::filesystem::path unused = otherFolder("password");
  refused = copyCompany({"--data", folder.string(), "--to", unused.string(), "--database",
                         "postgresql://clerk:secret@127.0.0.1:5432/office"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("password"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(unused));

  if (!testsupport::CompaniesOnServer()) return;
  // The server's database of this test's own company.
  std::filesystem::path onto = otherFolder("onto");
  refused = copyCompany({"--data", local.string(), "--to", onto.string(), "--database",
                         ServerOf(folder.string())->connection});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("holds a company already"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(onto));
  expectAlike(before, dumps(folder));
}

}  // namespace
}  // namespace kv::testing
