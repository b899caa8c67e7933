// The register's card work against the tests' own card processors: the
// void of a finished sale sent quietly to the device client (setting 1),
// with a processor that approves and with one nobody reaches, and through
// the card client (setting 2), which removes what it voided itself; the
// void list offers sales, never a cash movement of the drawer; a card
// charged at the total, or voided, whose reply never comes (the processor
// drops the connection or keeps silent past the client's wait), and the
// gift card taken through the card device server of setting 2; the card
// tender of the gateways (settings 5 and 6), which charge the sale's own
// amount and book the card only on an approval, and their payments with no
// reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/CardReversal.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"
#include "tests/cards/CardClientFixture.h"
#include "tests/cards/CardDeviceFixture.h"
#include "tests/cards/CardGatewayFixture.h"
#include "tests/cards/CardIntegratorFixture.h"
#include "tests/support/CardClientStandIn.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testing {
namespace RegisterCardTestInternal {

// The register files start empty: the sales and authorisations are the
// test's own.
void emptyRegisterFiles() {
  for (File* file : {static_cast<File*>(&CSHEADB), static_cast<File*>(&CSDETB), static_cast<File*>(&CSAUTHB)}) {
    OPEN(*file);
    if (ERRORCODE() == ErrorCode::FileNotFound) CREATE(*file);
    else EMPTY(*file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(*file);
  }
}

void addRecord(File& file) {
  OPEN(file);
  ADD(file);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(file);
}

// A finished sale of register 1 paid by card.
void addCardSale(ULONG sale, BYTE processor) {
  CLEAR(CSHEADB);
  CSHB.RECORDID = sale;
  CSHB.BATCHID = 1;
  CSHB.InvoiceNo = std::to_string(sale);
  CSHB.BillToLine1 = "Cash Sale";
  CSHB.TOTAL = *Decimal::parse("25.00");
  CSHB.CreditCardAmount = *Decimal::parse("25.00");
  CSHB.Date = DATE(3, 16, 2026);
  addRecord(CSHEADB);
  CLEAR(CSAUTHB);
  CSAB.RECORDID = 801;
  CSAB.CREDITCARDSYSTEM = processor;
  CSAB.HEADERID = sale;
  CSAB.TRANTYPE = "Credit";
  CSAB.TRANCODE = "Sale";
  CSAB.AMOUNT = *Decimal::parse("25.00");
  CSAB.REFNO = "R801";
  CSAB.AUTHCODE = "A801";
  CSAB.ACQREFDATA = "U801";
  CSAB.CARDNO = "****1111";
  addRecord(CSAUTHB);
}

// 50.00 put into the drawer of register 1 from transit.
void addPayIn(ULONG id) {
  CLEAR(CSHEADB);
  CSHB.RECORDID = id;
  CSHB.BATCHID = 1;
  CSHB.BillToLine1 = "Cash Added to Drawer from Transit";
  CSHB.TOTAL = *Decimal::parse("50.00");
  CSHB.DrawerAmount = *Decimal::parse("50.00");
  CSHB.TransitDestination = "Transit";
  CSHB.TransitAccount = "1000-00";
  CSHB.Date = DATE(3, 16, 2026);
  addRecord(CSHEADB);
}

// The register of the sale on file, 0 when it is gone.
ULONG registerOf(ULONG sale) {
  ULONG found = 0;
  OPEN(CSHEADB);
  CLEAR(CSHEADB);
  CSHB.RECORDID = sale;
  GET(CSHEADB, CSHB.KEYRECORDID);
  if (ERRORCODE() == 0) found = CSHB.BATCHID;
  CLOSE(CSHEADB);
  return found;
}

// The sale of the authorisation 801, 0 when it is gone.
ULONG saleOfCard801() {
  ULONG found = 0;
  OPEN(CSAUTHB);
  CLEAR(CSAUTHB);
  CSAB.RECORDID = 801;
  GET(CSAUTHB, CSAB.KEYRECORDID);
  if (ERRORCODE() == 0) found = CSAB.HEADERID;
  CLOSE(CSAUTHB);
  return found;
}

constexpr const char* VoidTheCardSale = R"(fetch CSBATCH KEYBATCHID "1"
window "Select a Sale to Void"
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "9501"
press ?Void
expect message "A card transaction has already been authorized|for this sale. If you void this sale"
answer "&Yes"
)";

// The processor's ways of never replying: the connection dropped once the
// request is in, or held with no word until the client's wait (two
// seconds here) runs out.
const char* const NoReplies[] = {"{no reply}", "{silent}"};

class RegisterOnTheDeviceClient : public CardDeviceTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardDeviceTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    addCardSale(9501, 1);
    addPayIn(9502);
  }
};

