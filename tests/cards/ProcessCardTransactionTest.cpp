// The device client's card transactions against our test processor: the
// request document as sent (swiped or keyed, the sign rewrite, escaping,
// the duplicate override), the outcome in the card-result globals, and the
// messages and approval window the user sees.
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/CardReversal.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/CSAUTHB.h"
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
