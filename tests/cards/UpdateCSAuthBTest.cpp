// The card form against our test processor: a swipe split into the card
// fields, the transaction sent and its authorisation stored without the card
// number, the amount limits and the keypad, cancel, and the voice
// authorisation.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/CardGlobals.h"
#include "tests/cards/CardDeviceFixture.h"

namespace kv::testing {
namespace {

constexpr const char* SwipedCard = "%B4111111111111111^DOE/JOHN^2712101?;4111111111111111=2712101?";

// An invoice form's card button: the form is opened for invoice 7 with its
// amount fixed.
void cardButtonOfInvoice7() {
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = 7;
  TEST = 99999;
  CallProcedure("UpdateCSAuthB");
}
const ProcedureRegistration invoiceCardButton{"TestInvoiceCardButton", ProcedureKind::Internal, &cardButtonOfInvoice7};

std::string approved(const char* refNo) {
  return CardDeviceTest::reply({{"CmdStatus", "Approved"}, {"RefNo", refNo}, {"AuthCode", "A55"}});
}

std::string asked(const char* amount, const char* limit) {
  return std::string("global REPORTFILTER \"Credit Card\"\nglobal CardTranCode \"Sale\"\nglobal DECIMALVARIABLE \"") +
         amount + "\"\nglobal CardPaymentLimit \"" + limit + "\"\nglobal CardInvoiceNo \"7\"\n";
}

class UpdateCSAuthBTest : public CardDeviceTest {
protected:
  struct Row {
    std::string tranType, tranCode, cardType, cardNo, amount, refNo, entry, expiration;
    ULONG invoice = 0;
  };
  static std::vector<Row> authorisations() {
    std::vector<Row> rows;
    OPEN(CSAUTHB);
    if (ERRORCODE() != 0) return rows;
    SET(CSAUTHB);
    for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
      rows.push_back({CLIP(CSAB.TRANTYPE.view()), CLIP(CSAB.TRANCODE.view()), CLIP(CSAB.CARDTYPE.view()),
                      CLIP(CSAB.CARDNO.view()), Decimal(CSAB.AMOUNT).toString(), CLIP(CSAB.REFNO.view()),
                      CLIP(CSAB.ACCOUNTENTRYMETHOD.view()), CLIP(CSAB.EXPIRATION.view()), CSAB.INVOICEID});
    }
    CLOSE(CSAUTHB);
    return rows;
  }
  std::vector<Row> invoiceAuthorisations() {
    std::vector<Row> rows;
    for (const Row& row : authorisations()) {
      if (row.invoice == 7) rows.push_back(row);
    }
    return rows;
  }
  // Whether any of the company's database files holds the text.
  bool storedAnywhere(const std::string& text) const {
    for (const char* name : {"korvane.db", "korvane.db-wal", "korvane.db-journal"}) {
      std::ifstream file(folder / name, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      if (bytes.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// A swiped card is split into the card fields, sent as its track and
// stored as its brand and last four digits, with the invoice's link.
TEST_F(UpdateCSAuthBTest, ASwipedCardIsChargedAndStoredWithoutItsNumber) {
  replies({{"Sale", {approved("R1")}}});
  Run r = run("TestInvoiceCardButton", 1, asked("10.00", "10.00") + std::string(R"(window "Adding a Payment"
type ?MOD:CardNumber ")") + SwipedCard + R"("
expect field ?MOD:CardNumber "4111111111111111"
expect field ?MOD:LastName "DOE"
expect field ?MOD:FirstName "JOHN"
expect field ?MOD:ExpirationMonth "12"
expect field ?MOD:ExpirationYear "27"
expect hidden ?SwipePrompt
press ?OK
window "Credit Card Approval"
press ?OK
expect closed 1
expect value REPORTFILTER "Credit Card"
expect value MOD:CardNumber ""
expect value CardSwipeData ""
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["values"]["Track2"], "4111111111111111=2712101");
  EXPECT_EQ(sent[0]["values"]["Purchase"], "10.00");
  EXPECT_FALSE(sent[0]["values"].contains("AcctNo"));
  std::vector<Row> rows = invoiceAuthorisations();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].tranType, "Credit");
  EXPECT_EQ(rows[0].tranCode, "Sale");
  EXPECT_EQ(rows[0].cardType, "VISA");
  EXPECT_EQ(rows[0].cardNo, "****1111");
  EXPECT_EQ(rows[0].amount, "10.00");
  EXPECT_EQ(rows[0].refNo, "R1");
  EXPECT_EQ(rows[0].entry, "Swiped");
  EXPECT_EQ(rows[0].expiration, "");
  CloseIdleConnections();
  EXPECT_FALSE(storedAnywhere("4111111111111111"));
}

// A negative amount due is a refund: sent as a return of the amount.
TEST_F(UpdateCSAuthBTest, ANegativeAmountIsSentAsAReturn) {
  replies({{"Return", {approved("R3")}}});
  Run r = run("TestInvoiceCardButton", 1, asked("-25.00", "-25.00") + R"(window "Adding a Payment"
type ?MOD:CardNumber "4111111111111111"
type ?MOD:ExpirationMonth "12"
type ?MOD:ExpirationYear "27"
press ?OK
expect message "Returned 25.00 to Credit Card."
answer 1
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["values"]["TranCode"], "Return");
  EXPECT_EQ(sent[0]["values"]["Purchase"], "25.00");
  std::vector<Row> rows = invoiceAuthorisations();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].tranCode, "Return");
  EXPECT_EQ(rows[0].amount, "-25.00");
  EXPECT_EQ(rows[0].entry, "Keyed");
}

// A refund to the card whose reply never comes (the connection dropped,
// or held past the two seconds' wait) may have been paid out: the form
// tells the cashier so, the refund waits under the holder to be reversed
// and the invoice gets no row; sent again from the same form it is the
// invoice's one refund.
TEST_F(UpdateCSAuthBTest, ARefundWithNoReplyIsToldAndSendingItAgainRefundsOnce) {
  setting("CardServerReplySeconds", "2");
  for (const char* noReply : {"{no reply}", "{silent}"}) {
    SCOPED_TRACE(noReply);
    OPEN(CSAUTHB);
    EMPTY(CSAUTHB);
    CLOSE(CSAUTHB);
    server.reset();
    replies({{"Return", {std::string(noReply), approved("R3")}}});
    Run r = run("TestInvoiceCardButton", 1, asked("-25.00", "-25.00") + R"(window "Adding a Payment"
type ?MOD:CardNumber "4111111111111111"
type ?MOD:ExpirationMonth "12"
type ?MOD:ExpirationYear "27"
press ?OK
expect message "The card ending 1111 may have been refunded 25.00.|The refund is recorded and its reversal will be sent automatically"
answer 1
press ?OK
expect message "Returned 25.00 to Credit Card."
answer 1
expect closed 1
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    ASSERT_EQ(requests().size(), 2u);
    std::vector<Row> rows = invoiceAuthorisations();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].refNo, "R3");
    EXPECT_EQ(rows[0].amount, "-25.00");
    std::vector<std::string> owed;
    for (const Row& row : authorisations())
      if (row.invoice == 0) owed.push_back(row.tranCode + " " + row.amount);
    EXPECT_EQ(owed, std::vector<std::string>{"Return -25.00"}) << "the first refund waits to be reversed";
  }
}

// Without a receivables caller the amount is keyed: a refund limit takes
// amounts up to it and refuses more; the keypad keys cents.
TEST_F(UpdateCSAuthBTest, TheRefundLimitAndTheKeypad) {
  replies({{"Return", {approved("R4")}}});
  Run r = run("UpdateCSAuthB", 1, asked("-50.00", "0") + R"(window "Adding a Payment"
type ?MOD:CardNumber "4111111111111111"
type ?MOD:ExpirationMonth "12"
type ?MOD:ExpirationYear "27"
type ?DECIMALVARIABLE "-60.00"
press ?OK
expect message "Card transaction must not exceed refund amount."
answer 1
expect field ?DECIMALVARIABLE "-50.00"
type ?DECIMALVARIABLE "0"
press ?Digit1
expect field ?DECIMALVARIABLE "0.01"
press ?Digit2
expect field ?DECIMALVARIABLE "0.12"
press ?Digit5
expect field ?DECIMALVARIABLE "1.25"
press ?BackSpace
expect field ?DECIMALVARIABLE "0.12"
press ?OK
expect message "Card refund amount must be negetive."
answer 1
type ?DECIMALVARIABLE "-20.00"
press ?OK
expect message "Returned 20.00 to Credit Card."
answer 1
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["values"]["Purchase"], "20.00");
}

// The entry is checked before anything is sent; a card not approved keeps
// the form open with the card kind again; cancel writes nothing.
TEST_F(UpdateCSAuthBTest, RefusalsAndCancelWriteNothing) {
  replies({{"Sale", {reply({{"CmdStatus", "Declined"}, {"TextResponse", "DECLINE"}})}}});
  Run r = run("TestInvoiceCardButton", 1, asked("10.00", "10.00") + R"(window "Adding a Payment"
press ?OK
expect message "Swipe Card or enter the account number."
answer 1
type ?MOD:CardNumber ";6006491234=4912?"
expect message "The swiped card is NOT a Credit Card!"
answer 1
expect field ?MOD:CardNumber ""
type ?MOD:CardNumber "4111111111111111"
press ?OK
expect message "Enter the card's expiration month."
answer 1
type ?MOD:ExpirationMonth "12"
press ?OK
expect message "Enter the card's expiration year."
answer 1
type ?MOD:ExpirationYear "27"
press ?OK
window "Credit Card Approval"
press ?OK
window "Adding a Payment"
expect value REPORTFILTER "Credit Card"
press ?CANCEL
expect closed 2
expect value MOD:CardNumber ""
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(requests().size(), 1u);
  EXPECT_TRUE(invoiceAuthorisations().empty());
}

// A voice authorisation is stored as waiting to be sent, with the code the
// issuer gave, and sends nothing.
TEST_F(UpdateCSAuthBTest, AVoiceAuthorisationWaitsToBeSent) {
  Run r = run("TestInvoiceCardButton", 1, asked("10.00", "10.00") + R"(window "Adding a Payment"
type ?MOD:CardNumber "4111111111111111"
type ?MOD:ExpirationMonth "12"
type ?MOD:ExpirationYear "27"
press ?VoiceAuthorization
window "Voice Authorization"
type ?GLO:AuthCode "V7788"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(requests().empty());
  std::vector<Row> rows = invoiceAuthorisations();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].tranCode, "<VoiceAuth>");
  EXPECT_EQ(rows[0].cardNo, "****1111");
  EXPECT_EQ(rows[0].refNo, "7");
}

}  // namespace
}  // namespace kv::testing
