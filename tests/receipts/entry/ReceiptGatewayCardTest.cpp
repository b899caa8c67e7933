// A card sale through the XML gateway on the invoice receipt form, against
// our test gateway: the receipt is stored at once and the customer's cash
// receipt printed from it, OK then saving over that same receipt; a new
// receipt cancelled after its sale asks first, and once its card is
// reversed the stored receipt goes again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "tests/cards/CardGatewayFixture.h"

namespace kv::testing {
namespace {

constexpr const char* ApprovedReturn =
    "ExpressResponseCode=0&ExpressResponseMessage=Approved&TransactionID=900&ApprovalNumber=A77"
    "&ApprovedAmount=12.50&LastFour=1111&CardLogo=Visa";

std::string setupReply() {
  return CardGatewayTest::reply("0", "<Transaction><TransactionSetupID>SETUP-1</TransactionSetupID></Transaction>");
}

std::string queryReply() {
  return CardGatewayTest::reply("0", "<ReportingData><Items><Item><TransactionID>900</TransactionID>"
                                     "<TransactionAmount>12.50</TransactionAmount><ExpirationMonth>09</ExpirationMonth>"
                                     "<ExpirationYear>28</ExpirationYear></Item></Items></ReportingData>");
}

// What the print found: the receipt as stored and the user's print rows.
struct Printed {
  std::string request;
  std::optional<ARRCPTBRecord> stored;
  std::vector<ARINVPRTRecord> rows;
};

class ReceiptGatewayCardTest : public CardGatewayTest {
protected:
  void SetUp() override {
    CardGatewayTest::SetUp();
    realPrint = ProcedureRegistry::instance().replace("PrintCashReceipt", [this] { printed.push_back(whatPrints()); });
  }

  void TearDown() override {
    ProcedureRegistry::instance().replace("PrintCashReceipt", realPrint);
    CardGatewayTest::TearDown();
  }

  Printed whatPrints() {
    Printed p;
    p.request = Decimal(DECIMALVARIABLE).toString(1);
    const ULONG number = static_cast<ULONG>(std::stoul(p.request));
    ACCESS::ARRCPTB.Open();
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    if (ERRORCODE() == 0) p.stored = ARRB;
    ACCESS::ARRCPTB.Close();
    ACCESS::ARINVPRT.Open();
    SET(ARINVPRT);
    for (NEXT(ARINVPRT); ERRORCODE() == 0; NEXT(ARINVPRT)) {
      if (CLIP(ARIP.UserID.view()) == "JD") p.rows.push_back(ARIP);
    }
    ACCESS::ARINVPRT.Close();
    return p;
  }

  template <class Record, class Take>
  static std::vector<Record> rowsOf(File& file, const Record& buffer, Take keep) {
    std::vector<Record> rows;
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) return rows;
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) {
      if (keep(buffer)) rows.push_back(buffer);
    }
    CLOSE(file);
    return rows;
  }

  static std::vector<ARRCPTBRecord> receiptsNumbered(ULONG number) {
    return rowsOf(ARRCPTB, ARRB, [number](const ARRCPTBRecord& r) { return r.ReceiptNumber == number; });
  }

  static std::vector<CSAUTHBRecord> gatewayAuthorisations() {
    return rowsOf(CSAUTHB, CSAB, [](const CSAUTHBRecord& r) { return r.CREDITCARDSYSTEM == 5; });
  }

  // A new receipt of customer 37 for 12.50 with its deposit reference,
  // charged on the hosted page, the card not kept.
  static std::string charged() {
    return "fetch ARBATCHR KEYBATCHID \"43\"\n"
           "type ?ENTEREDCUSTOMER \"37\"\n"
           "type ?ARRB:AMOUNT \"12.50\"\n"
           "type ?ARRB:DepositRef \"DEP-77\"\n"
           "press ?CARDBUTTON\n"
           "answer \"&Process Now\"\n"
           "press ?ResultClose\n"
           "answer \"&No\"\n"
           "window \"Adding a Receipt\"\n"
           "expect field ?ARRB:CHECKNUMBER \"Card: *1111\"\n"
           "expect field ?CARDBUTTON \"&Void\"\n";
  }

  // The gateway approves the sale (and reverses it when asked).
  void approveSale() {
    answers({{"TransactionSetup", {setupReply()}},
             {"TransactionQuery", {queryReply()}},
             {"hosted", std::string("{return}?") + ApprovedReturn},
             {"CreditCardReversal", {reply("0")}}});
  }

  std::vector<Printed> printed;
  std::function<void()> realPrint;
};

