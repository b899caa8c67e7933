// The integrator's card transactions of card-processor setting 2 against
// our device server: the setup and fields go as one document, each request
// word runs its method, an approval fills the card-result globals, a
// decline zeroes the amount, and a server that cannot be reached or cannot
// load the setup is told and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "platform/runtime/CardGlobals.h"
#include "tests/cards/CardIntegratorFixture.h"

namespace kv::testing {
namespace {

// The text of a gift-card line whose transaction has `reference` and
// `acquirer` data.
std::string giftLineText(const std::string& reference, const std::string& acquirer) {
  GiftCardTransaction t;
  t.refNo = reference;
  t.authCode = "GAUTH";
  t.cardReference = "SALE-712";
  t.card = "****9012";
  t.acquirerData = acquirer;
  return GiftCardLineText(t, 0, 0, true);
}

// What the card globals held when the procedure returned.
struct After {
  std::string filter, refNo, authCode, acqRefData, cvv, cardNumber, amount;
};

class ProcessCardTransaction2Run : public CardIntegratorTest {
protected:
  // Runs the transaction for `word` with `amount`, the globals preset as a
  // caller might leave them.
  After transact(const std::string& word, const std::string& amount, const std::string& script = "",
                 const std::string& voided = "") {
    After after;
    auto r = runAs(
        "TransactUnderTest",
        [&] {
          REPORTFILTER = word;
          DECIMALVARIABLE = *Decimal::parse(amount);
          GLO.REFNO = "CALLER-REF";
          GLO.AuthCode = "CALLER-CODE";
          GLO.ACQREFDATA = voided.empty() ? "CALLER-ACQ" : voided;
          GLO.CVVRESULT = "";
          GLO.CARDNUMBER = "";
          CallProcedure("ProcessCardTransaction2");
          after = {REPORTFILTER.str(), CLIP(GLO.REFNO.view()),     CLIP(GLO.AuthCode.view()),
                   CLIP(GLO.ACQREFDATA.view()), CLIP(GLO.CVVRESULT.view()), CLIP(GLO.CARDNUMBER.view()),
                   Decimal(DECIMALVARIABLE).toString(2)};
        },
        script);
    EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    return after;
  }
};

// A credit sale sends the setup's attributes in their order, the amount
// and the cashier; the approval's results come back in the card globals,
// the reference being the first 16 characters of the unique ID.
TEST_F(ProcessCardTransaction2Run, AnApprovedSaleFillsTheCardGlobals) {
  answers({{"CreditSale", {approval("UNIQUE-0123456789-XYZ")}}});
  After after = transact("Credit Card", "12.50");
  const std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["path"], "/integrator");
  EXPECT_EQ(sent[0]["method"], "CreditSale");
  EXPECT_EQ(sent[0]["setup"], nlohmann::json::array({{"MachineNameIP", "devices.test"},
                                                     {"Port", std::to_string(port)},
                                                     {"ScreenNumber", "1"},
                                                     {"ServerID", "48395"},
                                                     {"DisplayResultScreen", "True"}}));
  EXPECT_EQ(sent[0]["fields"], nlohmann::json({{"AmountTotal", "12.50"}, {"Cashier", "JD"}}));
  EXPECT_EQ(after.filter, "");
  EXPECT_EQ(after.authCode, "APP-UNIQUE-01234") << "the code is kept at its 16 characters";
  EXPECT_EQ(after.acqRefData, "UNIQUE-0123456789-XYZ");
  EXPECT_EQ(after.refNo, "UNIQUE-012345678");
  EXPECT_EQ(after.cvv, "M");
  EXPECT_EQ(after.cardNumber, "????????????1111");
  EXPECT_EQ(after.amount, "12.50") << "an approval leaves the amount as asked";
}

// Each request word runs its own method; a negative amount goes with its
// minus sign; the shipped server ID is a setting.
TEST_F(ProcessCardTransaction2Run, EachWordRunsItsMethod) {
  setting("CardIntegratorServerID", "77001");
  struct Case {
    const char* word;
    const char* method;
  } cases[] = {{"Gift Card", "GiftRedeem"},
               {"Gift Card Issue", "GiftAddValue"},
               {"Gift Card Reload", "GiftAddValue"},
               {"Gift Card Balance", "GiftBalance"},
               {"Credit Card", "CreditSale"}};
  for (const Case& c : cases) {
    server.reset();
    answers({{c.method, {approval("ID")}}});
    After after = transact(c.word, "-8.00");
    const std::vector<nlohmann::json> sent = requests();
    ASSERT_EQ(sent.size(), 1u) << c.word;
    EXPECT_EQ(sent[0]["method"], c.method) << c.word;
    EXPECT_EQ(sent[0]["fields"]["AmountTotal"], "-8.00") << c.word;
    EXPECT_EQ(sent[0]["setup"][3][1], "77001") << c.word;
    EXPECT_EQ(after.refNo, "ID") << c.word;
  }
}

// A void sends the reference of what it voids; on approval the void's own
// unique ID replaces it, and the reference is its first 16 characters.
TEST_F(ProcessCardTransaction2Run, AVoidSendsTheReferenceItVoids) {
  answers({{"GenericVoid", {approval("VOID-ID-00000000000042", "XXXXXXXXXXXX4242")}}});
  After after = transact("GenericVoid", "25.00", "", "SALE-ID-7");
  const std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["method"], "GenericVoid");
  EXPECT_EQ(sent[0]["fields"]["UniqueTransRef"], "SALE-ID-7");
  EXPECT_EQ(after.acqRefData, "VOID-ID-00000000000042");
  EXPECT_EQ(after.refNo, "VOID-ID-00000000");
  EXPECT_EQ(after.cardNumber, "XXXXXXXXXXXX4242") << "a masked account of 16 characters comes back as it is";
}