// A void asks only its own questions: the processor's "Completed Status"
// of the reversal is kept back, and so is "Server Not Found" when no
// processor answers, where the one message left says the reversal waits.
TEST_F(RegisterOnTheDeviceClient, AVoidRunsQuietlyAndOffersSalesOnly) {
  replies({{"VoidSale", {reply({{"CmdStatus", "Approved"}, {"RefNo", "V801"}, {"AuthCode", "A801"}})}}});
  Run approved = run("VoidSale", 0, std::string(VoidTheCardSale) + R"(expect rows ?BROWSE:1 0
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(approved.result.status, 0) << approved.result.failure << approved.trace();
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0]["values"]["TranCode"], "VoidSale");
  EXPECT_EQ(registerOf(9501), 0u);
  EXPECT_EQ(saleOfCard801(), 0u);
  EXPECT_EQ(registerOf(9502), 1u) << "the cash movement stays";

  addCardSale(9501, 1);
  setting("CardServerHosts", "down.test:9");
  Run unreached = run("VoidSale", 0, std::string(VoidTheCardSale) + R"(expect message "A card transaction was not successful and|will be processed automatically at a later time."
answer 1
expect rows ?BROWSE:1 0
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(unreached.result.status, 0) << unreached.result.failure << unreached.trace();
  EXPECT_EQ(registerOf(9501), 100u);
  EXPECT_EQ(saleOfCard801(), 9501u);
}

// A void whose reply never comes may not have reversed the card: the
// authorisation waits for the retry pass, as one nobody could be sent.
TEST_F(RegisterOnTheDeviceClient, AVoidWithNoReplyWaitsToBeSentAgain) {
  setting("CardServerReplySeconds", "2");
  for (const char* noReply : NoReplies) {
    SCOPED_TRACE(noReply);
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    addCardSale(9501, 1);
    server.reset();
    replies({{"VoidSale", {std::string(noReply)}}});
    Run r = run("VoidSale", 0, std::string(VoidTheCardSale) + R"(expect message "A card transaction was not successful and|will be processed automatically at a later time."
answer 1
expect rows ?BROWSE:1 0
press ?Cancel
expect closed 2
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(registerOf(9501), 100u) << "the voided sale waits under the holder";
    EXPECT_EQ(saleOfCard801(), 9501u);
  }
}

// A sale of register 1 for `total`, nothing paid yet.
void addOpenSale(ULONG sale, const char* total) {
  CLEAR(CSHEADB);
  CSHB.RECORDID = sale;
  CSHB.BATCHID = 1;
  CSHB.InvoiceNo = std::to_string(sale);
  CSHB.BillToLine1 = "Cash Sale";
  CSHB.SUBTOTAL = *Decimal::parse(total);
  CSHB.TOTAL = *Decimal::parse(total);
  CSHB.Date = DATE(3, 16, 2026);
  addRecord(CSHEADB);
}

// A sale total cancelled after its card was taken sends the card's
// reversal; one whose reply never comes is told by the device client and
// waits for the retry pass, as a reversal nobody could be sent.
TEST_F(RegisterOnTheDeviceClient, ACancelledTotalWhoseReversalHasNoReplyParksIt) {
  setting("CardServerReplySeconds", "2");
  for (const char* noReply : NoReplies) {
    SCOPED_TRACE(noReply);
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    addOpenSale(9701, "25.00");
    CLEAR(CSAUTHB);
    CSAB.RECORDID = 801;
    CSAB.CREDITCARDSYSTEM = 1;
    CSAB.HEADERID = 9701;
    CSAB.TRANTYPE = "Credit";
    CSAB.TRANCODE = "Sale";
    CSAB.AMOUNT = *Decimal::parse("25.00");
    CSAB.REFNO = "R801";
    CSAB.CARDNO = "****1111";
    addRecord(CSAUTHB);
    server.reset();
    replies({{"VoidSale", {std::string(noReply)}}});
    Run r = run("TotalSale", 0, R"(fetch CSHEADB KEYRECORDID "9701"
window "Sale Total"
expect field ?CSHB:CreditCardAmount "25.00"
press ?Cancel
expect message "A card transaction has already been authorized"
answer 1
expect message "Processing Unsuccessful. Check your Internet Connection."
answer 1
expect message "A card transaction was not successful and|will be processed automatically at a later time."
answer 1
expect closed 2
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0]["values"]["TranCode"], "VoidSale");
    const ULONG holder = saleOfCard801();
    EXPECT_NE(holder, 9701u);
    EXPECT_EQ(registerOf(holder), 100u) << "the reversal waits under the holder";
  }
}

