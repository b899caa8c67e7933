// The card processor of the tests: our HTTPS server on 127.0.0.1
// (tests/support/card_device_server.py) with a test certificate authority,
// one for the test program (HttpsTestServer.h), each test starting with no
// requests and no replies; the installation's settings point the device
// client at it as "cards.test" and "gift.test", with a first host of the
// pair that does not answer. The demo company in a folder of its own is
// set to card processor 1 with a sealed processor key, and procedures run
// on it by script as `korvane run` runs them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/kits/CardDeviceClient.h"
#include "tests/cards/CardCompanyFixture.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {

class CardDeviceTest : public CardCompanyTest {
protected:
  static constexpr const char* MerchantKey = "OPERATOR42-KEY-OF-THE-PROCESSOR";

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardCompanyTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(startServer(server));
    serverFolder = server.folder();
    std::string p = std::to_string(port), closed = std::to_string(closedPort());
    setting("CardServerHosts", "down.test:" + closed + ";cards.test:" + p);
    setting("CardGiftServerHosts", "gift.test:" + p);
    setting("CardServerResolve",
            "cards.test:" + p + ":127.0.0.1,gift.test:" + p + ":127.0.0.1,down.test:" + closed + ":127.0.0.1");
    setCompany([] {
      SYS.CREDITCARDSYSTEM = 1;
      SYS.MERCHANTNO = "4455667788";
      SYS.CardMerchantKey = SealCardMerchantKey(MerchantKey).value();
    });
  }

  // The processor's replies: each TranCode's list, the n-th request of a
  // TranCode answered by the n-th reply.
  void replies(const nlohmann::json& byCode) { server.answer(byCode); }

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
  std::vector<nlohmann::json> requests() const { return server.logged("requests.log"); }

  // The tags of a request's elements, in document order.
  static std::vector<std::string> tags(const nlohmann::json& request) {
    std::vector<std::string> list;
    for (const auto& element : request["elements"]) list.push_back(element[0].get<std::string>());
    return list;
  }

  static Run run(const std::string& procedure, int request, const std::string& script) {
    return testsupport::RunRecorded(procedure, request, script);
  }

  testsupport::HttpsTestServer& server = testsupport::HttpsTestServer::shared("card_device_server.py");
  std::filesystem::path serverFolder;

private:
  // A port of 127.0.0.1 nobody listens on: the first host of the pair.
  static int closedPort() { return 9; }
};

}  // namespace kv::testing
