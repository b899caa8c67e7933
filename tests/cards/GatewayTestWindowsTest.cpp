// The developer's gateway test windows: refused without the developer
// setting; PostToUrl's reply shown whole or clipped with its note; the test
// payment posted to the portal as a form, with its four messages.
#include <gtest/gtest.h>

#include "platform/kits/ExpressGateway.h"
#include "tests/cards/CardGatewayFixture.h"

namespace kv::testing {
namespace {

// Each test inherits the gateway fixture's server, host settings and company, and adds the
// developer setting that opens these windows.
class GatewayTestWindowsTest : public CardGatewayTest {
protected:
  void SetUp() override {
    CardGatewayTest::SetUp();
    setting("DeveloperWindows", "1");
  }
};

TEST_F(GatewayTestWindowsTest, TheWindowsNeedTheDeveloperSetting) {
  // This replaces the "1" from SetUp. A refused window still ends with status 0, so the test tells
  // refusal by the single message, no window and no request.
  setting("DeveloperWindows", "0");
  for (const char* procedure : {"PostToUrl", "ProcessCardTransaction3"}) {
    Run r = testsupport::RunRecorded(procedure, 0, "answer 1\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_EQ(r.messages().size(), 1u);
    EXPECT_TRUE(r.windows().empty());
  }
  EXPECT_TRUE(requests().empty());
}

// A reply of 6000 characters: the status tells its size, the field its
// note and first part, 5000 characters in all.
TEST_F(GatewayTestWindowsTest, PostToUrlClipsALongReply) {
  std::string page = "<Response><ExpressResponseCode>0</ExpressResponseCode><PaymentAccount><PaymentAccountID>PA-5"
                     "</PaymentAccountID></PaymentAccount></Response>";
  // Spaces after the root element leave the XML well formed, so the empty values in the message
  // come from the clipping and not from the padding. The markup must stay under 6000 characters,
  // or the unsigned subtraction wraps.
  page += std::string(6000 - page.size(), ' ');
  answers({{"PaymentAccountCreate", {page}}});
  setting("ExpressTestCardNumber", "4111111111111111");
  // The status counts the whole download, 6000, although the field holds only 5000 characters.
  Run r = testsupport::RunRecorded("PostToUrl", 0,
                                   "press ?CreateAccount\nanswer 1\nexpect field ?StatusText \"Downloaded 6000 bytes\"\n"
                                   "close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace().substr(0, 3000);
  ASSERT_EQ(requestNames(), std::vector<std::string>{"PaymentAccountCreate"});
  const nlohmann::json sent = requests()[0];
  // The request goes to the host of ExpressServicesTestHost, and its account is not the company's
  // CardAccountID of 1000123. The card number comes from the setting made above.
  EXPECT_EQ(sent["host"], "services-cert.test");
  EXPECT_EQ(sent["values"]["AccountID"], "2736859");
  EXPECT_EQ(sent["values"]["CardNumber"], "4111111111111111");
  EXPECT_EQ(sent["values"]["PaymentAccountReferenceNumber"], "1234");
  // The clipped reply is no longer whole XML: the message shows empty values.
  EXPECT_EQ(r.messages(), std::vector<std::string>{
                              ": ExpressResponseCode=|PaymentAccountID=|PaymentAccountReferenceNumber=|PaymentBrand="});
}

TEST(ShownReplyTextTest, ALongReplyIsClippedBehindItsNote) {
  std::string page(6000, 'x');
  std::string shown = ShownReplyText(page);
  std::string note = "<Page size is 6000 bytes. Display clipped because it was over 5000 bytes.>\r\n"
                     "<You can use the Save button to save to file to see it all.>\r\n\r\n";
  // The note counts towards the limit: its 140 characters, line ends included, leave room for 4860
  // of the page's 6000.
  EXPECT_EQ(shown.size(), 5000u);
  EXPECT_EQ(shown, note + std::string(5000 - note.size(), 'x'));
  // Exactly 5000 characters is still shown whole, without a note; clipping starts above that.
  EXPECT_EQ(ShownReplyText(std::string(5000, 'y')), std::string(5000, 'y'));
  EXPECT_EQ(ShownReplyText(""), "");
}

TEST_F(GatewayTestWindowsTest, TheTestPaymentGoesToThePortalAsAForm) {
  setting("PaymentPortalAddress", "https://portal.test:" + std::to_string(port) + "/pay");
  answers({{"POST /pay", {"<Reply>auth ok</Reply>"}}});
  // The two globals supply the invoice and amount, and each of the four messages takes one answer.
  Run r = testsupport::RunRecorded("ProcessCardTransaction3", 0,
                                   "global CardInvoiceNo \"INV-7\"\nglobal DECIMALVARIABLE \"25.5\"\n"
                                   "answer 1\nanswer 1\nanswer 1\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(r.messages(), (std::vector<std::string>{": Finished . . . DoCCPayment", ": Finished . . . get_auth_response",
                                                    ": XMLResponse=<Reply>auth ok</Reply>", ": Done . . . "}));
  ASSERT_EQ(requests().size(), 1u);
  const nlohmann::json form = requests()[0]["form"];
  EXPECT_EQ(form["transcenter_id"], "9353");
  EXPECT_EQ(form["operation_type"], "auth");
  // The amount 25.5 is sent with two decimal places.
  EXPECT_EQ(form["total"], "25.50");
  EXPECT_EQ(form["order_id"].get<std::string>().substr(0, 6), "INV-7-");
  // "INV-7-" takes six characters, so a four-character suffix follows; its content is left
  // unchecked.
  EXPECT_EQ(form["order_id"].get<std::string>().size(), 10u);
}

}  // namespace
}  // namespace kv::testing