// A card charged at the sale total whose reply never comes: the cashier is
// told the card may have been charged and the charge is recorded with its
// reversal owed; the card taken again in the same form is the sale's one
// card payment.
TEST_F(RegisterOnTheDeviceClient, AChargeWithNoReplyAtTheTotalIsRecordedAndTakingItAgainChargesOnce) {
  testsupport::PrintSpoolFolder spool{"kv-device-tender"};
  setting("ReceiptPrinterPaper", "Roll");
  setting("ReceiptPrinter", "Counter_1");
  setting("CardServerReplySeconds", "2");
  for (const char* noReply : NoReplies) {
    SCOPED_TRACE(noReply);
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    server.reset();
    replies({{"Sale", {std::string(noReply),
                       reply({{"CmdStatus", "Approved"}, {"RefNo", "R2"}, {"AuthCode", "A2"}, {"TextResponse", "AP"}})}}});
    addOpenSale(9701, "10.73");
    Run r = run("TotalSale", 0, R"(fetch CSHEADB KEYRECORDID "9701"
window "Sale Total"
press ?CreditButton
window "Adding a Payment"
type ?MOD:CardNumber "4111111111111111"
type ?MOD:ExpirationMonth "12"
type ?MOD:ExpirationYear "27"
press ?OK
expect message "The card ending 1111 may have been charged 10.73."
answer 1
press ?OK
window "Credit Card Approval"
press ?OK
window "Sale Total"
expect field ?CSHB:CreditCardAmount "10.73"
press ?Finish
preview close
expect closed 1
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    ASSERT_EQ(requests().size(), 2u);
    std::vector<std::string> sale, owed;
    OPEN(CSAUTHB);
    SET(CSAUTHB);
    for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
      if (CSAB.HEADERID == 9701) sale.push_back(CLIP(CSAB.REFNO.view()) + " " + Decimal(CSAB.AMOUNT).toString(2));
      else if (IsUnansweredCharge(CSAB))
        owed.push_back(CLIP(CSAB.TRANCODE.view()) + " " + Decimal(CSAB.AMOUNT).toString(2));
    }
    CLOSE(CSAUTHB);
    EXPECT_EQ(sale, std::vector<std::string>{"R2 10.73"});
    EXPECT_EQ(owed, std::vector<std::string>{"Sale 10.73"}) << "the first charge waits to be reversed";
  }
}

class RegisterOnTheCardClient : public CardClientTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardClientTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    addCardSale(9501, 2);
    addPayIn(9502);
  }
};

