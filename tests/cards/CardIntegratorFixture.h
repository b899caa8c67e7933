// The card device server of the integrator: our HTTPS server on 127.0.0.1
// (tests/support/card_integrator_server.py), one for the test program,
// each test starting with no requests and no answers; the installation's
// settings name it "devices.test" on its port. The demo company runs in a
// folder of its own with no card payments (CardClientFixture.h) and card
// processor 2.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cards/CardClientFixture.h"
#include "tests/support/HttpsTestServer.h"

namespace kv::testing {

class CardIntegratorTest : public CardClientTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardClientTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(startServer(server));
    const std::string p = std::to_string(port);
    setting("CardIntegratorHost", "devices.test");
    setting("CardIntegratorPort", p);
    setting("CardServerResolve", "devices.test:" + p + ":127.0.0.1");
    setCompany([] { SYS.CREDITCARDSYSTEM = 2; });
  }

  // The server's answers: each method's list.
  void answers(const nlohmann::json& byMethod) { server.answer(byMethod); }

  std::vector<nlohmann::json> requests() const { return server.logged("requests.log"); }

  // An approval with its results fields.
  static nlohmann::json approval(const std::string& uniqueID, const std::string& masked = "1111") {
    return {{"Result", "-1"},
            {"ApprovalNumberResult", "APP-" + uniqueID},
            {"UniqueTransId", uniqueID},
            {"CVVResponseCode", "M"},
            {"MaskedAccount", masked}};
  }

  testsupport::HttpsTestServer& server = testsupport::HttpsTestServer::shared("card_integrator_server.py");
};

}  // namespace kv::testing
