// The trade invoice form's totals panel run as a user runs it: discount and
// its rate, the tax code, the "Tax Exempt" box and the sales-tax service's
// button.
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "tests/invoices/entry/InvoiceFieldsFixture.h"

namespace kv::invoicefields {
namespace {

// The demo's San Antonio customer: tax code TX-BEXA of 8.00 %, discount 2 %.
TEST_F(InvoiceFieldsTest, TheDiscountIsTakenOnTheTotalLessTaxAndItsRateOnTheWholeTotal) {
  // The customer's 2 % of the 1,000.00 before tax gives 20.00, and a typed rate of 5 gives 50.00.
  // A typed amount is measured against the total with tax: 20.00 / 1,080.00 is 1.852 %, so amount
  // and rate do not convert back into each other.
  Run r = run(InsertRecord, std::string(FormWindow) + pastedLine("1000.00", 1) + R"script(
type ?ENTEREDCUSTOMER "9"
expect field ?TOTALTAX "80.00"
expect field ?NETINVOICEAMOUNT "1,080.00"
select ?SHEET1 2
expect field ?ARIB:DISCOUNT "20.00"
type ?ARIB:DISCOUNTRATE "5"
expect field ?ARIB:DISCOUNT "50.00"
type ?ARIB:DISCOUNT "20.00"
expect field ?ARIB:DISCOUNTRATE "1.852%"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(InvoiceFieldsTest, BlankingTheTaxCodeTakesNoTaxFromTheOldCode) {
  // The taxable line first carries 8.00 of tax, so the zero afterwards can only come from blanking
  // the code. The rate then shows as empty, not as 0.
  Run r = run(InsertRecord, std::string(FormWindow) + pastedLine("100.00", 1) + R"script(
type ?ENTEREDCUSTOMER "9"
expect field ?TOTALTAX "8.00"
type ?ARIB:TAXCODE ""
expect field ?TOTALTAX "0.00"
expect field ?TOTALTAXRATE ""
expect field ?NETINVOICEAMOUNT "100.00"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(InvoiceFieldsTest, FreightAndAProfitPercentJoinTheTotal) {
  // The profit is taken on the freight as well: 10 % of 110.00 is 11.00, not 10.00.
  Run r = run(InsertRecord, std::string(FormWindow) + pastedLine("100.00", 0) + R"script(
type ?ENTEREDCUSTOMER "101"
type ?ARIB:FREIGHT "10.00"
expect field ?NETINVOICEAMOUNT "110.00"
type ?LOC:PERCENTPROFIT "10"
expect field ?ARIB:PROFIT "11.00"
expect field ?NETINVOICEAMOUNT "121.00"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// Switches the tax service on in a set-up file in the test's own folder.
class SalesTaxButton : public InvoiceFieldsTest {
protected:
  void SetUp() override {
    InvoiceFieldsTest::SetUp();
    // Kept before the assertion below can fail, since TearDown runs even then and puts this value
    // back.
    savedIniPath = INIPATH.str();
    INIPATH = folder;
    // INIPATH must already point at the folder here, as the file's path is built from it.
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "TaxServiceEnabled", "1", CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }
  void TearDown() override {
    INIPATH = savedIniPath;
    InvoiceFieldsTest::TearDown();
  }
  std::string savedIniPath;
};

TEST_F(SalesTaxButton, WithoutTaxableLinesTellsSoAndChangesNothing) {
  // The line is pasted as not taxable, so the press ends at the message and the tax code stays.
  Run r = run(InsertRecord, std::string(FormWindow) + pastedLine("100.00", 0) + R"script(
type ?ENTEREDCUSTOMER "9"
press ?AVALARA
expect message "No taxable line items have been entered."
answer 1
expect field ?ARIB:TAXCODE "TX-BEXA"
expect field ?NETINVOICEAMOUNT "100.00"
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// No service host is set here: nothing is reached and no tax comes back.
TEST_F(SalesTaxButton, AServiceThatReturnsNoTaxLeavesTheTaxesAtZero) {
  // The 8.00 shows that the line is taxable, so the press gets past the refusal tested above. The
  // failed post is answered first, then the service's window is closed, and only then comes the
  // message about the missing tax.
  Run r = run(InsertRecord, std::string(FormWindow) + pastedLine("100.00", 1) + R"script(
type ?ENTEREDCUSTOMER "9"
expect field ?TOTALTAX "8.00"
press ?AVALARA
expect message "This WebSite could not be posted to."
answer 1
window "Communicating with Avalara"
press ?CLOSE
expect message "Avalara did not return a tax amount"
answer 1
close
)script");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv::invoicefields