// The card client removes the authorisation it voided: the void is done,
// with no word of a record it could not find.
TEST_F(RegisterOnTheCardClient, AVoidTheClientAlreadyRemovedIsDone) {
  plan(255, {"RESULTSTATUS: TRUE", "TRANSACTIONTYPE: GenericVoid"});
  Run r = testsupport::RunRecorded("VoidSale", 0, std::string(VoidTheCardSale) + R"(expect rows ?BROWSE:1 0
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_EQ(runs().size(), 1u);
  EXPECT_EQ(registerOf(9501), 0u);
  EXPECT_EQ(saleOfCard801(), 0u);
}

// A card charged at the sale total through the card client that left no
// result: the cashier is told the card may have been charged and the
// charge waits to be reversed, nothing booked; the card taken again is the
// sale's one card payment.
TEST_F(RegisterOnTheCardClient, AChargeWithNoResultAtTheTotalIsRecordedAndTakingItAgainChargesOnce) {
  testsupport::PrintSpoolFolder spool{"kv-client-tender"};
  setting("ReceiptPrinterPaper", "Roll");
  setting("ReceiptPrinter", "Counter_1");
  setCompany([] { SYS.CREDITCARDSYSTEM = 2; });
  addOpenSale(9701, "10.73");
  testsupport::PlanCardClientNoReply(clientFolder, 255);
  Run lost = testsupport::RunRecorded("TotalSale", 0, R"(fetch CSHEADB KEYRECORDID "9701"
window "Sale Total"
press ?CreditButton
expect message "Result File Not Found"
answer 1
expect message "The card may have been charged 10.73."
answer 1
expect field ?CSHB:CreditCardAmount "0.00"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(lost.result.status, 0) << lost.result.failure << lost.trace();
  plan(255, approved("10.73"));
  Run again = testsupport::RunRecorded("TotalSale", 0, R"(fetch CSHEADB KEYRECORDID "9701"
window "Sale Total"
press ?CreditButton
expect field ?CSHB:CreditCardAmount "10.73"
press ?Finish
preview close
expect closed 1
)");
  ASSERT_EQ(again.result.status, 0) << again.result.failure << again.trace();
  std::vector<std::string> sale, owed;
  for (const CSAUTHBRecord& row : authorisations()) {
    if (row.HEADERID == 9701) sale.push_back(Decimal(row.AMOUNT).toString(2));
    else if (CLIP(row.RESULTMESSAGE.view()) == "No reply from the card processor")
      owed.push_back(CLIP(row.TRANSACTIONID.view()) + " " + Decimal(row.AMOUNT).toString(2));
  }
  EXPECT_EQ(sale, std::vector<std::string>{"10.73"});
  EXPECT_EQ(owed, std::vector<std::string>{"9701 10.73"}) << "the first charge waits to be reversed";
}

class RegisterOnTheIntegrator : public CardIntegratorTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardIntegratorTest::SetUp());
    setting("ReceiptPrinterPaper", "Roll");
    setting("ReceiptPrinter", "Counter_1");
    setting("CardIntegratorReplySeconds", "2");
  }

  testsupport::PrintSpoolFolder spool{"kv-integrator-tender"};
};

// Setting 2: a gift card taken at the total through the card device
// server whose reply never comes (dropped, or silent past the wait) may
// have been charged: the cashier is told, the gift tender stays empty and
// the charge waits to be voided; the card taken again is the sale's one
// gift card payment.
TEST_F(RegisterOnTheIntegrator, AGiftCardTakenWithNoReplyIsRecordedAndTakingItAgainChargesOnce) {
  for (const char* noReply : NoReplies) {
    SCOPED_TRACE(noReply);
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    server.reset();
    answers({{"GiftRedeem", {noReply, approval("GIFT-1", "7890")}}});
    addOpenSale(9701, "10.73");
    Run r = testsupport::RunRecorded("TotalSale", 0, R"(fetch CSHEADB KEYRECORDID "9701"
window "Sale Total"
key F6
expect field ?DECIMALVARIABLE "10.73"
press ?OK
expect message "The card processor did not answer.||The card may have been charged 10.73."
answer 1
window "Sale Total"
expect field ?CSHB:PrepaidAmount "0.00"
expect field ?LOC:Remaining "10.73"
key F6
press ?OK
window "Sale Total"
expect field ?CSHB:PrepaidAmount "10.73"
press ?Finish
preview close
expect closed 1
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    ASSERT_EQ(requests().size(), 2u);
    std::vector<std::string> sale, owed;
    for (const CSAUTHBRecord& row : authorisations()) {
      const std::string text = CLIP(row.TRANTYPE.view()) + " " + Decimal(row.AMOUNT).toString(2);
      if (row.HEADERID == 9701) sale.push_back(text);
      else if (IsUnansweredCharge(row)) owed.push_back(text + " " + CLIP(row.TRANSACTIONID.view()));
    }
    EXPECT_EQ(sale, std::vector<std::string>{"PrePaid 10.73"});
    EXPECT_EQ(owed, std::vector<std::string>{"PrePaid 10.73 9701"}) << "the first charge waits to be voided";
  }
}

constexpr ULONG GatewaySale = 9601;

class RegisterTenderOnTheGateway : public CardGatewayTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardGatewayTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    setting("ReceiptPrinterPaper", "Roll");
    setting("ReceiptPrinter", "Counter_1");
    std::string p = std::to_string(port);
    setting("VirtualTerminalAddress", "https://json.test:" + p + "/virtualterminal/v1");
    setting("VirtualTerminalOrganisationID", "2068195460");
    setting("VirtualTerminalToken", SealCardMerchantKey("API-TOKEN").value());
    addSale();
  }

  // The sale of 10.73 for a service call, nothing paid.
  static void addSale() {
    addOpenSale(GatewaySale, "10.73");
    CLEAR(CSDETB);
    CSDB.DETAILID = 96011;
    CSDB.HeaderID = GatewaySale;
    CSDB.ItemID = "SVC-CALL";
    CSDB.Description = "Service call";
    CSDB.QUANTITY = 1;
    CSDB.UNITPRICE = 10.73;
    CSDB.AMOUNT = *Decimal::parse("10.73");
    addRecord(CSDETB);
  }

  Run total(const std::string& steps) {
    return testsupport::RunRecorded(
        "TotalSale", 0, "fetch CSHEADB KEYRECORDID \"" + std::to_string(GatewaySale) + "\"\nwindow \"Sale Total\"\n" + steps);
  }

  // The sale's authorisations, their amounts.
  static std::vector<std::string> saleCards() {
    std::vector<std::string> amounts;
    OPEN(CSAUTHB);
    SET(CSAUTHB);
    for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
      if (CSAB.HEADERID == GatewaySale) amounts.push_back(Decimal(CSAB.AMOUNT).toString(2));
    }
    CLOSE(CSAUTHB);
    return amounts;
  }

  // The charges waiting to be reversed for want of a reply, as "gateway
  // transaction ID, amount".
  static std::vector<std::string> owedCharges() {
    std::vector<std::string> owed;
    OPEN(CSAUTHB);
    SET(CSAUTHB);
    for (NEXT(CSAUTHB); ERRORCODE() == 0; NEXT(CSAUTHB)) {
      if (IsUnansweredCharge(CSAB))
        owed.push_back(CLIP(CSAB.GATEWAYTRANSACTIONID.view()) + " " + Decimal(CSAB.AMOUNT).toString(2));
    }
    CLOSE(CSAUTHB);
    return owed;
  }

  testsupport::PrintSpoolFolder spool{"kv-gateway-tender"};
};

