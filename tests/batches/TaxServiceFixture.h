// The sales-tax service of the tests: our HTTPS server on 127.0.0.1
// (tests/support/tax_service_server.py) with a test certificate authority,
// started for each test and stopped after it, and the installation's
// settings pointing the client at it as "tax.test" (and "sandbox-tax.test")
// through the resolve list.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BatchScriptTest.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "tests/support/TestEnvironment.h"

namespace kv {

// Runs a tax server as a child process and exchanges everything with it through files in
// serverFolder. The server leaves its port and certificate there, tests put canned answers in, and
// the request log is read back to see what the client sent. The base set-up must come first
// because it provides the folder, and the server must be up before the settings are written
// because they contain its port.
class TaxServiceTest : public BatchScriptTest {
protected:
  static constexpr const char* Account = "1100223344";
  static constexpr const char* LicenseKey = "0ae24b0c2c9def2c";

  void SetUp() override {
    BatchScriptTest::SetUp();
    serverFolder = std::filesystem::path(folder) / "tax-service";
    std::filesystem::create_directories(serverFolder);
    startServer();
    // INIPATH is global and outlives the fixture, so its old value is kept for TearDown. It has to
    // point at the test folder before the first setting() call, which builds its file path from
    // it.
    savedIniPath = INIPATH.str();
    INIPATH = folder;
    setting("TaxServiceEnabled", "1");
    setting("TaxServiceHost", "tax.test:" + std::to_string(port));
    setting("TaxServiceAccount", Account);
    setting("TaxServiceLicenseKey", LicenseKey);
    setting("TaxServiceSandboxAccount", "2200998877");
    setting("TaxServiceSandboxLicenseKey", "fedcba9876543210");
    setting("TaxServiceCABundle", (serverFolder / "test-ca.pem").string());
    setting("TaxServiceResolve", "tax.test:" + std::to_string(port) + ":127.0.0.1,sandbox-tax.test:" +
                                     std::to_string(port) + ":127.0.0.1");
  }
  void TearDown() override {
    // The guard matters: kill() with -1, the value when no server was started, would signal every
    // process the user may signal.
    if (server > 0) {
      kill(server, SIGTERM);
      // Reaps the child, so no zombie remains and the server has ended before the base class tears
      // down.
      waitpid(server, nullptr, 0);
    }
    INIPATH = savedIniPath;
    BatchScriptTest::TearDown();
  }

  void setting(const std::string& entry, const std::string& value) {
    ASSERT_TRUE(PUTINI("Blenmar Korvane", entry, value, CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }

  // The canned answers: each {"method", "path", "status", "reason", "body"}.
  void answers(const nlohmann::json& list) {
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    // Each call replaces the earlier answers.
    std::ofstream(serverFolder / "answers.json") << list.dump();
  }
  static nlohmann::json answer(const char* method, const std::string& path, int status, const char* reason,
                               const std::string& body) {
    return {{"method", method}, {"path", path}, {"status", status}, {"reason", reason}, {"body", body}};
  }

  // The requests the server received, in order.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> list;
    // With no log file the loop reads nothing and the list is empty, the same as no requests. The
    // log holds one JSON object per line and is read afresh on each call.
    std::ifstream log(serverFolder / "requests.log");
    for (std::string line; std::getline(log, line);) list.push_back(nlohmann::json::parse(line));
    return list;
  }
  static std::string methodAndPath(const nlohmann::json& request) {
    return request["method"].get<std::string>() + " " + request["path"].get<std::string>();
  }
  std::vector<std::string> methodsAndPaths() const {
    std::vector<std::string> list;
    for (const nlohmann::json& r : requests()) list.push_back(methodAndPath(r));
    return list;
  }

  // The stored invoice's column of a dump of the file.
  std::string invoiceValue(const char* label, ULONG invoice, const char* name) {
    std::string rows = dump(label);
    std::vector<std::string> ids = column(rows, "InvoiceID"), values = column(rows, name);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == std::to_string(invoice)) return values[i];
    }
    return "<none>";
  }

  std::filesystem::path serverFolder;
  int port = 0;
  pid_t server = -1;
  std::string savedIniPath;

private:
  void startServer() {
    std::string script = (testsupport::sourceDir() / "tests" / "support" / "tax_service_server.py").string();
    std::string where = serverFolder.string();
    server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
      execlp("python3", "python3", script.c_str(), where.c_str(), static_cast<char*>(nullptr));
      // Reached only if python3 could not be started. _exit ends the child without running the
      // exit handlers or flushing the buffers it inherited from the test process.
      _exit(127);
    }
    // The port file signals that the server is ready; it is looked for every 50 ms, for at most 60
    // seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(serverFolder / "port") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream portFile(serverFolder / "port");
    // Fails both when the wait ran out with no file and when the file holds no number.
    ASSERT_TRUE(portFile >> port) << "the test tax service did not start";
  }
};

}  // namespace kv
