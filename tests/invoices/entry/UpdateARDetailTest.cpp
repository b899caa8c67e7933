// The line form on the demo company, run from the trade invoice form as the
// user runs it: the amounts of item and draw lines, text lines, an empty
// line, the taxable mark of a tax-exempt invoice and the read-only user.
// Invoice 3 of batch 1 holds lines 5 (a service call) and 6 (a text line).
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

// Opens invoice 3, adds a line with the steps given on the line form, and
// saves the invoice. Batch 1 repeats adds: the form opens again on a new
// line once one is saved, and Cancel ends that.
std::string addLineScript(const std::string& lineSteps) {
  return R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
select ?LINEITEMLIST 1
press ?INSERT:ARDETB
window "Adding a Line Item"
)" + lineSteps + R"(press ?OK
window "Adding a Line Item"
press ?CANCEL
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)";
}

// The total typed gives the unit price on a quantity, and quantity 1 at
// that price without one.
TEST_F(InvoiceFormTest, TheAmountTypedGivesThePriceOrTheQuantity) {
  struct Case {
    const char* steps;
    const char* quantity;
    const char* price;
  };
  const Case cases[] = {
      {"type ?ARDB:QUANTITY \"3\"\ntype ?ARDB:AMOUNT \"100.00\"\nexpect field ?ARDB:UNITPRICE \"33.3333\"\n", "3.0000",
       "33.333333333333333"},
      {"type ?ARDB:QUANTITY \"0\"\ntype ?ARDB:UNITPRICE \"0\"\ntype ?ARDB:AMOUNT \"100.00\"\n", "1.0000",
       "100.000000000000000"},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM ARDETB WHERE ItemID = 'PIPE-1'");
    FormRun r = run(2, addLineScript("type ?ARDB:ITEMID \"PIPE-1\"\ntype ?ARDB:DESCRIPTION \"Pipe\"\n" +
                                     std::string(c.steps)));
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    std::vector<DumpRow> line = dump("ARDETB", "ARDB:ItemID='PIPE-1'");
    ASSERT_EQ(line.size(), 1u) << c.steps;
    EXPECT_EQ(line[0]["QUANTITY"], c.quantity) << c.steps;
    EXPECT_EQ(line[0]["UNITPRICE"], c.price) << c.steps;
    EXPECT_EQ(line[0]["AMOUNT"], "100.00") << c.steps;
  }
}

// A quantity times price, or a typed amount, that the line's fields cannot
// hold is refused with a message; the field goes back to what it held and
// the invoice goes on to be saved with the line's last whole amounts.
TEST_F(InvoiceFormTest, AmountsTooLargeForTheLineAreRefusedAndTheFormGoesOn) {
  struct Case {
    const char* steps;
    const char* message;
    const char* quantity;
    const char* amount;
  };
  const Case cases[] = {
      {"type ?ARDB:UNITPRICE \"100000000\"\ntype ?ARDB:QUANTITY \"100000000\"\n",
       "Quantity times unit price is 10000000000000000.00, more than a line's amount can hold.", "2.0000",
       "200000000.00"},
      {"type ?ARDB:QUANTITY \"100000000\"\ntype ?ARDB:UNITPRICE \"100000000\"\n",
       "Quantity times unit price is 10000000000000000.00, more than a line's amount can hold.",
       "100000000.0000", "500000000.00"},
  };
  sql("UPDATE ARCUST SET CreditLimit = 0");  // no credit question on saving such large lines
  for (const Case& c : cases) {
    sql("DELETE FROM ARDETB WHERE ItemID = 'PIPE-1'");
    FormRun r = run(2, addLineScript("type ?ARDB:ITEMID \"PIPE-1\"\ntype ?ARDB:DESCRIPTION \"Pipe\"\n"
                                     "type ?ARDB:QUANTITY \"2\"\ntype ?ARDB:UNITPRICE \"5\"\n" +
                                     std::string(c.steps) + "expect message \"" + c.message + "\"\nanswer 1\n"));
    ASSERT_EQ(r.status, 0) << c.steps << r.err << r.trace;
    std::vector<DumpRow> line = dump("ARDETB", "ARDB:ItemID='PIPE-1'");
    ASSERT_EQ(line.size(), 1u) << c.steps;
    EXPECT_EQ(line[0]["QUANTITY"], c.quantity) << c.steps;
    EXPECT_EQ(line[0]["AMOUNT"], c.amount) << c.steps;
  }
}

