// The outside card gateways of the tests: our HTTPS server on 127.0.0.1
// (tests/support/card_gateway_server.py), one for the test program, each
// test starting with no requests and no answers; the installation's
// settings point every gateway host at it. The demo company in a folder of
// its own is set to card processor 5 with a sealed account token, and a
// procedure runs by script as `korvane run` runs it, the hosted page walked
// by our walker as in every scripted run.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/CardDeviceClient.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {

class CardGatewayTest : public ::testing::Test {
protected:
  static constexpr const char* AccountToken = "ACCOUNT-TOKEN-0F-THE-COMPANY";

  void SetUp() override {
    savedIniPath = INIPATH.str();
    char pattern[] = "/tmp/kv-gateway-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    clock::fixToday(*clock::parseIsoDate("2026-03-16"));
    testsupport::CopyDemoCompany(folder);
    ARREADONLY = 0;
    UserID = "JD";
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    server.reset();
    port = server.port();
    ASSERT_NE(port, 0);
    INIPATH = folder.string();
    std::string p = std::to_string(port), resolve;
    for (const char* host : {"transaction", "transaction-cert", "services", "services-cert", "reporting", "page",
                             "page-cert", "portal", "json", "oauth", "gateway"}) {
      resolve += std::string(resolve.empty() ? "" : ",") + host + ".test:" + p + ":127.0.0.1";
    }
    setting("CardCABundle", server.file("test-ca.pem"));
    setting("CardServerResolve", resolve);
    setting("ExpressTransactionHost", "transaction.test:" + p);
    setting("ExpressTransactionTestHost", "transaction-cert.test:" + p);
    setting("ExpressServicesHost", "services.test:" + p);
    setting("ExpressServicesTestHost", "services-cert.test:" + p);
    setting("ExpressReportingHost", "reporting.test:" + p);
    setting("ExpressPageHost", "page.test:" + p);
    setting("ExpressPageTestHost", "page-cert.test:" + p);
    setting("ExpressTransactionNamespace", "https://transaction.example/");
    setting("ExpressServicesNamespace", "https://services.example/");
    setting("ExpressReportingNamespace", "https://reporting.example/");
    setCompany([] {
      SYS.CREDITCARDSYSTEM = 5;
      SYS.CardAccountID = "1000123";
      SYS.MERCHANTNO = "3928907";
      SYS.CardMerchantKey = SealCardMerchantKey(AccountToken).value();
    });
  }

  void TearDown() override {
    for (const std::string& name : standIns) ProcedureRegistry::instance().remove(name);
    INIPATH = savedIniPath;
    SetDocumentOpenerDefault(DocumentOpenerKind::System);
    CloseIdleConnections();
    clock::reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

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

  static void setting(const std::string& entry, const std::string& value) {
    testsupport::SetInstallationSetting(entry, value);
  }

  // The gateway's answers: each request's list, by its name.
  void answers(const nlohmann::json& byName) { server.answer(byName); }

  std::vector<nlohmann::json> requests() const { return server.logged("requests.log"); }

  // The names of the requests, in order ("TransactionSetup", "HostedPage" ...).
  std::vector<std::string> requestNames() const {
    std::vector<std::string> names;
    for (const nlohmann::json& r : requests()) names.push_back(r.value("root", r.value("method", "") + " " + r.value("path", "")));
    return names;
  }

public:
  // A gateway reply: the fields given under their groups.
  static std::string reply(const std::string& code, const std::string& inner = "", const std::string& message = "") {
    return "<Reply xmlns=\"https://transaction.example/\"><Response><ExpressResponseCode>" + code +
           "</ExpressResponseCode><ExpressResponseMessage>" + message + "</ExpressResponseMessage>" + inner +
           "</Response></Reply>";
  }

protected:
  using Run = testsupport::RecordedRun;

  // Runs `body` as a procedure of its own, by script; what it leaves in
  // REPORTFILTER is kept in `result`.
  Run run(const std::string& name, std::function<void()> body, const std::string& script) {
    ProcedureRegistry::instance().replace(name, [this, body] {
      body();
      result = CLIP(REPORTFILTER.view());
    });
    standIns.push_back(name);
    return testsupport::RunRecorded(name, 0, script);
  }

  testsupport::HttpsTestServer& server = testsupport::HttpsTestServer::shared("card_gateway_server.py");
  std::filesystem::path folder;
  int port = 0;
  std::string savedIniPath;
  std::string result;
  std::vector<std::string> standIns;
};

}  // namespace kv::testing
