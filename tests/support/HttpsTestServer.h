// Our HTTPS stand-ins for the outside services (tests/support/*_server.py),
// one per test program: the first test that asks for one starts it, in a
// folder of its own with its test certificate authority, and it serves
// every later test until the program ends (the server also ends by itself
// once the program is gone). Each test starts on a clean slate: `reset`
// forgets the requests, the answers and what the server counted of them.
//
//   HttpsTestServer& server = HttpsTestServer::shared("tax_service_server.py");
//   server.reset();
//   server.answer(json::array({...}));
//   ... the client under test, pointed at 127.0.0.1:server.port() ...
//   std::vector<nlohmann::json> requests = server.logged("requests.log");
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testsupport {

class HttpsTestServer {
public:
  // The server of `script`, started on first use; a server that did not
  // start fails the asking test (and every later one) with port 0.
  static HttpsTestServer& shared(const std::string& script) {
    static std::map<std::string, std::unique_ptr<HttpsTestServer>> servers;
    std::unique_ptr<HttpsTestServer>& server = servers[script];
    if (!server) server.reset(new HttpsTestServer(script));
    EXPECT_NE(server->port(), 0) << "the test server " << script << " did not start";
    return *server;
  }

  ~HttpsTestServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  int port() const { return port_; }
  // A file the server made in its folder (its certificate authorities).
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

  // Forgets what the tests before asked and were answered.
  void reset() const {
    for (const char* name : {"requests.log", "probes.log", "answers.json", "counts.json"}) {
      std::error_code ignored;
      std::filesystem::remove(folder_ / name, ignored);
    }
  }

  // The answers the server gives, as its script reads them.
  void answer(const nlohmann::json& answers) const { std::ofstream(folder_ / "answers.json") << answers.dump(); }

  // The lines of a log of JSON lines the server keeps, in order.
  std::vector<nlohmann::json> logged(const std::string& name) const {
    std::vector<nlohmann::json> lines;
    std::ifstream log(folder_ / name);
    for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

private:
  explicit HttpsTestServer(const std::string& script) {
    char pattern[] = "/tmp/kv-https-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    std::string path = (sourceDir() / "tests" / "support" / script).string();
    std::string where = folder_.string();
    pid_ = fork();
    if (pid_ == 0) {
      execlp("python3", "python3", path.c_str(), where.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ < 0) return;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(folder_ / "port") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream portFile(folder_ / "port");
    if (!(portFile >> port_)) port_ = 0;
  }

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Sets an entry of the installation's set-up file (section "Blenmar
// Korvane" of "\QXSetup.ini" in INIPATH), where the service clients read
// their settings.
inline void SetInstallationSetting(const std::string& entry, const std::string& value) {
  ASSERT_TRUE(PUTINI("Blenmar Korvane", entry, value, CLIP(INIPATH.view()) + "\\QXSetup.ini"));
}

}  // namespace kv::testsupport
