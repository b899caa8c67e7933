// The trade invoice's card button with the card client of the second
// processor (our stand-in): the invoice's net amount is charged, the paid
// invoice locks and offers the void, and a void the client refuses waits
// for the retry pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/Decimal.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/CardClientStandIn.h"

namespace kv::testing {
namespace {

class InvoiceCardButton : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    client = root / "client";
    testsupport::WriteCardClient(client);
    std::ofstream(root / "settings" / "Korvane.ini") << "[Blenmar Korvane]\nChargeItPro Folder=" << client.string()
                                                      << "\n";
    sql("UPDATE SYSTEMS SET CREDITCARDSYSTEM = 2");
    ensure(CSAUTHB);
    // Invoice 3 (95.00) holds back 10% retention, 9.50.
    sql("UPDATE ARINVB SET RETENTION = 950, RETENTIONRATE = 10 WHERE InvoiceID = 3");
  }

  std::filesystem::path client;
};

constexpr const char* PaidInvoiceScript = R"script(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
check ?ARIB:PREPAID
)script";

// Retention is not paid by card: the client is asked for the total less
// retention, each value an argument of its own; the approved invoice shows
// "Card" and offers the void.
TEST_F(InvoiceCardButton, ChargesTheNetAmountAndLocksThePaidInvoice) {
  testsupport::PlanCardClient(client, 255,
                              {"RESULTSTATUS: TRUE", "TRANSACTIONTYPE: CreditSale", "AMOUNTTOTAL: 1.00",
                               "MASKEDACCOUNT: XXXXXXXXXXXX1111", "UNIQUETRANSID: U-9"});
  FormRun r = run(2, std::string(PaidInvoiceScript) + R"script(press ?CREDITCARD
expect field ?CREDITCARD "&Void"
expect field ?ARIB:CHECKNO "Card"
expect hidden ?INSERT:ARDETB
close
)script");
  std::vector<std::vector<std::string>> runs = testsupport::CardClientRuns(client);
  ASSERT_EQ(runs.size(), 1u) << r.err << r.trace;
  std::string amount, reference;
  for (const std::string& a : runs[0]) {
    if (a.rfind("-be:", 0) == 0) amount = a.substr(4);
    if (a.rfind("-br:", 0) == 0) reference = a.substr(4);
  }
  EXPECT_TRUE(std::count(runs[0].begin(), runs[0].end(), "-ab:CreditSale"));
  std::string total = field("ARINVB", "ARIB:InvoiceID=3", "AMOUNT");
  EXPECT_EQ(total, "95.00");
  EXPECT_EQ(*Decimal::parse(amount), *Decimal::parse("85.50")) << r.trace;
  EXPECT_EQ(reference, field("ARINVB", "ARIB:InvoiceID=3", "InvoiceNo"));
  std::vector<DumpRow> paid = dump("CSAUTHB", "CSAB:INVOICEID=3");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["CREDITCARDSYSTEM"], "2");
}

// An invoice paid before the form opened offers the void at once; when the
// client refuses it the payment waits under register 100, unlinked, and
// the invoice unlocks.
TEST_F(InvoiceCardButton, AVoidTheClientRefusesWaitsForTheRetryPass) {
  sql("INSERT INTO CSAUTHB (RECORDID, CREDITCARDSYSTEM, INVOICEID, TRANTYPE, TRANCODE, AMOUNT, ACQREFDATA) "
      "VALUES (1, 2, 3, 'Credit', 'Sale', 8550, 'U-9')");
  testsupport::PlanCardClient(client, 5, {});
  FormRun r = run(2, R"script(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
expect field ?CREDITCARD "&Void"
press ?CREDITCARD
expect message "A card transaction has already been authorized|for this invoice. Are you sure you want to void"
answer 1
expect message "Transaction exception"
answer 1
expect message "The transaction void was not successful |and will be processed automatically |at a later time."
answer 1
expect field ?CREDITCARD "Ca&rd"
expect visible ?INSERT:ARDETB
close
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<std::vector<std::string>> runs = testsupport::CardClientRuns(client);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(std::count(runs[0].begin(), runs[0].end(), "-ab:GenericVoid"));
  EXPECT_TRUE(std::count(runs[0].begin(), runs[0].end(), "-bs:U-9"));
  EXPECT_EQ(field("CSAUTHB", "CSAB:RECORDID=1", "INVOICEID"), "0");
  EXPECT_EQ(field("CSHEADB", "CSHB:RECORDID=" + field("CSAUTHB", "CSAB:RECORDID=1", "HEADERID"), "BATCHID"), "100");
}

}  // namespace
}  // namespace kv::testing
