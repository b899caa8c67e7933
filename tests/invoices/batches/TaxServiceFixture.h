// The sales-tax service of the tests: our HTTPS server on 127.0.0.1
// (tests/support/tax_service_server.py) with a test certificate authority,
// one for the test program (HttpsTestServer.h), each test starting with no
// requests and no answers, and the installation's settings pointing the
// client at it as "tax.test" (and "sandbox-tax.test") through the resolve
// list.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "platform/runtime/Globals.h"
#include "tests/support/HttpsTestServer.h"

namespace kv {

class TaxServiceTest : public BatchScriptTest {
protected:
  static constexpr const char* Account = "1100223344";
  static constexpr const char* LicenseKey = "0a1b2c3d4e5f6789";

  void SetUp() override {
    savedIniPath = INIPATH.str();
    BatchScriptTest::SetUp();
    server.reset();
    serverFolder = server.folder();
    port = server.port();
    ASSERT_NE(port, 0);
    INIPATH = folder;
    setting("TaxServiceEnabled", "1");
    setting("TaxServiceHost", "tax.test:" + std::to_string(port));
    setting("TaxServiceAccount", Account);
    setting("TaxServiceLicenseKey", LicenseKey);
    setting("TaxServiceSandboxAccount", "2200998877");
    setting("TaxServiceSandboxLicenseKey", "fedcba9876543210");
    setting("TaxServiceCABundle", server.file("test-ca.pem"));
    setting("TaxServiceResolve", "tax.test:" + std::to_string(port) + ":127.0.0.1,sandbox-tax.test:" +
                                     std::to_string(port) + ":127.0.0.1");
  }
  void TearDown() override {
    INIPATH = savedIniPath;
    BatchScriptTest::TearDown();
  }

  static void setting(const std::string& entry, const std::string& value) {
    testsupport::SetInstallationSetting(entry, value);
  }

  // The canned answers: each {"method", "path", "status", "reason", "body"}.
  void answers(const nlohmann::json& list) { server.answer(list); }
  static nlohmann::json answer(const char* method, const std::string& path, int status, const char* reason,
                               const std::string& body) {
    return {{"method", method}, {"path", path}, {"status", status}, {"reason", reason}, {"body", body}};
  }

  // The requests the server received, in order.
  std::vector<nlohmann::json> requests() const { return server.logged("requests.log"); }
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

  testsupport::HttpsTestServer& server = testsupport::HttpsTestServer::shared("tax_service_server.py");
  std::filesystem::path serverFolder;
  int port = 0;
  std::string savedIniPath;
};

}  // namespace kv
