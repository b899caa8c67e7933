// The register's card work against the tests' own card processors: the
// void of a finished sale sent quietly to the device client (setting 1),
// with a processor that approves and with one nobody reaches, and through
// the card client (setting 2), which removes what it voided itself; the
// void list offers sales, never a cash movement of the drawer.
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

class RegisterVoidOnTheDeviceClient : public CardDeviceTest {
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
TEST_F(RegisterVoidOnTheDeviceClient, AVoidRunsQuietlyAndOffersSalesOnly) {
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

class RegisterVoidOnTheCardClient : public CardClientTest {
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
TEST_F(RegisterVoidOnTheCardClient, AVoidTheClientAlreadyRemovedIsDone) {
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

}  // namespace RegisterCardTestInternal
}  // namespace kv::testing
