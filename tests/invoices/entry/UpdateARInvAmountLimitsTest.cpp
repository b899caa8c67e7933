// The trade invoice form keeps every amount it computes within its field:
// lines whose subtotal, or charges whose total, would go past the 13 whole
// digits of an invoice's amounts are refused by name with the limit, the
// form stays open with the invoice as it last fitted, and nothing of the
// refused line is written. At the limit the invoice saves.
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

const TestLine nineTrillion{"Tower crane, a year", "1000000", "9000000.00"};
const TestLine restToTheLimit{"Site works", "1", "999999999999.99"};
const TestLine aCent{"Washer", "1", "0.01"};

std::string newInvoiceOfCustomer9() {
  return "fetch ARBATCH KEYBATCHID \"1\"\nwindow \"Adding a Trade Invoice\"\ntype ?ENTEREDCUSTOMER \"9\"\n";
}

// Customer 9 owes 178,875.25 of a credit limit of 250,000.00.
std::string overCreditLimit(const std::string& amount) {
  return "expect message \"in the amount of $" + amount + " will push the customer over\"\nanswer \"Yes\"\n";
}

// A paste the invoice cannot take: it tells the row and creates nothing.
std::string refusedPaste(const TestLine& line, const std::string& refusal) {
  return "clipboard \"" + pastedRow(line) + "\"\npress ?PASTEFROMCLIPBOARD\nexpect message \"No line item was created:||"
         "    Line 1, not created: " + refusal + "\"\nanswer 1\n";
}

class InvoiceAmountLimits : public InvoiceFormTest {
protected:
  std::vector<DumpRow> newLines() { return dump("ARDETB", "ARDB:INVOICEID=" + std::to_string(newInvoice)); }
  std::string newField(const std::string& name) { return field("ARINVB", newInvoiceWhere(), name); }
};

// Two lines of 1,000,000 x 9,000,000.00 each fit a line, not an invoice:
// the second is refused and the invoice is saved with the first.
TEST_F(InvoiceAmountLimits, ASecondLineThatTakesTheSubtotalPastItsLimitIsRefused) {
  FormRun r = run(1, newInvoiceOfCustomer9() + pasteLines({nineTrillion}) +
                         refusedPaste(nineTrillion, "Subtotal would be 18,000,000,000,000.00, more than it can hold "
                                                    "(at most 9,999,999,999,999.99).") +
                         "press ?OK\n" + overCreditLimit("9,000,000,000,000.00") + "close\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(newField("PRETAXAMOUNT"), "9000000000000.00");
  EXPECT_EQ(newField("AMOUNT"), "9000000000000.00");
  EXPECT_EQ(newLines().size(), 1u);
}

// An invoice of exactly 9,999,999,999,999.99 is saved; a cent more is not
// taken, whether pasted or added through the line form, which stays open on
// the line it did not save.
TEST_F(InvoiceAmountLimits, AtTheLimitTheInvoiceSavesAndACentMoreIsRefused) {
  const std::string refusal = "Subtotal would be 10,000,000,000,000.00, more than it can hold (at most "
                              "9,999,999,999,999.99).";
  FormRun r = run(1, newInvoiceOfCustomer9() + pasteLines({nineTrillion, restToTheLimit}) +
                         refusedPaste(aCent, refusal) + R"(press ?INSERT:ARDETB
window "Adding a Line Item"
type ?ARDB:DESCRIPTION "Washer"
type ?ARDB:UNITPRICE "0.01"
press ?OK
expect message ")" + refusal + R"(|The line was not saved."
answer 1
window "Adding a Line Item"
press ?CANCEL
window "Adding a Trade Invoice"
press ?OK
)" + overCreditLimit("9,999,999,999,999.99") + R"(close
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(newField("AMOUNT"), "9999999999999.99");
  EXPECT_EQ(newLines().size(), 2u);
}

// Freight that takes the total past the limit is refused by the total's
// name; the invoice cannot be saved until the freight fits again.
TEST_F(InvoiceAmountLimits, ChargesThatTakeTheTotalPastItsLimitRefuseTheSaveUntilTheyFit) {
  FormRun r = run(1, newInvoiceOfCustomer9() + pasteLines({nineTrillion, restToTheLimit}) + R"(type ?ARIB:FREIGHT "1.00"
expect message "ARIB:AMOUNT would be 10,000,000,000,000.99, more than it can hold (at most 9,999,999,999,999.99)."
answer 1
press ?OK
expect message "The invoice was not saved."
answer 1
type ?ARIB:FREIGHT "0.00"
press ?OK
)" + overCreditLimit("9,999,999,999,999.99") + R"(close
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(newField("AMOUNT"), "9999999999999.99");
  EXPECT_EQ(newField("FREIGHT"), "0.00");
}

// A pasted quantity times price past a line's amount creates nothing and
// says which number and why.
TEST_F(InvoiceAmountLimits, APastedProductPastALinesAmountIsRefused) {
  const TestLine huge{"Too much", "100000000", "1000000000000.00"};
  FormRun r = run(1, newInvoiceOfCustomer9() + "select ?SHEET1 1\n" +
                         refusedPaste(huge, "Amount would be 100,000,000,000,000,000,000.00, more than it can hold (at "
                                            "most 9,999,999,999,999.99).") +
                         "close\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(newLines().empty());
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
}

// A commission typed on an amount it is many times of has no percent the
// row can hold: it is refused by the percent's name and limit, and the
// commission stays as its percent gives it.
TEST_F(InvoiceAmountLimits, ACommissionWhosePercentCannotBeHeldIsRefused) {
  FormRun r = run(2, R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 4
press ?INSERT
type ?ARIC:COMMISSIONABLE "1.00"
type ?ARIC:COMMISSIONAMOUNT "100.00"
expect message "Commission Percent would be 10,000.0000, more than it can hold (at most 999.9999).|The commission was not changed."
answer 1
expect field ?ARIC:COMMISSIONAMOUNT ""
press ?CANCEL
close
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

}  // namespace
}  // namespace kv::testing