// A new line belongs to the invoice, starts from its income account, and
// stands right after the line selected when Add was pressed.
TEST_F(InvoiceFormTest, ANewLineStandsAfterTheSelectedLine) {
  FormRun r = run(2, addLineScript("expect field ?ARDB:QUANTITY \"1.00\"\ntype ?ARDB:DESCRIPTION \"Gasket\"\n"
                                   "type ?ARDB:UNITPRICE \"4.25\"\nexpect field ?ARDB:AMOUNT \"4.25\"\n"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<DumpRow> lines = dump("ARDETB", "ARDB:InvoiceID=3");
  ASSERT_EQ(lines.size(), 3u);
  DumpRow added = dump("ARDETB", "ARDB:Description='Gasket'").at(0);
  EXPECT_EQ(added["INVOICEID"], "3");
  EXPECT_EQ(added["IncomeAccount"], field("ARINVB", "ARIB:InvoiceID=3", "IncomeAccount"));
  EXPECT_EQ(added["TOTALAMOUNT"], "4.25");
  ULONG first = std::stoul(field("ARDETB", "ARDB:DetailID=5", "SEQUENCENO"));
  ULONG second = std::stoul(field("ARDETB", "ARDB:DetailID=6", "SEQUENCENO"));
  ULONG placed = std::stoul(added["SEQUENCENO"]);
  EXPECT_GT(placed, first);
  EXPECT_LT(placed, second);
}

TEST_F(InvoiceFormTest, ADrawLinesAmountFollowsItsPercents) {
  sql("UPDATE ARINVB SET AIADRAW = 1 WHERE InvoiceID = 3");
  sql("UPDATE SYSTEMS SET AIABillType = 1");
  FormRun r = run(2, R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB:DRAW
window "Adding a Line Item"
expect hidden ?ARDB:ITEMID
type ?ARDB:DESCRIPTION:2 "Framing, phase 2"
type ?ARDB:CONTRACTAMOUNT "10000.00"
type ?ARDB:PRIORPERCENT "40"
type ?ARDB:CURRENTPERCENT "12.5"
expect field ?ARDB:AMOUNT:2 "1,250.00"
expect field ?ARDB:PERCENTCOMPLETE "52.50%"
press ?OK
window "Adding a Line Item"
press ?CANCEL
window "Changing a Trade Invoice"
expect row ?LINEITEMLISTDRAW 1 "Framing, phase 2"
expect row ?LINEITEMLISTDRAW 1 "52.50%"
expect row ?LINEITEMLISTDRAW 1 "1,250.00"
press ?CANCEL
expect closed 2
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

// A draw line's percents hold 999.99 % and its amount 13 whole digits: a
// percent or amount typed that would take a computed figure past its field
// is refused by the figure's name and limit, the figures stay as they
// last stood whole, and the line is added with them; at the limit the line
// is added as typed.
TEST_F(InvoiceFormTest, ADrawLineRefusesAFigureItsFieldCannotHold) {
  sql("UPDATE ARINVB SET AIADRAW = 1 WHERE InvoiceID = 3");
  sql("UPDATE SYSTEMS SET AIABillType = 1");
  struct Case {
    const char* typed;    // the steps after a contract of 10,000.00 at 40 % prior and 10 % this period
    const char* refusal;  // nullptr: taken
    const char* row;      // the line as the invoice lists it
  };
  const Case cases[] = {
      {"type ?ARDB:CURRENTPERCENT \"959.99\"\n", nullptr, "10,000.00\t959.99%\t40.00%\t999.99%\t95,999.00"},
      {"type ?ARDB:CURRENTPERCENT \"960\"\n", "% Complete would be 1,000.00, more than it can hold (at most 999.99).",
       "10,000.00\t10.00%\t40.00%\t50.00%\t1,000.00"},
      {"type ?ARDB:AMOUNT:2 \"100000000.00\"\n",
       "% This Period would be 1,000,000.00, more than it can hold (at most 999.99).",
       "10,000.00\t10.00%\t40.00%\t50.00%\t1,000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string steps = R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB:DRAW
window "Adding a Line Item"
type ?ARDB:DESCRIPTION:2 "Framing, phase 3"
type ?ARDB:CONTRACTAMOUNT "10000.00"
type ?ARDB:PRIORPERCENT "40"
type ?ARDB:CURRENTPERCENT "10"
)" + std::string(c.typed);
    if (c.refusal) steps += "expect message \"" + std::string(c.refusal) + "\"\nanswer 1\n";
    steps += R"(press ?OK
window "Adding a Line Item"
press ?CANCEL
window "Changing a Trade Invoice"
expect row ?LINEITEMLISTDRAW 1 "Framing, phase 3	)" + std::string(c.row) + R"("
press ?CANCEL
expect closed 2
)";
    FormRun r = run(2, steps);
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
  }
}

// OK on a line with nothing in it saves nothing and closes the form.
TEST_F(InvoiceFormTest, AnEmptyLineIsNotSaved) {
  std::string before = dumpText("ARDETB");
  FormRun r = run(2, R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB
window "Adding a Line Item"
type ?ARDB:QUANTITY "2"
press ?OK
window "Changing a Trade Invoice"
expect rows ?LINEITEMLIST 2
press ?CANCEL
expect closed 2
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARDETB"), before);
}

// A text line keeps no quantity, price or amount, whatever was typed first.
TEST_F(InvoiceFormTest, ATextLineIsSavedWithoutAmounts) {
  FormRun r = run(2, addLineScript(R"(type ?ARDB:DESCRIPTION "Labour"
type ?ARDB:QUANTITY "2"
type ?ARDB:UNITPRICE "40"
check ?ARDB:TEXTFLAG
expect hidden ?ARDB:QUANTITY
type ?ARDB:TEXT "Work done on Saturday"
)"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  DumpRow line = dump("ARDETB", "ARDB:Description='Labour'").at(0);
  EXPECT_EQ(line["TEXTFLAG"], "1");
  EXPECT_EQ(line["QUANTITY"], "0.0000");
  EXPECT_EQ(line["UNITPRICE"], "0.000000000000000");
  EXPECT_EQ(line["AMOUNT"], "0.00");
  EXPECT_EQ(line["TEXT"], "Work done on Saturday");
}

// A tax-exempt invoice makes every line it adds not taxable.
TEST_F(InvoiceFormTest, ATaxExemptInvoicesLinesAreNotTaxable) {
  sql("UPDATE ARINVB SET TAXABLE = 0 WHERE InvoiceID = 3");
  FormRun r = run(2, addLineScript("type ?ARDB:DESCRIPTION \"Filter\"\ntype ?ARDB:UNITPRICE \"12\"\n"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARDETB", "ARDB:Description='Filter'", "TAXABLE"), "0");
}

TEST_F(InvoiceFormTest, AReadOnlyUserAddsAndDeletesNoLine) {
  std::string before = dumpText("ARDETB");
  FormRun r = run(2, R"(global ARREADONLY "1"
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB
expect message "has read only privileges|in the Accounts Receivable module."
answer 1
select ?LINEITEMLIST 1
press ?DELETE:ARDETB
expect message "has read only privileges"
answer 1
press ?CANCEL
expect closed 2
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARDETB"), before);
}

}  // namespace
}  // namespace kv::testing
