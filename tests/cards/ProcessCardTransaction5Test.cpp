// The card window of the XML gateway against our test gateway: a hosted
// payment booked only when it comes back under our state value and the
// gateway's record confirms the amount, the numbers each payment takes,
// the reversal chain, a stored card charged, and stored cards added and
// deleted.
#include <gtest/gtest.h>

#include "cards/CardReversal.h"
#include "cards/ExpressCardTransaction.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/kits/CardTokens.h"
#include "tests/cards/CardGatewayFixture.h"

namespace kv::testing {
namespace {

// What the hosted page sends back on approval. Its ID 900 and amount 12.50 are the values
// queryReply("12.50") bears out; LastFour 1111 becomes the "*1111" of the booked row and the card
// ending in the no-reply message.
constexpr const char* ApprovedReturn =
    "ExpressResponseCode=0&ExpressResponseMessage=Approved&TransactionID=900&ApprovalNumber=A77"
    "&ApprovedAmount=12.50&LastFour=1111&CardLogo=Visa";

// The gateway's own record of transaction 900. The amount is a parameter so that a test can make
// the record disagree with the page's return: "12.50" matches ApprovedReturn, "1.00" does not.
std::string queryReply(const std::string& amount) {
  return CardGatewayTest::reply("0", "<ReportingData><Items><Item><TransactionID>900</TransactionID>"
                                     "<TransactionAmount>" + amount +
                                         "</TransactionAmount><ExpirationMonth>09</ExpirationMonth>"
                                         "<ExpirationYear>28</ExpirationYear></Item></Items></ReportingData>");
}

std::string setupReply() { return CardGatewayTest::reply("0", "<Transaction><TransactionSetupID>SETUP-1</TransactionSetupID></Transaction>"); }

// Reads a whole file from its first record to its last. NEXT fills the file's own record buffer,
// so `buffer` must be the one belonging to `file`; push_back copies it before the next read
// overwrites it. Afterwards the buffer no longer holds what the caller had in it.
template <class Record, class Read>
std::vector<Record> rowsOf(File& file, Record& buffer, Read) {
  std::vector<Record> rows;
  OPEN(file);
  // A file that has not been created yet counts as one without rows, so a test can check that
  // nothing was booked before any payment has made the file. Nothing was opened, so there is
  // nothing to close.
  if (ERRORCODE() == ErrorCode::FileNotFound) return rows;
  SET(file);
  for (NEXT(file); ERRORCODE() == 0; NEXT(file)) rows.push_back(buffer);
  CLOSE(file);
  return rows;
}

// The gateway's authorisations (the demo's own are the device client's).
std::vector<CSAUTHBRecord> authorisations() {
  std::vector<CSAUTHBRecord> rows;
  for (const CSAUTHBRecord& row : rowsOf(CSAUTHB, CSAB, 0)) {
    // A charge recorded as sent with no reply carries system 5 as well, so it is counted here
    // along with the booked payments; IsUnansweredCharge tells the two apart.
    if (row.CREDITCARDSYSTEM == 5) rows.push_back(row);
  }
  return rows;
}
// Not filtered: the demo's card is at index 0 and the cards a test adds follow from index 1.
std::vector<ARCCARDRecord> cards() { return rowsOf(ARCCARD, ARCC, 0); }

// The tests drive one procedure, and the fields filled in the call choose what it does: an amount
// with a source file and header ID is a payment, a transaction ID with an authorisation record ID
// is a reversal, a customer alone adds a card, and a customer with a token deletes one. The
// helpers build the payment calls and prepare or read the data files around them.
class ProcessCardTransaction5Test : public CardGatewayTest {
protected:
  // Customer 2's stored card of the demo, "4242", with its token PA-777.
  static void storeTheCardsToken() {
    OPEN(ARCCARD);
    SET(ARCCARD);
    // Takes the first record without looking for the customer, so it relies on the demo's card
    // being the first one in the file.
    NEXT(ARCCARD);
    ASSERT_EQ(ERRORCODE(), 0);
    // The token goes into the record that NEXT has just read into ARCC; the PUT below writes that
    // same record back, and without it the payment would not find the token in the file.
    ASSERT_TRUE(StoreCardToken(ARCC, "PA-777"));
    PUT(ARCCARD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCCARD);
  }

