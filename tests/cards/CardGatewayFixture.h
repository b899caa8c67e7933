// The outside card gateways of the tests: our HTTPS server on 127.0.0.1
// (tests/support/card_gateway_server.py), one for the test program, each
// test starting with no requests and no answers; the installation's
// settings point every gateway host at it. The demo company in a folder of
// its own is set to card processor 5 with a sealed account token, and a
// procedure runs by script as `korvane run` runs it, the hosted page walked
// by our walker as in every scripted run.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/kits/CardDeviceClient.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/cards/CardCompanyFixture.h"
#include "tests/support/HttpsTestServer.h"

namespace kv::testing {

class CardGatewayTest : public CardCompanyTest {
protected:
  static constexpr const char* AccountToken = "ACCOUNT-TOKEN-0F-THE-COMPANY";

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardCompanyTest::SetUp());
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    ASSERT_NO_FATAL_FAILURE(startServer(server));
    std::string p = std::to_string(port), resolve;
    for (const char* host : {"transaction", "transaction-cert", "services", "services-cert", "reporting", "page",
                             "page-cert", "portal", "json", "oauth", "gateway"}) {
      resolve += std::string(resolve.empty() ? "" : ",") + host + ".test:" + p + ":127.0.0.1";
    }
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
    SetDocumentOpenerDefault(DocumentOpenerKind::System);
    CardCompanyTest::TearDown();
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
  // Runs `body` as a procedure of its own, by script; what it leaves in
  // REPORTFILTER is kept in `result`.
  Run run(const std::string& name, std::function<void()> body, const std::string& script) {
    return runAs(
        name,
        [this, body] {
          body();
          result = CLIP(REPORTFILTER.view());
        },
        script);
  }

  testsupport::HttpsTestServer& server = testsupport::HttpsTestServer::shared("card_gateway_server.py");
  std::string result;
};

}  // namespace kv::testing
