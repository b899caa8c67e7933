// The device client's card transactions against our test processor: the
// request document as sent (swiped or keyed, the sign rewrite, escaping,
// the duplicate override), the outcome in the card-result globals, and the
// messages and approval window the user sees.
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/CardReversal.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Strings.h"
#include "tests/cards/CardDeviceFixture.h"

namespace kv::testing {
namespace {

constexpr const char* BankSwipe = "%B4111111111111111^DOE/JOHN^2712101?;4111111111111111=2712101?";

std::string approvedSale() {
  return CardDeviceTest::reply({{"CmdStatus", "Approved"}, {"TextResponse", "AP"}, {"RefNo", "R1"},
                                {"AuthCode", "A55"}, {"AVSResult", "Y"}, {"CVVResult", "M"}, {"Memo", "ok"},
                                {"AcqRefData", "K123"}});
}

std::string request(const char* kind, const char* code, const char* amount, const std::string& more = "") {
  return std::string("global REPORTFILTER \"") + kind + "\"\nglobal CardTranCode \"" + code +
         "\"\nglobal DECIMALVARIABLE \"" + amount + "\"\nglobal CardInvoiceNo \"7\"\nglobal GLO:REFNO \"7\"\n" + more;
}

using ProcessCardTransactionTest = CardDeviceTest;

// A swiped credit sale sends only the track, the first ten characters of
// the opened processor key as operator, and the amount; the approval
// window shows the processor's reference, which the globals keep.
TEST_F(ProcessCardTransactionTest, ASwipedSaleSendsTheTrackAndKeepsTheApproval) {
  replies({{"Sale", {approvedSale()}}});
  Run r = run("ProcessCardTransaction", 0,
              request("Credit Card", "Sale", "10.00", std::string("global CardSwipeData \"") + BankSwipe +
                                                          "\"\nglobal GLO:CARDNUMBER \"4111111111111111\"\n") +
                  R"(window "Credit Card Approval"
expect visible ?GLO:REFNO
expect field ?GLO:REFNO "R1"
expect field ?DECIMALVARIABLE "10.00"
press ?OK
expect value GLO:REFNO "R1"
expect value GLO:AuthCode "A55"
expect value GLO:ACQREFDATA "K123"
expect value REPORTFILTER ""
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  const nlohmann::json& values = sent[0]["values"];
  EXPECT_EQ(values["Track2"], "4111111111111111=2712101");
  EXPECT_EQ(values["Purchase"], "10.00");
  EXPECT_EQ(values["TranType"], "Credit");
  EXPECT_EQ(values["OperatorID"], "OPERATOR42");
  EXPECT_EQ(values["MerchantID"], "4455667788");
  EXPECT_EQ(values["InvoiceNo"], "7");
  EXPECT_FALSE(values.contains("AcctNo"));
  EXPECT_FALSE(values.contains("ExpDate"));
}

// A keyed card sends number and expiry in the document exactly as laid
// out: tab indents, CR LF between lines and none after the last.
TEST_F(ProcessCardTransactionTest, AKeyedCardSendsTheDocumentAsLaidOut) {
  replies({{"Sale", {approvedSale()}}});
  Run r = run("ProcessCardTransaction", 0,
              request("Credit Card", "Sale", "1234.5",
                      "global GLO:CARDNUMBER \"5454545454545454\"\nglobal CardExpMonth \"09\"\nglobal CardExpYear \"28\"\n") +
                  "window \"Credit Card Approval\"\npress ?OK\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["text"].get<std::string>(),
            "<?xml version=\"1.0\"?>\r\n<TStream>\r\n\t<Transaction>\r\n\t\t<IpPort></IpPort>\r\n"
            "\t\t<MerchantID>4455667788</MerchantID>\r\n\t\t<OperatorID>OPERATOR42</OperatorID>\r\n"
            "\t\t<Memo>Blenmar POS Module Ver 1.7.1</Memo>\r\n\t\t<TranType>Credit</TranType>\r\n"
            "\t\t<CardType></CardType>\r\n\t\t<TranCode>Sale</TranCode>\r\n\t\t<InvoiceNo>7</InvoiceNo>\r\n"
            "\t\t<RefNo>7</RefNo>\r\n\t\t<Account>\r\n\t\t\t<AcctNo>5454545454545454</AcctNo>\r\n"
            "\t\t\t<ExpDate>0928</ExpDate>\r\n\t\t</Account>\r\n\t\t<Amount>\r\n\t\t\t<Purchase>1234.50</Purchase>\r\n"
            "\t\t\t<Authorize></Authorize>\r\n\t\t</Amount>\r\n\t\t<TransInfo>\r\n\t\t\t<AuthCode></AuthCode>\r\n"
            "\t\t</TransInfo>\r\n\t</Transaction>\r\n</TStream>");
}

// A negative amount turns the word round, in the request and for the
// caller, and the amount goes without its sign.
TEST_F(ProcessCardTransactionTest, ANegativeAmountSendsTheReverseWord) {
  struct Case {
    const char* code;
    const char* sent;
    const char* message;
  };
  const Case cases[] = {
      {"Sale", "Return", "Completed Status: COMPLETED||Returned 25.00 to Credit Card.||Credit Card Number:  ****1111"},
      {"VoidSale", "VoidReturn",
       "Completed Status: COMPLETED||Removed 25.00 from Credit Card.||Credit Card Number:  ****1111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::filesystem::remove(serverFolder / "requests.log");
    replies({{c.sent, {reply({{"CmdStatus", "Approved"}, {"RefNo", "R2"}})}}});
    Run r = run("ProcessCardTransaction", 0,
                request("Credit Card", c.code, "-25.00", "global GLO:CARDNUMBER \"****1111\"\n") + "answer 1\n" +
                    "expect value CardTranCode \"" + c.sent + "\"\nexpect value GLO:REFNO \"R2\"\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    std::vector<nlohmann::json> sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["values"]["TranCode"], c.sent);
    EXPECT_EQ(sent[0]["values"]["Purchase"], "25.00");
    EXPECT_EQ(r.messages(), std::vector<std::string>{c.message});
  }
}

// Texts the document carries are escaped: the processor reads the
// reference as typed.
TEST_F(ProcessCardTransactionTest, ValuesAreEscaped) {
  replies({{"Sale", {approvedSale()}}});
  Run r = run("ProcessCardTransaction", 0,
              request("Credit Card", "Sale", "5.00", "global GLO:CARDNUMBER \"4111\"\nglobal CardInvoiceNo \"A&B<1>\"\n") +
                  "window \"Credit Card Approval\"\npress ?OK\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0]["text"].get<std::string>().find("<InvoiceNo>A&amp;B&lt;1&gt;</InvoiceNo>"), std::string::npos);
  EXPECT_EQ(sent[0]["values"]["InvoiceNo"], "A&B<1>");
}

// A duplicate the user allows goes once more with the override after the
// transaction type; allowed again, it is not sent a third time and ends
// as not done.
TEST_F(ProcessCardTransactionTest, AnAllowedDuplicateIsSentOnceMoreWithTheOverride) {
  std::string dupe = reply({{"CmdStatus", "Declined"}, {"TextResponse", "AP DUPE"}});
  struct Case {
    const char* secondReply;
    const char* secondAnswer;
    const char* refNo;
  };
  const Case cases[] = {{"approved", "window \"Credit Card Approval\"\npress ?OK\n", "R1"},
                        {"dupe", "expect message \"Duplicate Transaction!\"\nanswer 2\n", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondReply);
    std::filesystem::remove(serverFolder / "requests.log");
    std::string secondReply = std::string(c.secondReply) == "dupe" ? dupe : approvedSale();
    replies({{"Sale", {dupe, secondReply, approvedSale(), c.secondReply}}});
    Run r = run("ProcessCardTransaction", 0,
                request("Credit Card", "Sale", "10.00", "global GLO:CARDNUMBER \"4111\"\n") +
                    "expect message \"Duplicate Transaction!||Authorization for 10.00|transaction was denied.\"\n"
                    "answer \"&Allow\"\n" +
                    c.secondAnswer + "expect value GLO:REFNO \"" + c.refNo + "\"\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    std::vector<nlohmann::json> sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> first = tags(sent[0]);
    EXPECT_EQ(std::count(first.begin(), first.end(), "Duplicate"), 0);
    std::vector<std::string> second = tags(sent[1]);
    auto type = std::find(second.begin(), second.end(), "TranType");
    ASSERT_NE(type, second.end());
    EXPECT_EQ(*(type + 1), "Duplicate");
    EXPECT_EQ(sent[1]["values"]["Duplicate"], "Override");
  }
}

// A decline opens the approval window with the decline lines and none of
// the reference fields, and leaves no reference.
TEST_F(ProcessCardTransactionTest, ADeclineShowsTheDeclineAndLeavesNoReference) {
  replies({{"Sale", {reply({{"CmdStatus", "Declined"}, {"TextResponse", "DECLINE"}, {"RefNo", "X9"}})}}});
  Run r = run("ProcessCardTransaction", 0, request("Credit Card", "Sale", "10.00", "global GLO:CARDNUMBER \"4111\"\n") +
                                               R"(window "Credit Card Approval"
expect hidden ?GLO:REFNO
expect hidden ?GLO:AuthCode
expect hidden ?DECIMALVARIABLE
expect visible ?DECLINELINE1
expect field ?DECLINELINE2 "This transaction in the amount of 10.00 was declined by the server."
press ?OK
expect value GLO:REFNO ""
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
}

// Failures of every kind leave no reference; quiet mode keeps their
// messages back.
TEST_F(ProcessCardTransactionTest, FailuresLeaveNoReference) {
  struct Case {
    std::string reply;
    const char* quiet;
    const char* message;
  };
  const Case cases[] = {
      {reply({{"CmdStatus", "Error"}, {"DSIXReturnCode", "000100"}}), "0", "Error: 000100: UNKNOWN ACCOUNT"},
      {reply({{"CmdStatus", "Error"}, {"DSIXReturnCode", "003010"}, {"TextResponse", "Bad merchant"}}), "0",
       "Error: 003010: Bad merchant"},
      {reply({{"CmdStatus", "Error"}, {"DSIXReturnCode", "000100"}}), "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    replies({{"Sale", {c.reply}}});
    std::string answer = *c.message ? "answer 1\n" : "";
    Run r = run("ProcessCardTransaction", 0,
                request("Credit Card", "Sale", "10.00",
                        std::string("global GLO:CARDNUMBER \"4111\"\nglobal CardQuietMode \"") + c.quiet + "\"\n") +
                    answer + "expect value GLO:REFNO \"\"\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    std::vector<std::string> expected;
    if (*c.message) expected.push_back(c.message);
    EXPECT_EQ(r.messages(), expected);
  }
}

// A charge the processor took but never answered, or answered with what
// is no reply: the card may have been charged, so the charge is recorded
// under the holder of register 100 and told, and the retry pass sends its
// reversal with the reference and invoice the charge went with. A balance
// asked with no reply moves no money: it is told as before and records
// nothing.
TEST_F(ProcessCardTransactionTest, AChargeWithNoReplyIsRecordedAndItsReversalSentLater) {
  for (const char* lost : {"{no reply}", "not a reply"}) {
    SCOPED_TRACE(lost);
    server.reset();
    replies({{"Sale", {std::string(lost)}}});
    Run r = run("ProcessCardTransaction", 0,
                request("Credit Card", "Sale", "10.00", "global GLO:CARDNUMBER \"4111111111111111\"\n") +
                    "expect message \"The card processor did not answer.||The card ending 1111 may have been charged "
                    "10.00.|The charge is recorded and its reversal will be sent automatically\"\nanswer 1\n"
                    "expect value GLO:REFNO \"\"\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    std::vector<CSAUTHBRecord> queued;
    OPEN(CSAUTHB);
    SET(CSAUTHB);
    for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
      if (CLIP(CSAB.RESULTMESSAGE.view()) == "No reply from the card processor") queued.push_back(CSAB);
    }
    CLOSE(CSAUTHB);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(CLIP(queued[0].TRANCODE.view()), "Sale");
    EXPECT_EQ(CLIP(queued[0].TRANTYPE.view()), "Credit");
    EXPECT_EQ(Decimal(queued[0].AMOUNT).toString(2), "10.00");
    EXPECT_EQ(CLIP(queued[0].CARDNO.view()), "****1111");
    EXPECT_EQ(CLIP(queued[0].REFNO.view()), "7");
    EXPECT_EQ(CLIP(queued[0].TRANSACTIONID.view()), "7");
    OPEN(CSHEADB);
    CLEAR(CSHEADB);
    CSHB.RECORDID = queued[0].HEADERID;
    GET(CSHEADB, CSHB.KEYRECORDID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(CSHB.BATCHID, 100u) << "the charge waits with the reversals owed";
    CLOSE(CSHEADB);

    server.reset();
    replies({{"VoidSale", {reply({{"CmdStatus", "Approved"}, {"RefNo", "V7"}, {"AuthCode", "A7"}})}}});
    Run retry = runAs("RetryPass", [] { RetryQueuedCardTransactions(); }, "");
    ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
    ASSERT_EQ(requests().size(), 1u);
    const nlohmann::json voided = requests()[0]["values"];
    EXPECT_EQ(voided["TranCode"], "VoidSale");
    EXPECT_EQ(voided["RefNo"], "7");
    EXPECT_EQ(voided["InvoiceNo"], "7");
    EXPECT_EQ(voided["Purchase"], "10.00");
    OPEN(CSAUTHB);
    CLEAR(CSAUTHB);
    CSAB.RECORDID = queued[0].RECORDID;
    GET(CSAUTHB, CSAB.KEYRECORDID);
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotFound) << "the reversal went through";
    CLOSE(CSAUTHB);
  }

  server.reset();
  replies({{"Balance", {std::string("not a reply")}}});
  Run balance = run("ProcessCardTransaction", 0,
                    request("Gift Card", "Balance", "0", "global GLO:CARDNUMBER \"6006491234\"\n") +
                        "expect message \"Processing Unsuccessful. Check your Internet Connection.\"\nanswer 1\n");
  ASSERT_EQ(balance.result.status, 0) << balance.result.failure << balance.trace();
}

// A refund to a card that got no reply may have been paid out: it is
// recorded with its sign and told as a refund, and the retry pass reverses
// it as the return it was.
TEST_F(ProcessCardTransactionTest, ARefundWithNoReplyIsRecordedAndReversedAsAReturn) {
  replies({{"Return", {std::string("{no reply}")}}});
  Run r = run("ProcessCardTransaction", 0,
              request("Credit Card", "Sale", "-12.50", "global GLO:CARDNUMBER \"4111111111111111\"\n") +
                  "expect message \"The card processor did not answer.||The card ending 1111 may have been refunded "
                  "12.50.|The refund is recorded and its reversal will be sent automatically\"\nanswer 1\n"
                  "expect value GLO:REFNO \"\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0]["values"]["TranCode"], "Return");
  std::vector<std::string> queued;
  OPEN(CSAUTHB);
  SET(CSAUTHB);
  for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
    if (IsUnansweredCharge(CSAB)) queued.push_back(CLIP(CSAB.TRANCODE.view()) + " " + Decimal(CSAB.AMOUNT).toString(2));
  }
  CLOSE(CSAUTHB);
  EXPECT_EQ(queued, std::vector<std::string>{"Return -12.50"});

  server.reset();
  replies({{"VoidReturn", {reply({{"CmdStatus", "Approved"}, {"RefNo", "V7"}, {"AuthCode", "A7"}})}}});
  Run retry = runAs("RetryPass", [] { RetryQueuedCardTransactions(); }, "");
  ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0]["values"]["TranCode"], "VoidReturn");
  EXPECT_EQ(requests()[0]["values"]["Purchase"], "12.50");
  int left = 0;
  OPEN(CSAUTHB);
  SET(CSAUTHB);
  for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) left += IsUnansweredCharge(CSAB) ? 1 : 0;
  CLOSE(CSAUTHB);
  EXPECT_EQ(left, 0) << "the reversal went through";
}

// The gift-card lines waiting under the holder of register 100 that loads
// with no reply left, as "item amount description".
std::vector<std::string> unansweredGiftLoads() {
  std::vector<ULONG> holders;
  OPEN(CSHEADB);
  SET(CSHEADB);
  for (NEXT(CSHEADB); ERRORCODE() == 0; NEXT(CSHEADB)) {
    if (CSHB.BATCHID == 100) holders.push_back(CSHB.RECORDID);
  }
  CLOSE(CSHEADB);
  std::vector<std::string> lines;
  OPEN(CSDETB);
  if (ERRORCODE() == ErrorCode::FileNotFound) return lines;
  SET(CSDETB);
  for (NEXT(CSDETB); ERRORCODE() == 0; NEXT(CSDETB)) {
    if (std::find(holders.begin(), holders.end(), CSDB.HeaderID) == holders.end()) continue;
    lines.push_back(CLIP(CSDB.ItemID.view()) + " " + Decimal(CSDB.AMOUNT).toString(2) + " " +
                    CLIP(CSDB.Description.view()));
  }
  CLOSE(CSDETB);
  return lines;
}

// The authorisations recorded as sent with no reply, as "code amount card".
std::vector<std::string> unansweredCharges() {
  std::vector<std::string> rows;
  OPEN(CSAUTHB);
  SET(CSAUTHB);
  for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
    if (IsUnansweredCharge(CSAB))
      rows.push_back(CLIP(CSAB.TRANCODE.view()) + " " + Decimal(CSAB.AMOUNT).toString(2) + " " + CLIP(CSAB.CARDNO.view()));
  }
  CLOSE(CSAUTHB);
  return rows;
}

// A gift card issued or reloaded with no reply may hold the value: the
// load waits under the holder of register 100 as a gift-card line, told,
// and the retry pass sends its reversal with the reference and card
// reference it went with.
TEST_F(ProcessCardTransactionTest, AGiftCardLoadWithNoReplyIsRecordedAndItsReversalSentLater) {
  struct Case {
    const char* code;
    const char* item;
    const char* voidCode;
  };
  for (const Case& c : {Case{"Issue", "**GCIssue**", "VoidIssue"}, Case{"Reload", "**GCReload**", "VoidReload"}}) {
    SCOPED_TRACE(c.code);
    server.reset();
    replies({{c.code, {std::string("{no reply}")}}});
    Run r = run("ProcessCardTransaction", 0,
                request("Gift Card", c.code, "25.00", "global GLO:CARDNUMBER \"6006491234\"\n") +
                    "expect message \"The card processor did not answer.||The gift card ending 1234 may have been "
                    "loaded with 25.00.|The load is recorded and its reversal will be sent automatically\"\nanswer 1\n"
                    "expect value GLO:REFNO \"\"\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_EQ(unansweredGiftLoads(), std::vector<std::string>{std::string(c.item) + " 25.00 No reply: gift card ****1234"});

    server.reset();
    replies({{c.voidCode, {reply({{"CmdStatus", "Approved"}, {"RefNo", "V1"}})}}});
    Run retry = runAs("RetryPass", [] { RetryQueuedCardTransactions(); }, "");
    ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
    ASSERT_EQ(requests().size(), 1u);
    const nlohmann::json voided = requests()[0]["values"];
    EXPECT_EQ(voided["TranCode"], c.voidCode);
    EXPECT_EQ(voided["RefNo"], "7");
    EXPECT_EQ(voided["InvoiceNo"], "7");
    EXPECT_EQ(voided["Purchase"], "25.00");
    EXPECT_TRUE(unansweredGiftLoads().empty()) << "the reversal went through";
  }
}

// A reversal the processor refuses of what had no reply is ended and told:
// the processor took no such charge or load. A refused reversal of a
// charge that was answered stays queued, as before.
TEST_F(ProcessCardTransactionTest, ARefusedReversalOfWhatHadNoReplyEndsAndIsTold) {
  replies({{"Sale", {std::string("{no reply}")}}, {"Issue", {std::string("{no reply}")}}});
  Run charged = run("ProcessCardTransaction", 0,
                    request("Credit Card", "Sale", "10.00", "global GLO:CARDNUMBER \"4111111111111111\"\n") +
                        "answer 1\n");
  ASSERT_EQ(charged.result.status, 0) << charged.result.failure << charged.trace();
  Run loaded = run("ProcessCardTransaction", 0,
                   request("Gift Card", "Issue", "25.00", "global GLO:CARDNUMBER \"6006491234\"\n") + "answer 1\n");
  ASSERT_EQ(loaded.result.status, 0) << loaded.result.failure << loaded.trace();
  ASSERT_EQ(unansweredCharges(), std::vector<std::string>{"Sale 10.00 ****1111"});
  ASSERT_EQ(unansweredGiftLoads().size(), 1u);
  std::string failure;
  CSAUTHBRecord answered{};
  answered.CREDITCARDSYSTEM = 1;
  answered.TRANTYPE = "Credit";
  answered.TRANCODE = "Sale";
  answered.AMOUNT = *Decimal::parse("30.00");
  answered.REFNO = "R30";
  answered.AUTHCODE = "A30";
  answered.CARDNO = "****4444";
  ASSERT_TRUE(QueueUnansweredCharge(answered, failure)) << failure;
  // Queued as an ordinary reversal: the mark of no reply is taken off.
  OPEN(CSAUTHB);
  SET(CSAUTHB);
  for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
    if (CLIP(CSAB.REFNO.view()) != "R30") continue;
    CSAB.RESULTMESSAGE = "AP";
    PUT(CSAUTHB);
  }
  CLOSE(CSAUTHB);

  server.reset();
  const std::string refused = reply({{"CmdStatus", "Declined"}, {"TextResponse", "NO SUCH TRANSACTION"}});
  replies({{"VoidSale", {refused}}, {"VoidIssue", {refused}}});
  Run retry = runAs("RetryPass", [] { RetryQueuedCardTransactions(); },
                    "expect message \"The card processor refused to reverse 2 card transactions that had no reply:|"
                    "  a load of 25.00 on the gift card ending 1234, sent \"\nanswer 1\n");
  ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
  ASSERT_EQ(retry.messages().size(), 1u);
  EXPECT_NE(retry.messages()[0].find("  a charge of 10.00 to the card ending 1111, sent "), std::string::npos)
      << retry.messages()[0];
  EXPECT_NE(retry.messages()[0].find("The reversals are no longer queued."), std::string::npos) << retry.messages()[0];
  EXPECT_TRUE(unansweredCharges().empty());
  EXPECT_TRUE(unansweredGiftLoads().empty());
  int stillOwed = 0;
  OPEN(CSAUTHB);
  SET(CSAUTHB);
  for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) stillOwed += CLIP(CSAB.REFNO.view()) == "R30";
  CLOSE(CSAUTHB);
  EXPECT_EQ(stillOwed, 1) << "a refused reversal of an answered charge stays queued";
}

// No host of the pair answers: nothing is sent and the user is told.
TEST_F(ProcessCardTransactionTest, NoServerFoundSendsNothing) {
  setting("CardServerHosts", "down.test:9");
  Run r = run("ProcessCardTransaction", 0,
              request("Credit Card", "Sale", "10.00", "global GLO:CARDNUMBER \"4111\"\n") +
                  "expect message \"No Processing Servers found.\"\nanswer 1\nexpect value GLO:REFNO \"\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(requests().empty());
}

// A gift-card sale approved for less than asked leaves the amount approved
// in the authorisation buffer, and tells what is still owed.
TEST_F(ProcessCardTransactionTest, APartialGiftApprovalLeavesTheAmountApproved) {
  replies({{"NoNSFSale", {reply({{"CmdStatus", "Approved"}, {"Authorize", "6.50"}, {"RefNo", "G1"}})}}});
  Run r = run("ProcessCardTransaction", 0,
              request("Gift Card", "NoNSFSale", "10.00", "global GLO:CARDNUMBER \"6006491234\"\n") +
                  "expect message \"Outstanding Amount Due: 3.50\"\nanswer 1\n"
                  "expect value CSAB:AMOUNT \"6.50\"\nexpect value CSAB:CARDTYPE \"PrePaid\"\n"
                  "expect value GLO:REFNO \"G1\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["values"]["IpPort"], "9100");
  EXPECT_EQ(sent[0]["values"]["CardType"], "OTHER");
  EXPECT_EQ(sent[0]["values"]["TranType"], "PrePaid");
}

// Another card kind is asked for; the answer picks the kind.
TEST_F(ProcessCardTransactionTest, AnotherCardKindIsAskedFor) {
  replies({{"Sale", {approvedSale()}}});
  Run r = run("ProcessCardTransaction", 0,
              request("Debit Card", "Sale", "10.00", "global GLO:CARDNUMBER \"4111\"\n") +
                  "expect message \"Select Card Type\"\nanswer \"&Gift\"\nanswer 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  std::vector<nlohmann::json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["values"]["TranType"], "PrePaid");
}

}  // namespace
}  // namespace kv::testing
