// The customer form and the tax code: a new customer starts with the
// company's default tax code at that code's rate, and a customer charged tax
// without a code is saved only when the user says so.
#include <gtest/gtest.h>

#include <string>

#include "customers/CustomerTaxCode.h"
#include "platform/dictionary/ARTCODE.h"
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv::testing {
namespace {

class CustomerTaxCodeTest : public CustomerFormTest {
protected:
  // The company charges 8.25% by default; `code` is its default tax code,
  // TX-BEXA (8% in all) being on file. Customer 2, of older days, is
  // charged 8.25% without a code.
  void seedTax(const char* code) {
    seed({1, 2});
    use(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = 2;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARC.TaxRate = 8.25;
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARCUST);
    use(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.DefaultTaxRate = 8.25;
    SYS.DefaultTaxCode = code;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
    use(ARTCODE);
    CLEAR(ARTCODE);
    ART.TAXCODE = "TX-BEXA";
    ART.DESCRIPTION = "Bexar County";
    ART.TOTALRATE = 8.0;
    add(ARTCODE);
    CLOSE(ARTCODE);
    CloseIdleConnections();
  }

  DumpRow customer(const char* id) {
    for (DumpRow& row : dump("ARCUST")) {
      if (row["CustomerID"] == id) return row;
    }
    ADD_FAILURE() << "no customer " << id;
    return {};
  }
};

TEST_F(CustomerTaxCodeTest, ANewCustomerStartsWithTheCompanysTaxCodeAtItsRate) {
  seedTax("TX-BEXA");
  ProgramRun r = run("UpdateARCust", 1, R"script(
type ?ARC:CustomerName "Harbor Electric Supply"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 2
expect field ?ARC:TaxCode "TX-BEXA"
expect field ?ARC:TaxRate "8.000%"
press ?OK
close
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  DumpRow added = customer("3");
  EXPECT_EQ(added["TaxCode"], "TX-BEXA");
  EXPECT_EQ(added["TaxRate"], "8");
}

// Without a default code the new customer is charged the company's rate
// with no code: the form asks, No goes back to the tax code, Yes saves.
TEST_F(CustomerTaxCodeTest, ACustomerChargedTaxWithoutACodeIsSavedOnlyWhenTheUserSaysSo) {
  seedTax("");
  ProgramRun r = run("UpdateARCust", 1, R"script(
type ?ARC:CustomerName "Harbor Electric Supply"
press ?OK
expect message "This customer is charged sales tax at 8.250% but has no Sales Tax Code."
answer 2
window "Adding a Customer"
expect visible ?ARC:TaxCode
expect field ?ARC:CustomerName "Harbor Electric Supply"
press ?OK
expect message "Save the customer without a tax code?"
answer 1
close
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  DumpRow added = customer("3");
  EXPECT_EQ(added["TaxCode"], "");
  EXPECT_EQ(added["TaxRate"], "8.25");
}

// A tax-exempt customer, and a change that leaves an older customer's tax
// alone, save without the question.
TEST_F(CustomerTaxCodeTest, AnExemptCustomerAndAnUntouchedTaxAskNothing) {
  seedTax("");
  ProgramRun exempt = run("UpdateARCust", 1, R"script(
type ?ARC:CustomerName "Parish School Board"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 2
check ?ARC:TAXEXEMPT
press ?OK
close
expect closed 1
)script");
  ASSERT_EQ(exempt.status, 0) << exempt.err;
  EXPECT_EQ(customer("3")["TAXEXEMPT"], "1");
  ProgramRun changed = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "2"
type ?ARC:City "Gretna"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_EQ(customer("2")["City"], "Gretna");
}

TEST(CustomerTaxCode, ACustomerIsTaxedWithoutACodeWhenARateStandsAlone) {
  struct Case {
    const char* code;
    double rate;
    BYTE exempt;
    bool taxedWithoutCode;
  };
  for (const Case& c : {Case{"", 8.25, 0, true}, Case{"TX-BEXA", 8.0, 0, false}, Case{"", 0.0, 0, false},
                        Case{"", 8.25, 1, false}}) {
    ARCUSTRecord customer{};
    customer.TaxCode = c.code;
    customer.TaxRate = c.rate;
    customer.TAXEXEMPT = c.exempt;
    EXPECT_EQ(TaxedWithoutCode(customer), c.taxedWithoutCode) << c.code << " " << c.rate << " " << int(c.exempt);
  }
}

}  // namespace
}  // namespace kv::testing
