// The card transaction review: every authorisation, newest first, with its
// customer and document; sorting by a heading; whole card numbers masked;
// the query of a gateway row.
#include <gtest/gtest.h>

#include "platform/data/FileErrors.h"
#include "platform/dictionary/CSAUTHB.h"
#include "tests/cards/CardGatewayFixture.h"

namespace kv::testing {
namespace {

class ReviewCreditCardTransactionsTest : public CardGatewayTest {
protected:
  // Adds an authorisation of the gateway dated the 2026-03-`day`.
  static void addAuthorisation(ULONG id, int day, ULONG receipt, const char* cardNumber, const char* amount) {
    OPEN(CSAUTHB);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(CSAUTHB);
      OPEN(CSAUTHB);
    }
    CLEAR(CSAUTHB);
    CSAB.RECORDID = id;
    CSAB.CREDITCARDSYSTEM = 5;
    CSAB.RECEIPTID = receipt;
    CSAB.CARDTYPE = "Visa";
    CSAB.CARDNO = cardNumber;
    CSAB.AMOUNT = Decimal::parse(amount).value();
    CSAB.Date = DATE(3, day, 2026);
    CSAB.TRANSACTIONID = "900";
    CSAB.GATEWAYTRANSACTIONID = "90000000000000000001";
    ADD(CSAUTHB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CSAUTHB);
  }

  // The rows of the gateway's authorisations the list shows, in order.
  static std::string rowsScript(const std::vector<std::pair<int, std::string>>& rows) {
    std::string script;
    for (const auto& [row, text] : rows) script += "expect row ?LIST " + std::to_string(row) + " \"" + text + "\"\n";
    return script;
  }
};

// The demo's own authorisations are older than these; a register sale's
// row shows no customer or document, a whole number shows masked, and the
// date's heading turns the order round.
TEST_F(ReviewCreditCardTransactionsTest, TheListOpensNewestFirstAndSortsByItsHeadings) {
  addAuthorisation(501, 30, 0, "4111111111111111", "12.50");
  addAuthorisation(502, 29, 7404, "*1111", "99.00");
  Run r = run("Review", [] { CallProcedure("ReviewCreditCardTransactions"); },
              rowsScript({{1, "\t\tVisa\t****1111\t03/30/26"}, {2, "(8) Coastal Fire Protection LLC\tUnposted Receipt 7404\tVisa\t*1111"}}) +
                  "expect rows ?LIST 5\n"
                  // "Date[-]" sorts oldest first, then "Date[+]" newest first again.
                  "header ?LIST 5\nexpect row ?LIST 5 \"03/30/26\"\nexpect row ?LIST 4 \"03/29/26\"\n"
                  "header ?LIST 6\nexpect row ?LIST 1 \"03/30/26\"\n"
                  "header ?LIST 7\nexpect row ?LIST 1 \"12.50\"\nexpect row ?LIST 5 \"103.50\"\n"
                  "header ?LIST 7\nexpect row ?LIST 1 \"103.50\"\n"
                  "press ?CLOSE\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(r.trace().find("4111111111111111"), std::string::npos);
}

// "Query" asks the gateway for the row's transaction by its whole ID.
TEST_F(ReviewCreditCardTransactionsTest, QueryShowsTheGatewaysRecord) {
  addAuthorisation(501, 30, 0, "*1111", "12.50");
  answers({{"TransactionQuery",
            {reply("0", "<ReportingData><Items><Item><TransactionID>90000000000000000001</TransactionID>"
                        "<TransactionAmount>12.50</TransactionAmount></Item></Items></ReportingData>")}}});
  Run r = run("Review", [] { CallProcedure("ReviewCreditCardTransactions"); },
              "select ?LIST 1\npress ?QUERY\nwindow \"Process Credit Card\"\n"
              "expect field ?QueryTRANSACTIONAMOUNT \"12.50\"\npress ?QueryClose\npress ?CLOSE\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(requestNames(), std::vector<std::string>{"TransactionQuery"});
  EXPECT_EQ(requests()[0]["values"]["TransactionID"], "90000000000000000001");
}

}  // namespace
}  // namespace kv::testing
