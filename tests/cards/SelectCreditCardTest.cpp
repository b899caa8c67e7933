// The saved-card selector: a customer's stored cards only, in their order;
// the chosen card's token handed back whole, blank for a different card,
// "Cancel" kept by Cancel and the close box; and the card client charging
// the card chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cards/CardClient.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/kits/CardTokens.h"
#include "platform/runtime/CardGlobals.h"
#include "tests/cards/CardClientFixture.h"

namespace kv::testing {
namespace {

// A token longer than the 30 characters the selector once handed back.
const std::string LongToken = "TOKEN-0123456789-ABCDEFGHIJKLMNOPQRSTUVWX";

class SelectCreditCardTest : public CardClientTest {
protected:
  void SetUp() override {
    CardClientTest::SetUp();
    OPEN(ARCCARD);
    EMPTY(ARCCARD);
    CLOSE(ARCCARD);
  }

  static void addCard(ULONG id, ULONG customer, const char* masked, const char* type, const char* expires,
                      const std::string& token) {
    CLEAR(ARCCARD);
    ARCC.RECORDID = id;
    ARCC.CUSTOMERID = customer;
    ARCC.MaskedAccount = masked;
    ARCC.CARDTYPE = type;
    ARCC.EXPIRYDATE = expires;
    ASSERT_TRUE(StoreCardToken(ARCC, token));
    add(ARCCARD);
  }

  // Runs the selector for `customer`, SavedCardToken preset to "Cancel" as
  // the card client presets it; what it left there.
  std::string select(ULONG customer, const std::string& script) {
    std::string token;
    auto r = runAs(
        "SelectUnderTest",
        [&] {
          SavedCardToken = "Cancel";
          SavedCardCustomerID = customer;
          CallProcedure("SelectCreditCard");
          token = CLIP(SavedCardToken.view());
        },
        script);
    EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    return token;
  }
};

// The customer's own cards, with the customer named; the second chosen
// hands back its whole token.
TEST_F(SelectCreditCardTest, TheChosenCardsTokenComesBackWhole) {
  addCard(1, 4, "XXXXXXXXXXXX1111", "VISA", "12/28", "TOKEN-ONE");
  addCard(2, 7, "XXXXXXXXXXXX2222", "M/C", "01/29", "TOKEN-OTHER");
  addCard(3, 4, "XXXXXXXXXXXX3333", "AMEX", "03/30", LongToken);
  EXPECT_EQ(select(4, R"(window "Select a Saved Credit Card"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "XXXXXXXXXXXX1111"
expect row ?BROWSE:1 2 "XXXXXXXXXXXX3333"
expect field ?ARC:CustomerID "4"
select ?BROWSE:1 2
press ?Select
expect closed 1
)"),
            LongToken);
}

// "Different Card" blanks the token, Cancel and the close box leave
// "Cancel"; a customer without cards shows an empty list.
TEST_F(SelectCreditCardTest, DifferentCardCancelAndTheCloseBox) {
  addCard(1, 4, "XXXXXXXXXXXX1111", "VISA", "12/28", "TOKEN-ONE");
  EXPECT_EQ(select(9, R"(window "Select a Saved Credit Card"
expect rows ?BROWSE:1 0
press ?DifferentCard
)"),
            "");
  EXPECT_EQ(select(4, R"(window "Select a Saved Credit Card"
press ?Cancel
expect closed 2
)"),
            "Cancel");
  EXPECT_EQ(select(4, R"(window "Select a Saved Credit Card"
close
)"),
            "Cancel");
}

// The card client offers the customer's stored cards and charges the one
// chosen; a different card goes to the device with no token.
TEST_F(SelectCreditCardTest, TheCardClientChargesTheCardChosen) {
  addCard(1, 4, "XXXXXXXXXXXX1111", "VISA", "12/28", LongToken);
  auto charge = [&](const std::string& script) {
    CardClientCall call;
    call.Amount = *Decimal::parse("50.00");
    call.Reference = "INV-4410";
    call.SourceFile = "ARInvB";
    call.HeaderID = 77;
    call.CustomerID = 4;
    auto r = runAs("ChargeUnderTest", [call] { RunCardClient(call); }, script);
    EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  };
  charge("window \"Select a Saved Credit Card\"\npress ?Select\n");
  charge("window \"Select a Saved Credit Card\"\npress ?DifferentCard\n"
         "expect message \"Do you want to save this card for future use?\"\nanswer 2\n");
  const auto sent = runs();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(std::count(sent[0].begin(), sent[0].end(), "-bs:" + LongToken), 1);
  EXPECT_TRUE(std::none_of(sent[1].begin(), sent[1].end(), [](const std::string& a) { return a.rfind("-bs:", 0) == 0; }));
}

}  // namespace
}  // namespace kv::testing
