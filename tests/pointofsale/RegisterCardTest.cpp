// The register's card work against the tests' own card processors: the
// void of a finished sale sent quietly to the device client (setting 1),
// with a processor that approves and with one nobody reaches, and through
// the card client (setting 2), which removes what it voided itself; the
// void list offers sales, never a cash movement of the drawer; a card
// charged at the total whose reply never comes; the card tender of the
// gateways (settings 5 and 6), which charge the sale's own amount and book
// the card only on an approval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Strings.h"
#include "tests/cards/CardClientFixture.h"
#include "tests/cards/CardDeviceFixture.h"
#include "tests/cards/CardGatewayFixture.h"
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

// A card charged at the sale total whose reply never comes: the cashier is
// told the card may have been charged and the charge is recorded with its
// reversal owed; the charge taken again is the sale's one card payment.
TEST_F(RegisterOnTheDeviceClient, AChargeWithNoReplyAtTheTotalIsRecordedAndTakingItAgainChargesOnce) {
  testsupport::PrintSpoolFolder spool{"kv-device-tender"};
  setting("ReceiptPrinterPaper", "Roll");
  setting("ReceiptPrinter", "Counter_1");
  replies({{"Sale", {std::string("{no reply}"),
                     reply({{"CmdStatus", "Approved"}, {"RefNo", "R2"}, {"AuthCode", "A2"}, {"TextResponse", "AP"}})}}});
  CLEAR(CSHEADB);
  CSHB.RECORDID = 9701;
  CSHB.BATCHID = 1;
  CSHB.InvoiceNo = "9701";
  CSHB.BillToLine1 = "Cash Sale";
  CSHB.SUBTOTAL = *Decimal::parse("10.73");
  CSHB.TOTAL = *Decimal::parse("10.73");
  CSHB.Date = DATE(3, 16, 2026);
  addRecord(CSHEADB);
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
    else if (CLIP(CSAB.RESULTMESSAGE.view()) == "No reply from the card processor")
      owed.push_back(CLIP(CSAB.TRANCODE.view()) + " " + Decimal(CSAB.AMOUNT).toString(2));
  }
  CLOSE(CSAUTHB);
  EXPECT_EQ(sale, std::vector<std::string>{"R2 10.73"});
  EXPECT_EQ(owed, std::vector<std::string>{"Sale 10.73"}) << "the first charge waits to be reversed";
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
    CLEAR(CSHEADB);
    CSHB.RECORDID = GatewaySale;
    CSHB.BATCHID = 1;
    CSHB.InvoiceNo = std::to_string(GatewaySale);
    CSHB.BillToLine1 = "Cash Sale";
    CSHB.SUBTOTAL = *Decimal::parse("10.73");
    CSHB.TOTAL = *Decimal::parse("10.73");
    CSHB.Date = DATE(3, 16, 2026);
    addRecord(CSHEADB);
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

// Setting 6 starts the virtual terminal's sale for the sale's 10.73 and
// records no payment: nothing is booked.
TEST_F(RegisterTenderOnTheGateway, TheVirtualTerminalStartsTheSalesAmountAndBooksNothing) {
  setCompany([] { SYS.CREDITCARDSYSTEM = 6; });
  answers({{"POST /virtualterminal/v1/orgs/2068195460/transactions/start", {"{\"transactionToken\":\"T-1\"}"}}});
  Run r = total(R"(press ?CreditButton
expect message "T-1"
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
}

}  // namespace RegisterCardTestInternal
}  // namespace kv::testing