// A decline says nothing of its own: the amount is zero and the reference
// empty; the other globals stay.
TEST_F(ProcessCardTransaction2Run, ADeclineZeroesTheAmountAndTheReference) {
  answers({{"CreditSale", {{{"Result", "0"}}}}});
  After after = transact("Credit Card", "40.00");
  EXPECT_EQ(after.amount, "0.00");
  EXPECT_EQ(after.refNo, "");
  EXPECT_EQ(after.authCode, "CALLER-CODE");
  EXPECT_EQ(after.acqRefData, "CALLER-ACQ");
  EXPECT_EQ(after.filter, "");
}

// A server that cannot load the setup, a server that does not answer, and
// no server named: the user is told and the caller's reference and amount
// stay as they were.
TEST_F(ProcessCardTransaction2Run, ACommunicationFailureIsToldAndChangesNothing) {
  answers({{"CreditSale", {{{"LoadSetup", "-3"}}}}});
  After refused = transact("Credit Card", "40.00",
                           "expect message \"may be down so try again later. (Error:-3)\"\nanswer 1\n");
  EXPECT_EQ(refused.refNo, "CALLER-REF");
  EXPECT_EQ(refused.amount, "40.00");
  EXPECT_EQ(refused.filter, "");

  // Nobody listens on port 9 of 127.0.0.1.
  setting("CardServerResolve", "devices.test:9:127.0.0.1");
  setting("CardIntegratorPort", "9");
  After unreachable = transact("Credit Card", "40.00",
                               "expect message \"Communication was not successful. The network\"\nanswer 1\n");
  EXPECT_EQ(unreachable.refNo, "CALLER-REF");
  EXPECT_EQ(unreachable.amount, "40.00");

  setting("CardIntegratorHost", "");
  After unnamed = transact("Credit Card", "40.00",
                           "expect message \"(01) Error=0||No card device server is named\"\nanswer 1\n"
                           "expect message \"(Error:0)\"\nanswer 1\n");
  EXPECT_EQ(unnamed.refNo, "CALLER-REF");
  EXPECT_EQ(requests().size(), 1u) << "only the first call reached the server";
}

// A card taken or a gift card loaded that the device server took and never
// answered (or kept waiting past the client's wait) may have gone through: it is recorded as sent with no reply
// under the holder of register 100 and told, nothing counts as approved,
// and the retry pass voids it through the card client by the reference
// and amount it went with.
TEST_F(ProcessCardTransaction2Run, ACardTakenWithNoReplyIsRecordedAndItsVoidSentLater) {
  struct Case {
    const char* word;
    const char* method;
    const char* kind;
    const char* told;
  };
  const Case cases[] = {
      {"Gift Card", "GiftRedeem", "PrePaid", "The card may have been charged 15.00.|The charge is recorded"},
      {"Gift Card Issue", "GiftAddValue", "PrePaid", "The gift card may have been loaded with 15.00.|The load is recorded"},
      {"Credit Card", "CreditSale", "Credit", "The card may have been charged 15.00.|The charge is recorded"},
  };
  // The connection dropped once the request is in, or held with no word
  // until the two seconds' wait runs out.
  setting("CardIntegratorReplySeconds", "2");
  for (const char* noReply : {"{no reply}", "{silent}"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(noReply) + " " + c.word);
      server.reset();
      answers({{c.method, {noReply}}});
      std::string refNo = "?", amount = "?";
      auto r = runAs(
          "TransactUnderTest",
          [&] {
            REPORTFILTER = c.word;
            DECIMALVARIABLE = *Decimal::parse("15.00");
            CardInvoiceNo = "SALE-9701";
            GLO.REFNO = "CALLER-REF";
            CallProcedure("ProcessCardTransaction2");
            refNo = CLIP(GLO.REFNO.view());
            amount = Decimal(DECIMALVARIABLE).toString(2);
          },
          std::string("expect message \"The card processor did not answer.||") + c.told + "\"\nanswer 1\n");
      ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
      EXPECT_EQ(refNo, "") << "nothing counts as approved";
      EXPECT_EQ(amount, "0.00");
      ASSERT_EQ(requests().size(), 1u);
      std::vector<CSAUTHBRecord> rows = authorisations();
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_TRUE(IsUnansweredCharge(rows[0]));
      EXPECT_EQ(rows[0].CREDITCARDSYSTEM, 2);
      EXPECT_EQ(CLIP(rows[0].TRANTYPE.view()), c.kind);
      EXPECT_EQ(CLIP(rows[0].TRANSACTIONID.view()), "SALE-9701");
      EXPECT_EQ(Decimal(rows[0].AMOUNT).toString(2), "15.00");

      plan(255, {"RESULTSTATUS: TRUE", "TRANSACTIONTYPE: GenericVoid"});
      auto retry = testsupport::RunRecorded("RetryQueuedCardTransactions", 0, "");
      ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
      const std::vector<std::string> voided = runs().back();
      EXPECT_NE(std::find(voided.begin(), voided.end(), "-br:SALE-9701"), voided.end());
      EXPECT_NE(std::find(voided.begin(), voided.end(), "-be:15.00"), voided.end());
      EXPECT_TRUE(authorisations().empty());
    }
  }
}

