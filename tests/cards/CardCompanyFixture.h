// What every card fixture starts from: the demo company in a folder of its
// own, removed after the test, with today fixed at 16 March 2026, user JD
// at work, and the installation's settings in that folder. Each fixture
// adds its own card client or server and their settings on top.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {

class CardCompanyTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedIniPath = INIPATH.str();
    char pattern[] = "/tmp/kv-cards-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    clock::fixToday(*clock::parseIsoDate("2026-03-16"));
    testsupport::CopyDemoCompany(folder);
    ARREADONLY = 0;
    UserID = "JD";
    INIPATH = folder.string();
  }

  void TearDown() override {
    for (const std::string& name : standIns) ProcedureRegistry::instance().remove(name);
    INIPATH = savedIniPath;
    CloseIdleConnections();
    clock::reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Changes the company record.
  static void setCompany(const std::function<void()>& change) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
  }

  static void setting(const std::string& entry, const std::string& value) {
    testsupport::SetInstallationSetting(entry, value);
  }

  // Starts `server` afresh, with no requests and no answers: `port` is
  // where it listens, and the card clients trust its certificate authority.
  void startServer(testsupport::HttpsTestServer& server) {
    server.reset();
    port = server.port();
    ASSERT_NE(port, 0);
    setting("CardCABundle", server.file("test-ca.pem"));
  }

  using Run = testsupport::RecordedRun;

  // Runs `body` as a procedure of its own, by script, as `korvane run`
  // runs it; the procedure is gone after the test.
  Run runAs(const std::string& name, std::function<void()> body, const std::string& script) {
    ProcedureRegistry::instance().replace(name, std::move(body));
    standIns.push_back(name);
    return testsupport::RunRecorded(name, 0, script);
  }

  std::filesystem::path folder;
  std::string savedIniPath;
  int port = 0;  // the fixture's server, 0 without one

private:
  std::vector<std::string> standIns;
};

}  // namespace kv::testing