// Setting 5: the hosted page is asked for the sale's 10.73 and linked to
// the sale; its confirmed approval books the card with its row and
// finishes the sale at once.
TEST_F(RegisterTenderOnTheGateway, TheExpressGatewayChargesTheSaleAndBooksOnlyItsApproval) {
  answers({{"TransactionSetup", {reply("0", "<Transaction><TransactionSetupID>SETUP-1</TransactionSetupID></Transaction>")}},
           {"TransactionQuery",
            {reply("0", "<ReportingData><Items><Item><TransactionID>900</TransactionID><TransactionAmount>10.73"
                        "</TransactionAmount></Item></Items></ReportingData>")}},
           {"hosted", std::string("{return}?ExpressResponseCode=0&ExpressResponseMessage=Approved&TransactionID=900"
                                  "&ApprovalNumber=A77&ApprovedAmount=10.73&LastFour=1111&CardLogo=Visa")}});
  Run r = total(R"(press ?CreditButton
press ?ResultClose
preview close
expect closed 1
expect value CSHB:CreditCardAmount "10.73"
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  ASSERT_FALSE(requests().empty());
  EXPECT_EQ(requests()[0]["values"]["TransactionAmount"], "10.73");
  EXPECT_EQ(saleCards(), std::vector<std::string>{"10.73"});
}

// A page the customer cancels books nothing: the sale stays due.
TEST_F(RegisterTenderOnTheGateway, ACancelledPaymentPageLeavesTheSaleDue) {
  answers({{"TransactionSetup", {reply("0", "<Transaction><TransactionSetupID>SETUP-1</TransactionSetupID></Transaction>")}},
           {"hosted", "{return}?HostedPaymentStatus=Cancelled"}});
  Run r = total(R"(press ?CreditButton
expect field ?CSHB:CreditCardAmount "0.00"
expect field ?LOC:Remaining "10.73"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_TRUE(saleCards().empty());
}

// Setting 5: a payment the page approved whose confirmation never comes
// back is told as one the card may have been charged for, recorded with
// the gateway's transaction ID and its reversal owed, and books nothing;
// the card taken again is the sale's one card payment.
TEST_F(RegisterTenderOnTheGateway, AnExpressPaymentWithNoReplyIsRecordedAndTakingItAgainChargesOnce) {
  setting("CardServerReplySeconds", "2");
  const std::string query = reply("0", "<ReportingData><Items><Item><TransactionID>900</TransactionID><TransactionAmount>"
                                       "10.73</TransactionAmount></Item></Items></ReportingData>");
  for (const char* noReply : NoReplies) {
    SCOPED_TRACE(noReply);
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    addSale();
    server.reset();
    answers({{"TransactionSetup", {reply("0", "<Transaction><TransactionSetupID>SETUP-1</TransactionSetupID></Transaction>")}},
             {"TransactionQuery", {std::string(noReply), query}},
             {"hosted", std::string("{return}?ExpressResponseCode=0&ExpressResponseMessage=Approved&TransactionID=900"
                                    "&ApprovalNumber=A77&ApprovedAmount=10.73&LastFour=1111&CardLogo=Visa")}});
    Run r = total(R"(press ?CreditButton
expect message "The card processor did not answer.||The card ending 1111 may have been charged 10.73."
answer 1
press ?ResultClose
window "Sale Total"
expect field ?CSHB:CreditCardAmount "0.00"
expect field ?LOC:Remaining "10.73"
press ?CreditButton
press ?ResultClose
preview close
expect closed 1
expect value CSHB:CreditCardAmount "10.73"
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_EQ(saleCards(), std::vector<std::string>{"10.73"});
    EXPECT_EQ(owedCharges(), std::vector<std::string>{"900 10.73"}) << "the first payment waits to be reversed";
  }
}

// Setting 5: a payment page that never comes back may have taken the
// card: closing the card window records it by the payment's numbers with
// its reversal owed and tells the cashier, and the sale stays due; the
// retry pass reverses it by those numbers.
TEST_F(RegisterTenderOnTheGateway, AnExpressPageThatNeverComesBackIsRecordedAsMayHaveCharged) {
  setting("CardServerReplySeconds", "2");
  for (const char* noReply : NoReplies) {
    SCOPED_TRACE(noReply);
    ASSERT_NO_FATAL_FAILURE(emptyRegisterFiles());
    addSale();
    server.reset();
    answers({{"TransactionSetup", {reply("0", "<Transaction><TransactionSetupID>SETUP-1</TransactionSetupID></Transaction>")}},
             {"hosted", std::string(noReply)}});
    Run r = total(R"(press ?CreditButton
expect message "The payment page did not come back: "
answer 1
window "Sale Total"
expect field ?CSHB:CreditCardAmount "0.00"
expect field ?LOC:Remaining "10.73"
press ?Cancel
expect closed 2
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    EXPECT_TRUE(saleCards().empty());
    EXPECT_EQ(owedCharges(), std::vector<std::string>{" 10.73"}) << "the page's payment waits to be reversed";

    server.reset();
    answers({{"CreditCardReversal", {reply("0")}}});
    Run retry = run("RetryPass", [] { RetryQueuedCardTransactions(); },
                    "expect visible ?ApprovedImage\npress ?ResultClose\n");
    ASSERT_EQ(retry.result.status, 0) << retry.result.failure << retry.trace();
    ASSERT_EQ(requestNames(), std::vector<std::string>{"CreditCardReversal"});
    EXPECT_EQ(requests()[0]["values"]["TransactionAmount"], "10.73");
    EXPECT_FALSE(requests()[0]["values"]["ReferenceNumber"].get<std::string>().empty()) << "sent by its numbers";
    EXPECT_TRUE(owedCharges().empty());
  }
}

// Setting 6 starts the virtual terminal's sale for the sale's 10.73 and
// records no payment: nothing is booked. The start charges nothing until
// the terminal's own page is paid, so a start with no reply (dropped, or
// silent past the wait) is told as not sent and queues nothing.
TEST_F(RegisterTenderOnTheGateway, TheVirtualTerminalStartsTheSalesAmountAndBooksNothing) {
  setCompany([] { SYS.CREDITCARDSYSTEM = 6; });
  setting("CardServerReplySeconds", "2");
  const struct {
    std::string answer;
    const char* told;
  } cases[] = {{"{\"transactionToken\":\"T-1\"}", "T-1"},
               {NoReplies[0], "This WebSite could not be posted to. Error"},
               {NoReplies[1], "This WebSite could not be posted to. Error"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    server.reset();
    answers({{"POST /virtualterminal/v1/orgs/2068195460/transactions/start", {c.answer}}});
    Run r = total(std::string(R"(press ?CreditButton
expect message ")") + c.told + R"("
answer 1
close
window "Sale Total"
expect field ?CSHB:CreditCardAmount "0.00"
expect field ?LOC:Remaining "10.73"
press ?Cancel
expect closed 2
)");
    ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_NE(requests()[0]["body"].get<std::string>().find("\"BASEAMOUNT\":10.73"), std::string::npos);
    EXPECT_TRUE(saleCards().empty());
    EXPECT_TRUE(owedCharges().empty());
  }
}

}  // namespace RegisterCardTestInternal
}  // namespace kv::testing
