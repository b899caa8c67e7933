// The trade invoice form opened on the demo company: what a new invoice
// starts with, the discount or retention an invoice opens on, and the
// places the tax rate shows.
#include <fstream>

#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

// The batch's receivable account comes before the company's.
struct PrimedAccount {
  const char* batchAccount;
  const char* primed;
};

class NewInvoicePrimed : public InvoiceFormTest, public ::testing::WithParamInterface<PrimedAccount> {};

TEST_P(NewInvoicePrimed, TakesTheCompanysNumberMemoAndAccounts) {
  sql(std::string("UPDATE ARBATCH SET ARAccount = '") + GetParam().batchAccount + "'");
  FormRun r = run(1, std::string(R"script(
fetch ARBATCH KEYBATCHID "1"
window "Adding a Trade Invoice in Batch (1) Trade invoices"
expect field ?ARIB:InvoiceNo "46502"
expect field ?ARIB:INVOICEDATE "01/15/26"
expect field ?ARIB:IncomeAccount "4000-00"
expect field ?ARIB:CheckingAccount "1000-00"
expect field ?ARIB:MEMO "Thank you for your business. Payment is due per the terms above."
expect value ARIB:SHIPTOTYPE "None"
expect value ARIB:TAXABLE "1"
expect value ARIB:BatchNo "1"
expect field ?ARIB:ARAccount ")script") + GetParam().primed + R"script("
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

INSTANTIATE_TEST_SUITE_P(Batches, NewInvoicePrimed,
                         ::testing::Values(PrimedAccount{"", "1200-00"}, PrimedAccount{"1210-00", "1210-00"}));

// An invoice with retention opens on the retention, any other on the discount.
struct OpenedChoice {
  const char* retention;  // in cents
  const char* shown;
  const char* hidden;
};

class DiscountOrRetention : public InvoiceFormTest, public ::testing::WithParamInterface<OpenedChoice> {};

TEST_P(DiscountOrRetention, FollowsTheStoredRetention) {
  sql(std::string("UPDATE ARINVB SET RETENTION = ") + GetParam().retention + " WHERE InvoiceID = 1");
  FormRun r = run(6, std::string("fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"1\"\nselect ?SHEET1 2\n") +
                         "expect visible " + GetParam().shown + "\nexpect hidden " + GetParam().hidden +
                         "\nclose\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

INSTANTIATE_TEST_SUITE_P(Retentions, DiscountOrRetention,
                         ::testing::Values(OpenedChoice{"0", "?ARIB:DISCOUNT", "?ARIB:RETENTION"},
                                           OpenedChoice{"1000", "?ARIB:RETENTION", "?ARIB:DISCOUNT"}));

// "AR Tax Percent Digits" gives the rate two, three or four places; another
// value keeps the designed four. Invoice 1's tax of 366.00 on 4,575.00 is 8 %.
struct RateDigits {
  const char* digits;
  const char* shown;
};

class TaxRateDigits : public InvoiceFormTest, public ::testing::WithParamInterface<RateDigits> {};

TEST_P(TaxRateDigits, ShowTheRateWithThatManyPlaces) {
  std::ofstream(root / "settings" / "QXSetup.ini") << "[Blenmar Korvane]\nAR Tax Percent Digits=" << GetParam().digits
                                                   << "\n";
  FormRun r = run(6, std::string("fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"1\"\n") +
                         "expect field ?TOTALTAXRATE \"" + GetParam().shown + "\"\nclose\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

INSTANTIATE_TEST_SUITE_P(Digits, TaxRateDigits,
                         ::testing::Values(RateDigits{"2", "8.00%"}, RateDigits{"3", "8.000%"},
                                           RateDigits{"4", "8.0000%"}, RateDigits{"5", "8.0000%"}));

}  // namespace
}  // namespace kv::testing
