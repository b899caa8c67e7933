// The login to a company's server: the password from the server's password
// file or sealed in the company's settings, never in clear there; a login
// the server refuses and a server that is not there are told as a failed
// open, not taken for an empty company.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "platform/data/Connection.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/PostgresEngine.h"
#include "platform/kits/MailSettings.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"
#include "tests/support/KorvaneProgram.h"

namespace kv::testing {
namespace {

// The login of the tests' server that must give its password, and that
// password (tools/postgres-server.py).
constexpr const char* PasswordLogin = "kvlogin";
constexpr const char* LoginPassword = "kv-test-login";

class ServerLoginTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!testsupport::CompaniesOnServer()) GTEST_SKIP() << "a login to a server";
    kept = ServerOf(folder.string())->connection;
    const char* passfile = std::getenv("PGPASSFILE");
    if (passfile) keptPassfile = passfile;
    // No password file of the user's own gives the password.
    passwordFile = folder.string() + "-pgpass";
    ::setenv("PGPASSFILE", passwordFile.c_str(), 1);
  }
  void TearDown() override {
    CloseIdleConnections();
    if (!kept.empty()) {
      std::string error;
      NameServer(folder.string(), {kept, ""}, error);
    }
    if (keptPassfile) {
      ::setenv("PGPASSFILE", keptPassfile->c_str(), 1);
    } else {
      ::unsetenv("PGPASSFILE");
    }
    std::filesystem::remove(passwordFile);
    DataTest::TearDown();
  }

  // The company's connection string with the login that needs a password.
  std::string withPasswordLogin() const {
    return std::regex_replace(kept, std::regex("^postgresql://[^@]+@"), std::string("postgresql://") + PasswordLogin + "@");
  }

  // Whether the company's file could be made and written.
  bool opens() {
    CloseIdleConnections();
    CREATE(TORDER);
    if (ERRORCODE() != 0) return false;
    OPEN(TORDER);
    if (ERRORCODE() != 0) return false;
    CLEAR(TORDER);
    TOR.OrderNo = 7;
    ADD(TORDER);
    bool added = ERRORCODE() == 0;
    CLOSE(TORDER);
    return added;
  }

  // Ends this thread's session with the company's server from another
  // connection, as a server restarted or a network gone would.
  void serverDropsTheSession() {
    auto* connection = dynamic_cast<PostgresConnection*>(Connection::of(folder.string(), false, nullptr));
    ASSERT_NE(connection, nullptr);
    int pid = PQbackendPID(connection->handle());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(testsupport::FirstValueOf(folder, "SELECT pg_terminate_backend(" + std::to_string(pid) + ")"), "t");
  }

  std::string kept;
  std::optional<std::string> keptPassfile;
  std::string passwordFile;
};

TEST_F(ServerLoginTest, RefusedWithoutThePasswordSealedOrInThePasswordFile) {
  std::string error;
  ASSERT_TRUE(NameServer(folder.string(), {withPasswordLogin(), ""}, error)) << error;
  EXPECT_FALSE(opens());
  EXPECT_NE(ERRORCODE(), 0);
  EXPECT_NE(FILEERROR().find("password"), std::string::npos) << FILEERROR();
}

TEST_F(ServerLoginTest, PasswordFileGivesThePassword) {
  std::string connection = withPasswordLogin();
  std::smatch port;
  ASSERT_TRUE(std::regex_search(connection, port, std::regex(":([0-9]+)/")));
  {
    std::ofstream file(passwordFile);
    file << "127.0.0.1:" << port[1] << ":*:" << PasswordLogin << ":" << LoginPassword << "\n";
  }
  ::chmod(passwordFile.c_str(), 0600);
  std::string error;
  ASSERT_TRUE(NameServer(folder.string(), {connection, ""}, error)) << error;
  EXPECT_TRUE(opens()) << ERROR() << " " << FILEERROR();
}

TEST_F(ServerLoginTest, SealedPasswordOpensAndIsNotKeptInClear) {
  std::optional<std::string> sealed = SealMailPassword(LoginPassword);
  ASSERT_TRUE(sealed);
  std::string error;
  ASSERT_TRUE(NameServer(folder.string(), {withPasswordLogin(), *sealed}, error)) << error;
  EXPECT_TRUE(opens()) << ERROR() << " " << FILEERROR();
  std::string settings = testsupport::ReadWholeFile(folder / DatabaseSettingsFileName);
  EXPECT_NE(settings.find(PasswordLogin), std::string::npos) << settings;
  EXPECT_EQ(settings.find(LoginPassword), std::string::npos) << settings;
}

TEST_F(ServerLoginTest, ConnectionStringHoldingAPasswordIsRefused) {
  for (const std::string& connection :
       {std::regex_replace(withPasswordLogin(), std::regex("@"), std::string(":") + LoginPassword + "@"),
        withPasswordLogin() + "&password=" + LoginPassword}) {
    std::string error;
    EXPECT_FALSE(NameServer(folder.string(), {connection, ""}, error)) << connection;
    EXPECT_NE(error.find("never kept in clear"), std::string::npos) << error;
  }
  EXPECT_EQ(testsupport::ReadWholeFile(folder / DatabaseSettingsFileName).find(LoginPassword), std::string::npos);
}

// A server that does not answer: the open fails with the driver's words,
// and no file is taken for missing or empty.
TEST_F(ServerLoginTest, ServerThatIsDownFailsTheOpen) {
  std::string down = std::regex_replace(kept, std::regex(":[0-9]+/"), ":1/");
  std::string error;
  ASSERT_TRUE(NameServer(folder.string(), {down, ""}, error)) << error;
  EXPECT_FALSE(opens());
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError) << ERROR();
  EXPECT_FALSE(FILEERROR().empty());
}

// A server that goes away in the middle of a run: the next write fails
// with the driver's words (never taken for done), a transaction it was in
// keeps none of its writes, and the program that meets it ends non-zero.
TEST_F(ServerLoginTest, ServerThatGoesAwayMidRunFailsTheWriteAndKeepsNothingOfItsTransaction) {
  ASSERT_TRUE(opens());
  OPEN(TORDER);
  LOGOUT(5, TORDER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(TORDER);
  TOR.OrderNo = 8;
  ADD(TORDER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  serverDropsTheSession();
  CLEAR(TORDER);
  TOR.OrderNo = 9;
  ADD(TORDER);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError) << ERROR();
  EXPECT_FALSE(FILEERROR().empty());
  COMMIT();
  EXPECT_NE(ERRORCODE(), 0);
  ROLLBACK();
  CLOSE(TORDER);
  CloseIdleConnections();
  EXPECT_EQ(firstValue("SELECT COUNT(*) || ':' || MAX(OrderNo) FROM TORDER"), "1:7");

  // The program, finding the server gone, tells it (not as a missing file)
  // and ends non-zero.
  std::filesystem::path runIn = folder.string() + "-run";
  std::filesystem::create_directories(runIn);
  std::string down = std::regex_replace(kept, std::regex(":[0-9]+/"), ":1/");
  std::string error;
  ASSERT_TRUE(NameServer(folder.string(), {down, ""}, error)) << error;
  testsupport::ProgramRun dumped = testsupport::RunKorvane(runIn, {"dump", "ARCUST", "--data", folder.string()});
  EXPECT_NE(dumped.status, 0);
  EXPECT_NE(dumped.err.find("cannot be opened"), std::string::npos) << dumped.err;
  EXPECT_EQ(dumped.err.find("File Not Found"), std::string::npos) << dumped.err;
  std::filesystem::remove_all(runIn);
}

}  // namespace
}  // namespace kv::testing
