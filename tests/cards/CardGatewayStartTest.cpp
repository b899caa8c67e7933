// The JSON virtual terminal and the OAuth 2 service against our test
// gateway: the start request with its bearer token, and the token request
// with the client's credentials, which reach no trace.
#include <gtest/gtest.h>

#include "cards/ExpressCardTransaction.h"
#include "platform/kits/OAuthClient.h"
#include "tests/cards/CardGatewayFixture.h"

namespace kv::testing {
namespace {

constexpr const char* ApiToken = "eyJhbGciOiJIUzI1NiJ9.API-TOKEN-OF-THE-COMPANY";
constexpr const char* StartPath = "/virtualterminal/v1/orgs/2068195460/transactions/start";

class CardGatewayStartTest : public CardGatewayTest {
protected:
  void SetUp() override {
    CardGatewayTest::SetUp();
    std::string p = std::to_string(port);
    setting("VirtualTerminalAddress", "https://json.test:" + p + "/virtualterminal/v1");
    setting("VirtualTerminalOrganisationID", "2068195460");
    setting("VirtualTerminalToken", SealCardMerchantKey(ApiToken).value());
    setting("OAuthTokenHost", "oauth.test:" + p);
  }

  Run start(const std::string& amount, const std::string& script) {
    ExpressCardCall call;
    call.Amount = Decimal::parse(amount).value();
    call.SourceFile = "CSHeadB";
    call.HeaderID = 3;
    return run("StartSale", [call] {
      REPORTFILTER = "";
      ProcessCardTransaction6(call);
    }, script);
  }
};

// Each opening posts one start request with the bearer token, the sale's
// amount with its places and a new 16-character external ID.
TEST_F(CardGatewayStartTest, TheVirtualTerminalStartsAModalCreditSale) {
  answers({{std::string("POST ") + StartPath, {"{\"transactionToken\":\"T-1\"}"}}});
  for (int opening = 0; opening < 2; ++opening) {
    Run r = start("12.5", "expect message \"T-1\"\nanswer 1\nclose\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_EQ(result, "");
    EXPECT_EQ(r.trace().find(ApiToken), std::string::npos);
  }
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 2u);
  for (const nlohmann::json& r : sent) {
    EXPECT_EQ(r["host"], "json.test");
    EXPECT_EQ(r["path"], StartPath);
    EXPECT_EQ(r["headers"]["Authorization"], std::string("Bearer ") + ApiToken);
    EXPECT_NE(r["body"].get<std::string>().find("\"BASEAMOUNT\":12.50"), std::string::npos) << r["body"];
    EXPECT_EQ(r["json"]["TRANSACTIONTYPE"], "CreditSale");
    EXPECT_EQ(r["json"]["METHOD"], "modal");
    EXPECT_EQ(r["json"]["FIELDS"]["EXTERNALTRANID"].get<std::string>().size(), 16u);
  }
  EXPECT_NE(sent[0]["json"]["FIELDS"]["EXTERNALTRANID"], sent[1]["json"]["FIELDS"]["EXTERNALTRANID"]);
}

// One token request by the client-credentials grant; the secret goes only
// in the Basic authorisation, and neither it nor the token shows.
TEST_F(CardGatewayStartTest, TheOAuthServiceSignsInWithTheClientCredentials) {
  answers({{"POST /secservices/oauth2/v2/token",
            {{{"type", "application/json"}, {"body", "{\"access_token\":\"BEARER-SECRET-99\",\"token_type\":\"Bearer\"}"}}}}});
  ExpressCardCall call;
  call.Amount = Decimal::parse("40").value();
  call.CustomerID = 1;
  call.SourceFile = "ARRcptB";
  call.HeaderID = 42;
  Run r = run("SignIn", [call] { ProcessCardTransaction7(call); },
              "expect field ?PageNote \"Deluxe Payments accepted this company's credentials.\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(result, "");
  ASSERT_EQ(requestNames(), std::vector<std::string>{"POST /secservices/oauth2/v2/token"});
  const nlohmann::json sent = requests()[0];
  EXPECT_EQ(sent["host"], "oauth.test");
  EXPECT_EQ(sent["form"]["grant_type"], "client_credentials");
  EXPECT_EQ(sent["form"]["scope"], "mulesoft_scope");
  EXPECT_EQ(sent["headers"]["Authorization"], BasicAuthorization("3928907", AccountToken));
  EXPECT_EQ(sent["body"].get<std::string>().find(AccountToken), std::string::npos);
  EXPECT_EQ(r.trace().find(AccountToken), std::string::npos);
  EXPECT_EQ(r.trace().find("BEARER-SECRET-99"), std::string::npos);
}

TEST(OAuthClientTest, BasicAuthorizationEncodesTheFormEncodedPair) {
  EXPECT_EQ(BasicAuthorization("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuJTIwc2VzYW1l");
  EXPECT_EQ(BasicAuthorization("id", ""), "Basic aWQ6");
}

}  // namespace
}  // namespace kv::testing
