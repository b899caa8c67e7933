// The checks of the trade invoice save on the demo company: each refuses
// the save with its message (or its question answered so), and a refused
// save writes nothing: no header, no move of the company's next number.
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

struct SaveCheck {
  const char* name;
  const char* setUp;      // SQL run on the company first; "" none
  const std::vector<TestLine>* lines;  // pasted into the new invoice; nullptr: none
  const char* steps;      // typed before OK
  const char* message;    // the message the check shows
  const char* answer;     // its answer
};

const std::vector<TestLine> pricedLines{{"Anchor bolts", "2", "50.00", 1}, {"Bolt caps", "1", "20.00", 0}};
const std::vector<TestLine> freeLines{{"Anchor bolts", "2", "0.00", 1}, {"Bolt caps", "1", "0.00", 0}};

const SaveCheck saveChecks[] = {
    {"ReadOnlyUser", "", &pricedLines, "", "User ADM has read only privileges|in the Accounts Receivable module.", "1"},
    {"NoLines", "", nullptr, "", "This invoice cannot be saved without any line items.", "1"},
    {"ReceivableAccountOfAnotherKind", "", &pricedLines, "type ?ARIB:ARAccount \"4000-00\"\n",
     "The A/R Account specified (4000-00) is not designated|as a Receivable account in Account Setup.", "1"},
    {"ZeroAmountNotConfirmed", "", &freeLines, "type ?ARIB:FREIGHT \"0\"\n",
     "The invoice amount is zero.  Are you sure you wish to save this invoice?", "No"},
    {"TimeAndMaterialBatchWithoutJob", "UPDATE ARBATCH SET DEFAULTINVOICETYPE = 'M'", &pricedLines, "",
     "This invoice batch has been designated as a|Time & Material Billings batch", "Yes"},
    {"OverTheCreditLimit", "UPDATE ARCUST SET CreditLimit = 100000, CurrentBalance = 90000 WHERE CustomerID = 9", &pricedLines,
     "", "This customer has an outstanding balance of $900.00|and a credit limit of $1,000.00.", "No"},
};

class SaveChecks : public InvoiceFormTest, public ::testing::WithParamInterface<SaveCheck> {};

TEST_P(SaveChecks, RefuseTheSaveWithTheirMessageAndWriteNothing) {
  const SaveCheck& check = GetParam();
  std::string lines = check.lines ? pasteLines(*check.lines) : "";
  if (*check.setUp) sql(check.setUp);
  std::string globals = std::string(check.name) == "ReadOnlyUser" ? "global ARREADONLY \"1\"\n" : "";
  FormRun r = run(1, globals + "fetch ARBATCH KEYBATCHID \"1\"\ntype ?ENTEREDCUSTOMER \"9\"\n" + lines + check.steps +
                         "press ?OK\nexpect message \"" + check.message + "\"\nanswer " +
                         (std::string(check.answer) == "1" ? "1" : "\"" + std::string(check.answer) + "\"") +
                         "\nclose\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
  EXPECT_EQ(dump("SYSTEMS").front()["NextInvoiceNo"], "46502");
}

INSTANTIATE_TEST_SUITE_P(Checks, SaveChecks, ::testing::ValuesIn(saveChecks),
                         [](const ::testing::TestParamInfo<SaveCheck>& info) { return std::string(info.param.name); });

// A zero invoice the user confirms is saved as pre-paid.
TEST_F(InvoiceFormTest, AZeroInvoiceConfirmedIsSavedPrepaid) {
  FormRun r = run(1, R"script(
fetch ARBATCH KEYBATCHID "1"
type ?ENTEREDCUSTOMER "9"
)script" + pasteLines({{"No charge warranty part", "1", "0.00", 0}}) + R"script(
press ?OK
expect message "The invoice amount is zero."
answer "Yes"
close
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "PREPAID"), "1");
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "AMOUNT"), "0.00");
}

// The save's credit question comes only for an invoice that takes the
// customer from below the limit to above it (a limit of 1,000.00); a
// customer already over it was asked about when chosen.
struct CreditCase {
  const char* balance;  // stored in cents
  const char* amount;
  bool asks;
  bool overWhenChosen;
};

class CreditLimit : public InvoiceFormTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CreditLimit, AsksOnlyWhenTheInvoicePushesTheCustomerOver) {
  sql(std::string("UPDATE ARCUST SET CreditLimit = 100000, CurrentBalance = ") + GetParam().balance +
      " WHERE CustomerID = 9");
  std::string question = GetParam().asks ? "expect message \"will push the customer over their \"\nanswer \"Yes\"\n" : "";
  std::string chosen = GetParam().overWhenChosen ? "expect message \"above their credit limit\"\nanswer \"Yes\"\n" : "";
  FormRun r = run(1, "fetch ARBATCH KEYBATCHID \"1\"\ntype ?ENTEREDCUSTOMER \"9\"\n" + chosen +
                         pasteLines({{"Rebar", "1", GetParam().amount, 0}}) + "press ?OK\n" + question +
                         "close\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "AMOUNT"), GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Balances, CreditLimit,
                         ::testing::Values(CreditCase{"90000", "150.00", true, false},
                                           CreditCase{"90000", "100.00", false, false},
                                           CreditCase{"120000", "150.00", false, true}));

}  // namespace
}  // namespace kv::testing
