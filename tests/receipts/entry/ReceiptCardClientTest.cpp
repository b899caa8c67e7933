// The invoice receipt form with the card client of processor 2 (our
// stand-in client): the sale charges the amount with its card fee and
// links the authorisation to the receipt, which reads "Card" with the
// button "&Void"; the void hands the client the authorisation to void, and
// the receipt is free again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cards/CardClientFixture.h"

namespace kv::testing {
namespace {

class ReceiptCardClientTest : public CardClientTest {
protected:
  void SetUp() override {
    CardClientTest::SetUp();
    setCompany([] { SYS.CREDITCARDSYSTEM = 2; });
    standIn("PrintCreditCardReceipt", [this] { ++printed; });
  }

  int printed = 0;
};

TEST_F(ReceiptCardClientTest, TheCardClientChargesAndVoidsAReceipt) {
  plan(255, approved("103.00"));
  auto r = testsupport::RunRecorded(
      "UpdateARRecpt", 1,
      "fetch ARBATCHR KEYBATCHID \"43\"\n"
      "type ?ENTEREDCUSTOMER \"37\"\n"
      "type ?ARRB:AMOUNT \"100.00\"\n"
      "type ?ARRB:CREDITCARDFEE \"3.00\"\n"
      "press ?CARDBUTTON\n"
      "expect message \"Do you want to save this card for future use?\"\nanswer 2\n"
      "expect field ?ARRB:CHECKNUMBER \"Card\"\n"
      "expect field ?CARDBUTTON \"&Void\"\n"
      "press ?CARDBUTTON\n"
      "expect message \"Are you sure you want to void\"\nanswer 1\n"
      "expect message \"The card transaction was successfully voided.\"\nanswer 1\n"
      "expect field ?CARDBUTTON \"Ca&rd\"\n"
      "expect field ?ARRB:CHECKNUMBER \"\"\n"
      "press ?CANCEL\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  const std::vector<std::vector<std::string>> sent = runs();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(std::count(sent[0].begin(), sent[0].end(), "-be:103.00"), 1) << "the amount with its card fee";
  EXPECT_EQ(std::count(sent[1].begin(), sent[1].end(), "-ab:GenericVoid"), 1);
  EXPECT_EQ(std::count(sent[1].begin(), sent[1].end(), "-bs:U-ONE-77"), 1) << "the sale's own transaction is voided";
  EXPECT_EQ(printed, 1);
  EXPECT_TRUE(authorisations().empty()) << "the client removed what it voided";
}

}  // namespace
}  // namespace kv::testing
