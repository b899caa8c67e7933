// The trade invoice form's line list on the demo company: the subtotal and
// taxable amount it sums, and the group subtotals of an automatically
// billed invoice that it writes (but never in a view).
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

constexpr const char* openInvoice3 = R"script(
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
)script";

// Invoice 3 holds a service call of 95.00: its taxable code decides whether
// it counts in the taxable amount; the list marks every code but 0.
struct TaxableCode {
  int code;
  const char* taxable;
};

class LineListTaxable : public InvoiceFormTest, public ::testing::WithParamInterface<TaxableCode> {};

TEST_P(LineListTaxable, CountsCodesOneAndThree) {
  sql("UPDATE ARDETB SET TAXABLE = " + std::to_string(GetParam().code) + " WHERE DETAILID = 5");
  FormRun r = run(6, std::string(openInvoice3) + "expect field ?ARIB:PRETAXAMOUNT \"95.00\"\nexpect field ?TAXABLE \"" +
                         GetParam().taxable + "\"\nclose\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

INSTANTIATE_TEST_SUITE_P(Codes, LineListTaxable,
                         ::testing::Values(TaxableCode{0, "0.00"}, TaxableCode{1, "95.00"}, TaxableCode{2, "0.00"},
                                           TaxableCode{3, "95.00"}));

// An automatically billed invoice: lines of 100.00 and 50.00 end with the
// text line "Labor Total: $0.00", a line of 30.00 with "Parts Total: $0.00".
class AutoBilledInvoice : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
    addLines(3, 70, {{"Labor, journeyman", "1", "100.00"}, {"Labor, helper", "1", "50.00"},
                     {"Labor Total: $0.00", nullptr, nullptr}, {"Fittings", "1", "30.00"},
                     {"Parts Total: $0.00", nullptr, nullptr}});
    sql("UPDATE ARDETB SET TOTALAMOUNT = AMOUNT WHERE INVOICEID = 3");
  }
  std::vector<std::string> texts() {
    return {field("ARDETB", "ARDB:DETAILID=72", "TEXT"), field("ARDETB", "ARDB:DETAILID=74", "TEXT")};
  }
};

TEST_F(AutoBilledInvoice, GetsEachGroupsSubtotalWhenSaved) {
  sql("UPDATE ARINVB SET AUTOBILLPOSITION = 1 WHERE InvoiceID = 3");
  FormRun r = run(2, std::string(openInvoice3) + "press ?OK\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(texts(), (std::vector<std::string>{"Labor Total: $150.00", "Parts Total: $30.00"}));
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=3", "PRETAXAMOUNT"), "180.00");
}

TEST_F(AutoBilledInvoice, KeepsItsTextsInAView) {
  sql("UPDATE ARINVB SET AUTOBILLPOSITION = 1 WHERE InvoiceID = 3");
  FormRun r = run(6, std::string(openInvoice3) + "expect rows ?LINEITEMLIST 5\nclose\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(texts(), (std::vector<std::string>{"Labor Total: $0.00", "Parts Total: $0.00"}));
}

TEST_F(AutoBilledInvoice, AnInvoiceNotMadeByAutomaticBillingKeepsItsTexts) {
  FormRun r = run(2, std::string(openInvoice3) + "press ?OK\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(texts(), (std::vector<std::string>{"Labor Total: $0.00", "Parts Total: $0.00"}));
}

}  // namespace
}  // namespace kv::testing
