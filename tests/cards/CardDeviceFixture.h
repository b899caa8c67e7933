// The card processor of the tests: our HTTPS server on 127.0.0.1
// (tests/support/card_device_server.py) with a test certificate authority,
// started for each test and stopped after it; the installation's settings
// point the device client at it as "cards.test" and "gift.test", with a
// first host of the pair that does not answer. The demo company in a folder
// of its own is set to card processor 1 with a sealed processor key, and
// procedures run on it by script as `korvane run` runs them.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/CardDeviceClient.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {

class CardDeviceTest : public ::testing::Test {
protected:
  static constexpr const char* MerchantKey = "OPERATOR42-KEY-OF-THE-PROCESSOR";

  void SetUp() override {
    char pattern[] = "/tmp/kv-cards-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    clock::fixToday(*clock::parseIsoDate("2026-03-16"));
    testsupport::CopyDemoCompany(folder);
    ARREADONLY = 0;
    UserID = "JD";
    serverFolder = folder / "processor";
    std::filesystem::create_directories(serverFolder);
    startServer();
    savedIniPath = INIPATH.str();
    INIPATH = folder.string();
    setting("CardServerHosts", "down.test:" + std::to_string(closedPort()) + ";cards.test:" + std::to_string(port));
    setting("CardGiftServerHosts", "gift.test:" + std::to_string(port));
    setting("CardCABundle", (serverFolder / "test-ca.pem").string());
    std::string p = std::to_string(port);
    setting("CardServerResolve", "cards.test:" + p + ":127.0.0.1,gift.test:" + p + ":127.0.0.1,down.test:" +
                                     std::to_string(closedPort()) + ":127.0.0.1");
    setCompany([] {
      SYS.CREDITCARDSYSTEM = 1;
      SYS.MERCHANTNO = "4455667788";
      SYS.CardMerchantKey = SealCardMerchantKey(MerchantKey).value();
    });
  }

  void TearDown() override {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
    INIPATH = savedIniPath;
    CloseIdleConnections();
    clock::reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Changes the company record.
  template <typename Change>
  static void setCompany(Change change) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
  }

  void setting(const std::string& entry, const std::string& value) {
    ASSERT_TRUE(PUTINI("Blenmar Korvane", entry, value, CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }

  // The processor's replies: each TranCode's list, the n-th request of a
  // TranCode answered by the n-th reply.
  void replies(const nlohmann::json& byCode) { std::ofstream(serverFolder / "answers.json") << byCode.dump(); }

public:
  // A reply document with the elements given.
  static std::string reply(const std::vector<std::pair<std::string, std::string>>& elements) {
    std::string text = "<?xml version=\"1.0\"?><RStream><CmdResponse>";
    for (const auto& [name, value] : elements) {
      if (name == "CmdStatus" || name == "TextResponse" || name == "DSIXReturnCode") text += "<" + name + ">" + value + "</" + name + ">";
    }
    text += "</CmdResponse><TranResponse>";
    for (const auto& [name, value] : elements) {
      if (name != "CmdStatus" && name != "TextResponse" && name != "DSIXReturnCode") text += "<" + name + ">" + value + "</" + name + ">";
    }
    return text + "</TranResponse></RStream>";
  }

protected:

  // The request documents the processor received, in order.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> list;
    std::ifstream log(serverFolder / "requests.log");
    for (std::string line; std::getline(log, line);) list.push_back(nlohmann::json::parse(line));
    return list;
  }

  // The tags of a request's elements, in document order.
  static std::vector<std::string> tags(const nlohmann::json& request) {
    std::vector<std::string> list;
    for (const auto& element : request["elements"]) list.push_back(element[0].get<std::string>());
    return list;
  }

  struct Run {
    ProcedureRunResult result;
    std::vector<TraceRecord> shown;
    // The messages shown, "caption: text" each.
    std::vector<std::string> messages() const {
      std::vector<std::string> list;
      for (const TraceRecord& r : shown) {
        if (r.kind == "message") list.push_back(textOf(r, "caption") + ": " + textOf(r, "text"));
      }
      return list;
    }
    // The titles of the windows shown, in order.
    std::vector<std::string> windows() const {
      std::vector<std::string> list;
      for (const TraceRecord& r : shown) {
        if (r.kind == "window") list.push_back(textOf(r, "title"));
      }
      return list;
    }
    static std::string textOf(const TraceRecord& r, const char* name) {
      const TraceValue* value = r.find(name);
      return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "";
    }
    std::string trace() const {
      std::string text;
      for (const TraceRecord& r : shown) text += r.toJson() + "\n";
      return text;
    }
  };

  Run run(const std::string& procedure, int request, const std::string& script) {
    struct Keeper : UiObserver {
      void shown(const TraceRecord& record) override { records.push_back(record); }
      std::vector<TraceRecord> records;
    };
    const ProcedureInfo* info = ProcedureRegistry::instance().find(procedure);
    EXPECT_NE(info, nullptr) << procedure;
    Script parsed = ParseScript(script);
    ScriptedDriver driver(parsed, ReadNamedValue);
    UiSession session(driver);
    Keeper keeper;
    session.addObserver(keeper);
    Run r;
    r.result = RunProcedureOnThread(*info, request, session, &parsed, &driver);
    r.shown = keeper.records;
    return r;
  }

  std::filesystem::path folder, serverFolder;
  int port = 0;
  pid_t server = -1;
  std::string savedIniPath;

private:
  // A port of 127.0.0.1 nobody listens on: the first host of the pair.
  static int closedPort() { return 9; }

  void startServer() {
    std::string script = (testsupport::sourceDir() / "tests" / "support" / "card_device_server.py").string();
    std::string where = serverFolder.string();
    server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
      execlp("python3", "python3", script.c_str(), where.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(serverFolder / "port") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream portFile(serverFolder / "port");
    ASSERT_TRUE(portFile >> port) << "the test card processor did not start";
  }
};

}  // namespace kv::testing