  // A register sale for customer 2, who has the stored card. With source file "CSHeadB" the header
  // ID 5 ends up in the row's HEADERID.
  static ExpressCardCall registerSale() {
    ExpressCardCall call;
    call.Amount = Decimal::parse("30.00").value();
    call.CustomerID = 2;
    call.SourceFile = "CSHeadB";
    call.HeaderID = 5;
    return call;
  }

  // A payment on a receipt: with source file "ARRcptB" the header ID 42 ends up in the row's
  // RECEIPTID instead of HEADERID. Customer 1 makes the window ask before it goes to the hosted
  // page; the scripts for customer 0 have no such question to answer.
  static ExpressCardCall receiptPayment(LONG customer) {
    ExpressCardCall call;
    call.Amount = Decimal::parse("12.50").value();
    call.CustomerID = customer;
    call.SourceFile = "ARRcptB";
    call.HeaderID = 42;
    return call;
  }

  Run pay(const ExpressCardCall& call, const std::string& script) {
    return run("PayByGateway", [call] { ProcessCardTransaction5(call); }, script);
  }

  // Reads the ticket number (true) or the reference number (false) from the first company record.
  // The value is the last number taken, not the next one free: after a payment sent with ticket
  // 8562 the counter reads 8562, and the following payment sends 8563.
  static std::string companyCounter(bool ticket) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    std::string value = CLIP(ticket ? SYS.CardTicketNumber.view() : SYS.CardReferenceNumber.view());
    CLOSE(SYSTEMS);
    return value;
  }
};

// Customer 1 keeps no cards: "&Process Now" goes to the hosted page with
// the payment's fresh numbers; the return under our state, confirmed by
// the query, books one row; the next payment takes the next numbers.
TEST_F(ProcessCardTransaction5Test, AConfirmedHostedPaymentBooksItsRow) {
  answers({{"TransactionSetup", {setupReply()}},
           {"TransactionQuery", {queryReply("12.50")}},
           {"hosted", std::string("{return}?") + ApprovedReturn}});
  Run r = pay(receiptPayment(1), "answer \"&Process Now\"\npress ?ResultClose\nanswer \"&No\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(result, "Approved");
  // The query has to come after the page's return, because it asks about the transaction ID that
  // the return brings. The approval in the return is not enough by itself to book the payment.
  EXPECT_EQ(requestNames(), (std::vector<std::string>{"TransactionSetup", "HostedPage", "TransactionQuery"}));
  const nlohmann::json setup = requests()[0];
  EXPECT_EQ(setup["host"], "transaction.test");
  EXPECT_EQ(setup["path"], "/ExternalHttpHandler.ashx");
  EXPECT_EQ(setup["xmlns"], "https://transaction.example/");
  EXPECT_EQ(setup["values"]["TransactionAmount"], "12.50");
  EXPECT_EQ(setup["values"]["TicketNumber"], "8562");
  EXPECT_EQ(setup["values"]["ReferenceNumber"], "102207");
  EXPECT_EQ(setup["values"]["AccountToken"], AccountToken);
  // Only checks that some billing address goes along, so the test does not depend on the demo
  // customer's address.
  EXPECT_EQ(setup["values"]["BillingAddress1"].get<std::string>().empty(), false);
  // The query goes to the reporting host, while the setup went to the transaction host; the two
  // are separate settings of the gateway.
  EXPECT_EQ(requests()[2]["host"], "reporting.test");
  EXPECT_EQ(requests()[2]["values"]["TransactionID"], "900");
  EXPECT_EQ(companyCounter(true), "8562");
  EXPECT_EQ(companyCounter(false), "102207");

  std::vector<CSAUTHBRecord> rows = authorisations();
  ASSERT_EQ(rows.size(), 1u);
  const CSAUTHBRecord& row = rows[0];
  EXPECT_EQ(row.CREDITCARDSYSTEM, 5);
  EXPECT_EQ(row.RECEIPTID, 42u);
  // Made from the LastFour of the page's return, 1111, with an asterisk in front. The full number
  // never passes through this side in a hosted payment.
  EXPECT_EQ(CLIP(row.CARDNO.view()), "*1111");
  EXPECT_EQ(Decimal(row.AMOUNT).toString(2), "12.50");
  EXPECT_EQ(CLIP(row.TRANSACTIONID.view()), "900");
  EXPECT_EQ(CLIP(row.GATEWAYTRANSACTIONID.view()), "900");
  EXPECT_EQ(CLIP(row.TRANCODE.view()), "8562");
  EXPECT_EQ(CLIP(row.TRANSACTIONREFERENCE.view()), "102207");
  EXPECT_EQ(CLIP(row.CARDTYPE.view()), "Visa");
  EXPECT_EQ(CLIP(row.ACCOUNTENTRYMETHOD.view()), "Keyed");
  EXPECT_EQ(CLIP(row.CASHIER.view()), "JD");

  // The reset clears the recorded requests, so index 0 below is the second payment's setup. The
  // data files are not touched: the counters go on from 8562 and 102207, and the first payment's
  // row is still there.
  server.reset();
  answers({{"TransactionSetup", {setupReply()}}, {"hosted", "{return}?HostedPaymentStatus=Cancelled"}});
  Run again = pay(receiptPayment(0), "");
  ASSERT_EQ(again.result.status, 0) << again.result.failure << again.trace();
  EXPECT_EQ(result, "");
  // The numbers are taken before the page is shown, so this payment uses up 8563 and 102208
  // although it ends cancelled.
  EXPECT_EQ(requests()[0]["values"]["TicketNumber"], "8563");
  EXPECT_EQ(requests()[0]["values"]["ReferenceNumber"], "102208");
  // The one row is the first payment's; the cancelled one added none.
  EXPECT_EQ(authorisations().size(), 1u);
}

// A return the gateway's record does not bear out, or one without our
// state value, books nothing.
TEST_F(ProcessCardTransaction5Test, AnUnconfirmedReturnBooksNothing) {
  // `sent` shows how far the payment got before it was turned down, and `messages` what the user
  // was told in a message box.
  struct Case {
    const char* name;
    std::string hosted;
    std::string queried;
    std::vector<std::string> sent;
    std::vector<std::string> messages;
  };
  // The first case reaches the query and fails on 1.00 against 12.50. The other two must stop
  // before it: the forged return has another word where our state value belongs, and the declined
  // one has response code 20. Their query answer is nevertheless a matching 12.50, so a payment
  // that went on to ask would be confirmed, and the checks below would fail.
  const Case cases[] = {
      {"other amount", std::string("{return}?") + ApprovedReturn, "1.00",
       {"TransactionSetup", "HostedPage", "TransactionQuery"}, {}},
      {"forged return", std::string("{loopback}/return/forged?") + ApprovedReturn, "12.50",
       {"TransactionSetup", "HostedPage"},
       {"Card Payment: The payment page came back without this payment's mark. Nothing was recorded."}},
      {"declined", "{return}?ExpressResponseCode=20&ExpressResponseMessage=Declined&TransactionID=901", "12.50",
       {"TransactionSetup", "HostedPage"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.reset();
    answers({{"TransactionSetup", {setupReply()}}, {"TransactionQuery", {queryReply(c.queried)}}, {"hosted", c.hosted}});
    // A case with a message ends at that message box, with no result window to close; the others
    // end at the result window showing the declined image.
    std::string script = c.messages.empty() ? "expect visible ?DeclinedImage\npress ?ResultClose\n" : "answer 1\n";
    Run r = pay(receiptPayment(0), script);
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_EQ(result, "");
    EXPECT_EQ(requestNames(), c.sent);
    EXPECT_EQ(r.messages(), c.messages);
    // The rows are not cleared between the cases, so a row booked by one case would also show up
    // in those after it.
    EXPECT_TRUE(authorisations().empty());
  }
}

// Reversal and void refused, the return taken: three requests in order,
// each with the payment's own numbers, the return for the stored amount.
TEST_F(ProcessCardTransaction5Test, TheReversalChainEndsAtTheFirstSuccess) {
  OPEN(CSAUTHB);
  // CREATE makes the file but does not open it, hence the second OPEN. A file that already exists
  // is kept with its rows.
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(CSAUTHB);
    OPEN(CSAUTHB);
  }
  // Blanks what an earlier read left in the buffer, so that the row holds only the values set
  // here.
  CLEAR(CSAUTHB);
  CSAB.RECORDID = 7;
  CSAB.CREDITCARDSYSTEM = 5;
  CSAB.AMOUNT = Decimal::parse("12.50").value();
  CSAB.TRANCODE = "8562";
  CSAB.TRANSACTIONREFERENCE = "102207";
  CSAB.TRANSACTIONID = "900";
  CSAB.GATEWAYTRANSACTIONID = "900";
  ADD(CSAUTHB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(CSAUTHB);
  // Code 101 refuses a request and 0 accepts it. The chain goes on only after a refusal: reversal
  // 101, void 101, return 0 gives three requests, while a reversal answered with 0 would be the
  // only one.
  answers({{"CreditCardReversal", {reply("101")}}, {"CreditCardVoid", {reply("101")}},
           {"CreditCardReturn", {reply("0")}}});
  ExpressCardCall call;
  call.Amount = Decimal::parse("12.50").value();
  call.TransactionID = "900";
  // Points at the row with RECORDID 7 added above. The call itself carries no ticket or reference
  // number, so the 8562 and 102207 checked below can only come from that row.
  call.AuthRecordID = 7;
  // The window speaks of a voided transaction whichever step of the chain succeeded; here it was
  // the return.
  Run r = run("ReverseByGateway", [call] { ProcessCardTransaction5(call); },
              "expect visible ?ApprovedImage\nexpect field ?ResponseMessage \"Successfully Voided Card Transaction\"\n"
              "press ?ResultClose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(result, "Success");
  EXPECT_EQ(requestNames(), (std::vector<std::string>{"CreditCardReversal", "CreditCardVoid", "CreditCardReturn"}));
  for (const nlohmann::json& sent : requests()) {
    EXPECT_EQ(sent["values"]["TransactionID"], "900");
    EXPECT_EQ(sent["values"]["TicketNumber"], "8562");
    EXPECT_EQ(sent["values"]["ReferenceNumber"], "102207");
  }
  EXPECT_EQ(requests()[2]["values"]["TransactionAmount"], "12.50");
}

// From the customer form: a card added by number goes to the gateway and
// keeps only its last four digits and the sealed token; one added by token
// posts nothing and needs its logo; a delete asks the gateway.
TEST_F(ProcessCardTransaction5Test, StoredCardsAreAddedAndDeleted) {
  answers({{"PaymentAccountCreate",
            {reply("0", "<PaymentAccount><PaymentAccountID>PA-123-456</PaymentAccountID><PaymentBrand>Visa</PaymentBrand></PaymentAccount>")}},
           {"PaymentAccountDelete", {reply("0")}}});
  // No amount, transaction or token is set, which brings up the window for adding a card.
  ExpressCardCall add;
  add.CustomerID = 1;
  // The selections are positions in the lists, not values. Position 10 of the months is "09", so
  // one entry stands before January, and position 4 of the years is "28". The token test below
  // fits the same lists: position 3 is "02" and position 3 is "27".
  Run byNumber = run("AddCard", [add] { ProcessCardTransaction5(add); },
                     "type ?LOC:EnteredCardNo \"4111111111111111\"\nselect ?LOC:ENTEREDEXPIRATIONMONTH 10\n"
                     "select ?LOC:ENTEREDEXPIRATIONYEAR 4\npress ?AddOK\n");
  ASSERT_EQ(byNumber.result.status, 0) << byNumber.result.failure << byNumber.trace();
  EXPECT_EQ(result, "Added");
  ASSERT_EQ(requestNames(), std::vector<std::string>{"PaymentAccountCreate"});
  EXPECT_EQ(requests()[0]["host"], "services.test");
  EXPECT_EQ(requests()[0]["values"]["CardNumber"], "4111111111111111");
  EXPECT_EQ(requests()[0]["values"]["ExpirationMonth"], "09");
  EXPECT_EQ(requests()[0]["values"]["ExpirationYear"], "28");
  std::vector<ARCCARDRecord> stored = cards();
  ASSERT_EQ(stored.size(), 2u);  // the demo's card of customer 2 and the new one
  const ARCCARDRecord& card = stored[1];
  EXPECT_EQ(card.CUSTOMERID, 1u);
  EXPECT_EQ(CLIP(card.MaskedAccount.view()), "1111");
  EXPECT_EQ(CLIP(card.BRAND.view()), "Visa");
  EXPECT_EQ(CLIP(card.EXPIRYDATE.view()), "09/28");
  EXPECT_EQ(CardTokenOf(card), "PA-123-456");
  // The token must not be readable in the row: the sealed field does not contain its text and the
  // plain AccountToken field stays empty. CardTokenOf is the way to get it back.
  EXPECT_EQ(CLIP(card.SealedToken.view()).find("PA-123-456"), std::string::npos);
  EXPECT_TRUE(CLIP(card.AccountToken.view()).empty());

  server.reset();
  // The first OK is pressed without a logo. The question comes before the logo check, so it is
  // answered once, the missing logo is told, and after logo 2 (MasterCard) is chosen the question
  // has to be answered again.
  Run byToken = run("AddCard", [add] { ProcessCardTransaction5(add); },
                    "type ?LOC:EnteredCardNo \"4242\"\nselect ?LOC:ENTEREDEXPIRATIONMONTH 3\n"
                    "select ?LOC:ENTEREDEXPIRATIONYEAR 3\ntype ?LOC:EnteredToken \"TOK-9\"\npress ?AddOK\n"
                    "answer \"&Yes\"\nanswer 1\n"
                    "select ?LOC:ENTEREDCARDLOGO 2\npress ?AddOK\nanswer \"&Yes\"\nanswer 1\n");
  ASSERT_EQ(byToken.result.status, 0) << byToken.result.failure << byToken.trace();
  EXPECT_EQ(result, "Added");
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(byToken.messages(),
            (std::vector<std::string>{"Add Card Token?: Is this a card token you wish to add to|this customer's list of credit cards?",
                                      "No Card Logo Selected: Please select a card logo.",
                                      "Add Card Token?: Is this a card token you wish to add to|this customer's list of credit cards?",
                                      "Card Added: Card has been added to this customer's|list of credit cards."}));
  ASSERT_EQ(cards().size(), 3u);
  EXPECT_EQ(CLIP(cards()[2].BRAND.view()), "MasterCard");
  EXPECT_EQ(CLIP(cards()[2].EXPIRYDATE.view()), "02/27");
  EXPECT_EQ(CardTokenOf(cards()[2]), "TOK-9");

  answers({{"PaymentAccountDelete", {reply("0")}}});
  ExpressCardCall remove;
  remove.CustomerID = 1;
  // A token given with a customer and no amount asks for a deletion; it is sent to the gateway as
  // the PaymentAccountID.
  remove.TokenOrQuery = "PA-123-456";
  Run deleted = run("DeleteCard", [remove] { ProcessCardTransaction5(remove); }, "");
  ASSERT_EQ(deleted.result.status, 0) << deleted.result.failure << deleted.trace();
  EXPECT_EQ(result, "Deleted");
  ASSERT_EQ(requestNames(), std::vector<std::string>{"PaymentAccountDelete"});
  EXPECT_EQ(requests()[0]["values"]["PaymentAccountID"], "PA-123-456");
}

// A customer with a stored card is charged by its token; the row keeps
// the numbers a reversal sends, and a register sale is linked to its sale.
TEST_F(ProcessCardTransaction5Test, AStoredCardIsChargedByItsToken) {
  // A failed ASSERT inside the helper leaves only the helper, so this wrapper is what stops the
  // test when the token could not be stored.
  ASSERT_NO_FATAL_FAILURE(storeTheCardsToken());
  answers({{"CreditCardSale",
            {reply("0", "<Transaction><TransactionID>12345678901234567890</TransactionID><ApprovalNumber>B1</ApprovalNumber></Transaction>",
                   "Approved")}}});
  const ExpressCardCall call = registerSale();
  Run r = run("PayStored", [call] { ProcessCardTransaction5(call); },
              "expect rows ?SavedCards 1\nexpect row ?SavedCards 1 \"4242\"\npress ?UseCard\nexpect visible ?ApprovedImage\n"
              "press ?ResultClose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(result, "Approved");
  ASSERT_EQ(requestNames(), std::vector<std::string>{"CreditCardSale"});
  EXPECT_EQ(requests()[0]["values"]["PaymentAccountID"], "PA-777");
  EXPECT_EQ(requests()[0]["values"]["TransactionAmount"], "30.00");
  std::vector<CSAUTHBRecord> rows = authorisations();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].HEADERID, 5u);
  EXPECT_EQ(CLIP(rows[0].ACCOUNTENTRYMETHOD.view()), "On File");
  EXPECT_EQ(CLIP(rows[0].CARDNO.view()), "*4242");
  // The gateway's ID has 20 digits and this field keeps the first 16. The whole ID is in
  // GATEWAYTRANSACTIONID, so that is the field to use where the gateway must recognise the
  // transaction.
  EXPECT_EQ(CLIP(rows[0].TRANSACTIONID.view()), "1234567890123456");
  EXPECT_EQ(CLIP(rows[0].GATEWAYTRANSACTIONID.view()), "12345678901234567890");
  EXPECT_EQ(CLIP(rows[0].TRANCODE.view()), "8562");
  EXPECT_EQ(CLIP(rows[0].TRANSACTIONREFERENCE.view()), "102207");
}

// A stored card charged that the gateway never answered may have been
// charged: the charge is recorded with the payment's numbers under the
// holder of register 100, told, and nothing is booked; the retry pass
// sends the reversal with those numbers, the gateway's transaction ID
// being unknown, and the reversal taken ends it. Refused all along the
// chain, it ends told: the gateway took no such charge.
TEST_F(ProcessCardTransaction5Test, AStoredCardChargeWithNoReplyIsRecordedAndReversedByItsNumbers) {
  ASSERT_NO_FATAL_FAILURE(storeTheCardsToken());
  // Both rounds run on the same data, so the first must leave no row behind for the second to find
  // exactly one.
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "reversed");
    server.reset();
    answers({{"CreditCardSale", {"{no reply}"}}});
    const ExpressCardCall call = registerSale();
    Run r = run("PayStored", [call] { ProcessCardTransaction5(call); },
                "press ?UseCard\nexpect message \"The card processor did not answer.||The card ending 4242 may have "
                "been charged 30.00.|The charge is recorded\"\nanswer 1\nexpect visible ?DeclinedImage\n"
                "press ?ResultClose\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_EQ(result, "");
    std::vector<CSAUTHBRecord> rows = authorisations();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(IsUnansweredCharge(rows[0]));
    // The row hangs under the holder sale instead of sale 5, so the sale does not look paid by a
    // charge nobody confirmed.
    EXPECT_NE(rows[0].HEADERID, 5u) << "nothing is booked to the sale";
    EXPECT_EQ(CLIP(rows[0].CARDNO.view()), "*4242");
    EXPECT_EQ(CLIP(rows[0].TRANSACTIONID.view()), "");
    const std::string ticket = CLIP(rows[0].TRANCODE.view()), reference = CLIP(rows[0].TRANSACTIONREFERENCE.view());
    // Compared with the counters and not with fixed numbers, because the second round takes the
    // next ticket and reference.
    EXPECT_EQ(ticket, companyCounter(true));
    EXPECT_EQ(reference, companyCounter(false));

    // Drops the unanswered sale from the recorded requests, so that index 0 below is the first
    // request of the retry pass.
    server.reset();
    if (refused)
      answers({{"CreditCardReversal", {reply("101")}}, {"CreditCardVoid", {reply("101")}},
               {"CreditCardReturn", {reply("101")}}});
    else
      answers({{"CreditCardReversal", {reply("0")}}});
    // A refusal by all three steps shows the declined window and then the message about the
    // charge; a reversal taken at once shows only the approved window.
    const std::string closing =
        refused ? "expect visible ?DeclinedImage\npress ?ResultClose\nexpect message \"The card processor refused to "
                  "reverse a card transaction that had no reply:|  a charge of 30.00 to the card ending 4242, sent \"\n"
                  "answer 1\n"
                : "expect visible ?ApprovedImage\npress ?ResultClose\n";
    Run retry = run("RetryPass", [] { RetryQueuedCardTransactions(); }, closing);
    ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
    ASSERT_FALSE(requests().empty());
    const nlohmann::json reversal = requests()[0];
    EXPECT_EQ(reversal["root"], "CreditCardReversal");
    EXPECT_EQ(reversal["values"]["TicketNumber"], ticket);
    EXPECT_EQ(reversal["values"]["ReferenceNumber"], reference);
    // The lost reply would have brought the ID, so it goes out empty and the gateway has only the
    // ticket and reference numbers to find the charge by.
    EXPECT_EQ(reversal["values"]["TransactionID"], "");
    EXPECT_EQ(reversal["values"]["TransactionAmount"], "30.00");
    EXPECT_EQ(requests().size(), refused ? 3u : 1u);
    // The row goes in both rounds: reversed, there is nothing left to undo; refused by the whole
    // chain, there is no charge to retry.
    EXPECT_TRUE(authorisations().empty());
  }
}

// A hosted payment the page approved whose confirmation never came back
// may have charged the card: it is recorded with the gateway's transaction
// ID under the holder, told, and nothing is booked.
TEST_F(ProcessCardTransaction5Test, AHostedPaymentWhoseConfirmationHadNoReplyIsRecorded) {
  // Here the page says approved and the query gets no answer, so the outcome is unknown. That
  // differs from a query that answers with another amount, which records nothing.
  answers({{"TransactionSetup", {setupReply()}},
           {"TransactionQuery", {"{no reply}"}},
           {"hosted", std::string("{return}?") + ApprovedReturn}});
  Run r = pay(receiptPayment(0), "expect message \"The card processor did not answer.||The card ending 1111 may have "
                                 "been charged 12.50.\"\nanswer 1\npress ?ResultClose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(result, "");
  std::vector<CSAUTHBRecord> rows = authorisations();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(IsUnansweredCharge(rows[0]));
  // The payment was for receipt 42, but the recorded charge carries no receipt, so the receipt
  // does not count as paid by card.
  EXPECT_EQ(rows[0].RECEIPTID, 0u);
  // Unlike a stored card charge without a reply, the ID is known here, because the page's return
  // brought it before the query was sent.
  EXPECT_EQ(CLIP(rows[0].GATEWAYTRANSACTIONID.view()), "900");
  EXPECT_EQ(Decimal(rows[0].AMOUNT).toString(2), "12.50");
}

}  // namespace
}  // namespace kv::testing