// The print reads the stored receipt with the amount, check number and
// deposit reference the form shows; OK afterwards writes over that receipt
// (one row, the description typed after the sale on it), with no other
// station's change found.
TEST_F(ReceiptGatewayCardTest, ASaleStoresAndPrintsTheReceiptThatOkThenSaves) {
  approveSale();
  Run r = testsupport::RunRecorded("UpdateARRecpt", 1,
                                   charged() +
                                       "type ?ARRB:Description \"Paid at the counter\"\n"
                                       "press ?OK\n"
                                       "window \"Overpayment Handling\"\n"
                                       "select ?OVERPAYTYPE 1\n"
                                       "press ?PROCEED\n"
                                       "expect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(printed.size(), 1u);
  const Printed& p = printed[0];
  ASSERT_TRUE(p.stored) << "the receipt is stored before it prints";
  const ULONG number = p.stored->ReceiptNumber;
  EXPECT_EQ(p.request, std::to_string(number) + ".9");
  EXPECT_EQ(Decimal(p.stored->AMOUNT).toString(2), "12.50");
  EXPECT_EQ(CLIP(p.stored->CHECKNUMBER.view()), "Card: *1111");
  EXPECT_EQ(CLIP(p.stored->DepositRef.view()), "DEP-77");
  ASSERT_EQ(p.rows.size(), 1u);
  EXPECT_EQ(p.rows[0].InvoiceID, number);
  EXPECT_EQ(Decimal(p.rows[0].Amount).toString(2), "12.50");
  EXPECT_EQ(CLIP(p.rows[0].CheckNo.view()).substr(0, 4), "Card");

  std::vector<ARRCPTBRecord> saved = receiptsNumbered(number);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(CLIP(saved[0].Description.view()), "Paid at the counter");
  EXPECT_EQ(CLIP(saved[0].CHECKNUMBER.view()), "Card: *1111");
  std::vector<CSAUTHBRecord> cards = gatewayAuthorisations();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].RECEIPTID, number);
}

// Cancelled after its sale, the new receipt asks; "No" keeps it open with
// its card, "Yes" reverses the card and the stored receipt goes.
TEST_F(ReceiptGatewayCardTest, ACancelledNewReceiptLosesItsStoredRowOnceItsCardIsReversed) {
  approveSale();
  Run r = testsupport::RunRecorded(
      "UpdateARRecpt", 1,
      charged() +
          "press ?CANCEL\n"
          "expect message \"If you cancel this window, the |transaction will be reversed.\"\nanswer 2\n"
          "expect field ?CARDBUTTON \"&Void\"\n"
          "expect field ?ARRB:AMOUNT \"12.50\"\n"
          "press ?CANCEL\n"
          "expect message \"If you cancel this window, the |transaction will be reversed.\"\nanswer 1\n"
          "expect field ?ResponseMessage \"Successfully Voided Card Transaction\"\n"
          "press ?ResultClose\n"
          "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(printed.size(), 1u);
  ASSERT_TRUE(printed[0].stored);
  EXPECT_TRUE(receiptsNumbered(printed[0].stored->ReceiptNumber).empty());
  EXPECT_TRUE(gatewayAuthorisations().empty());
}

// A reversal the gateway refuses waits in the queue of voids: the new
// receipt is free of its card and goes as a cancelled one does.
TEST_F(ReceiptGatewayCardTest, ARefusedReversalWaitsInTheQueueAndTheNewReceiptGoes) {
  answers({{"TransactionSetup", {setupReply()}},
           {"TransactionQuery", {queryReply()}},
           {"hosted", std::string("{return}?") + ApprovedReturn},
           {"CreditCardReversal", {reply("101")}},
           {"CreditCardVoid", {reply("101")}},
           {"CreditCardReturn", {reply("101")}}});
  Run r = testsupport::RunRecorded(
      "UpdateARRecpt", 1,
      charged() +
          "press ?CANCEL\n"
          "expect message \"If you cancel this window, the |transaction will be reversed.\"\nanswer 1\n"
          "press ?ResultClose\n"
          "expect message \"The transaction void was not successful\"\nanswer 1\n"
          "expect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(printed.size(), 1u);
  ASSERT_TRUE(printed[0].stored);
  EXPECT_TRUE(receiptsNumbered(printed[0].stored->ReceiptNumber).empty());
  const std::vector<CSAUTHBRecord> queued = gatewayAuthorisations();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].RECEIPTID, 0u);
  EXPECT_NE(queued[0].HEADERID, 0u);
}

}  // namespace
}  // namespace kv::testing