// A word the integrator has no method for sends nothing and leaves every
// global but the request word as it was.
TEST_F(ProcessCardTransaction2Run, AWordWithoutAMethodSendsNothing) {
  After after = transact("Debit Card", "5.00");
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(after.filter, "");
  EXPECT_EQ(after.refNo, "CALLER-REF");
  EXPECT_EQ(after.authCode, "CALLER-CODE");
  EXPECT_EQ(after.amount, "5.00");
}

// A masked account longer than the card number keeps its last 16
// characters.
TEST_F(ProcessCardTransaction2Run, ALongMaskedAccountKeepsItsLastSixteen) {
  answers({{"CreditSale", {approval("L1", "XXXXXXXXXXXXXXXX9876")}}});
  EXPECT_EQ(transact("Credit Card", "1.00").cardNumber, "XXXXXXXXXXXX9876");
}

// The callers that reach the integrator by name: the retry pass sends a
// queued gift-card line's void with the line's acquirer data and removes
// the line and its holder once the device server approved it.
TEST_F(ProcessCardTransaction2Run, TheRetryPassVoidsAQueuedGiftCardLine) {
  addSale(700, VoidQueueRegister);
  addLine(811, 700, "**GCReload**", "20.00", giftLineText("GIFT-REF-8", "GIFT-UNIQUE-8"));
  answers({{"GenericVoid", {{{"Result", "0"}}, approval("VOID-8")}}});
  auto declined = testsupport::RunRecorded("RetryQueuedCardTransactions", 0, "");
  ASSERT_EQ(declined.result.status, 0) << declined.result.failure << declined.trace();
  EXPECT_EQ(linesOf(700), (std::vector<ULONG>{811}));
  auto approved = testsupport::RunRecorded("RetryQueuedCardTransactions", 0, "");
  ASSERT_EQ(approved.result.status, 0) << approved.result.failure << approved.trace();
  const std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["method"], "GenericVoid");
  EXPECT_EQ(sent[1]["fields"]["UniqueTransRef"], "GIFT-UNIQUE-8");
  EXPECT_EQ(sent[1]["fields"]["AmountTotal"], "20.00");
  EXPECT_TRUE(linesOf(700).empty());
  const std::vector<CSHEADBRecord> left = sales();
  EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const CSHEADBRecord& s) { return s.RECORDID == 700; }));
}

// A register sale's gift-card line is taken back by the integrator with
// its acquirer data; a device server that cannot be reached leaves it not
// taken back.
TEST_F(ProcessCardTransaction2Run, AGiftCardLineIsTakenBackByTheIntegrator) {
  CLEAR(CSDETB);
  CSDB.DETAILID = 821;
  CSDB.HeaderID = 705;
  CSDB.ItemID = "**GCIssue**";
  CSDB.AMOUNT = *Decimal::parse("50.00");
  CSDB.TEXT = giftLineText("GIFT-REF-9", "GIFT-UNIQUE-9");
  const CSDETBRecord line = CSDB;
  auto reverse = [&](const std::string& script) {
    bool reversed = false;
    auto r = runAs("ReverseUnderTest", [&] { reversed = ReverseGiftCardLine(line, true); }, script);
    EXPECT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    return reversed;
  };
  answers({{"GenericVoid", {approval("VOID-9")}}});
  EXPECT_TRUE(reverse(""));
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0]["fields"]["UniqueTransRef"], "GIFT-UNIQUE-9");
  EXPECT_EQ(requests()[0]["fields"]["AmountTotal"], "50.00");
  answers({{"GenericVoid", {{{"LoadSetup", "0"}}}}});
  EXPECT_FALSE(reverse("expect message \"(Error:0)\"\nanswer 1\n")) << "a communication failure takes nothing back";
}

}  // namespace
}  // namespace kv::testing
