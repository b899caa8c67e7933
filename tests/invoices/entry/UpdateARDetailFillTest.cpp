// A line filled from what it bills, on the demo company: an item priced at
// the job's or the customer's price level, a job's cost line on a cost-code
// billing line, and the item pick list's answer. Invoice 1 of batch 1 is
// job 100200's (customer 9), invoice 3 has no job (customer 4); the items
// are priced at levels 1 and 2.
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {
void UpdateARInv();
}

namespace kv::testing {
namespace {

// Adds a line of CU-L-075 to the invoice and saves it.
std::string addItemScript(int invoice, const std::string& steps) {
  return "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"" + std::to_string(invoice) +
         "\"\nselect ?SHEET1 1\npress ?INSERT:ARDETB\nwindow \"Adding a Line Item\"\n" + steps +
         "press ?OK\nwindow \"Adding a Line Item\"\npress ?CANCEL\nwindow \"Changing a Trade Invoice\"\npress ?OK\n"
         "expect closed 1\n";
}

TEST_F(InvoiceFormTest, AnItemIsPricedAtTheJobsLevelBeforeTheCustomers) {
  struct Case {
    int invoice;
    int jobLevel;       // of job 100200, in hundredths
    int customerLevel;  // of the invoice's customer
    const char* price;
  };
  const Case cases[] = {
      {3, 0, 0, "61.500000000000000"},
      {3, 0, 2, "55.350000000000000"},
      {1, 200, 1, "55.350000000000000"},
      {1, 100, 2, "61.500000000000000"},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM ARDETB WHERE ItemID = 'CU-L-075' AND INVOICEID IN (1, 3)");
    sql("UPDATE JCHEADER SET SquareFootage3 = " + std::to_string(c.jobLevel) + " WHERE JobID = '100200'");
    sql("UPDATE ARCUST SET PriceLevel = " + std::to_string(c.customerLevel) + " WHERE CustomerID IN (4, 9)");
    FormRun r = run(2, addItemScript(c.invoice, "type ?ARDB:ITEMID \"cu-l-075\"\n"
                                                "expect field ?ARDB:DESCRIPTION \"Copper Tube Type L 3/4 in x 20 ft\"\n"
                                                "type ?ARDB:QUANTITY \"2\"\n"));
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    DumpRow line = dump("ARDETB", "ARDB:ItemID='CU-L-075' AND ARDB:INVOICEID=" + std::to_string(c.invoice)).at(0);
    EXPECT_EQ(line["UNITPRICE"], c.price) << c.invoice << " " << c.jobLevel << " " << c.customerLevel;
    EXPECT_EQ(line["UnitName"], "EA");
    EXPECT_EQ(line["LocationID"], "MAIN");
    EXPECT_EQ(line["BinID"], "A-01");
    EXPECT_EQ(line["IncomeAccount"], "4000-00");
    EXPECT_EQ(line["AMOUNT"], (Decimal(2) * *Decimal::parse(c.price)).toString(2));
  }
}

// A cost-code billing line takes the description, unit, price and account
// of the job's cost line its code and type name.
TEST_F(InvoiceFormTest, ACostCodeBillingLineIsFilledFromTheJobsCostLine) {
  sql("UPDATE SYSTEMS SET CostCodeBilling = 1");
  sql("UPDATE ARBATCH SET BILLCOSTCODE = 1, REINSERT = 0");
  sql("UPDATE ARINVB SET JobID = '100100' WHERE InvoiceID = 3");
  FormRun r = run(2, R"(global COSTCODELEN "6"
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
press ?INSERT:ARDETB
window "Adding a Line Item"
expect field ?ARDB:ITEMID:PROMPT "Cost Code"
type ?ARDB:ITEMID "03-300L"
expect field ?ARDB:DESCRIPTION "Concrete Placing and Finishing"
type ?ARDB:QUANTITY "4"
expect field ?ARDB:AMOUNT "232.00"
press ?OK
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  DumpRow line = dump("ARDETB", "ARDB:ItemID='03-300'").at(0);
  EXPECT_EQ(line["COSTCODEBILLING"], "1");
  EXPECT_EQ(line["UnitName"], "HR");
  EXPECT_EQ(line["GLAccount"], "4100-00");
  EXPECT_EQ(line["AMOUNT"], "232.00");
}

// The item pick list: what it leaves in the item buffer is taken only when
// the user chose an item.
int pickListAnswer = 0;
void fakeItemPickList() {
  CLEAR(INMASTER);
  INM.ItemID = "HP-3T-16";
  ACCESS::INMASTER.TryFetch(INM.KEYITEMID);
  GLOBALRESPONSE = static_cast<BYTE>(pickListAnswer);
}

TEST_F(InvoiceFormTest, TheItemLookupTakesOnlyAChosenItem) {
  testsupport::ProcedureStandIn itemPickList("BROWSEINMASTER", fakeItemPickList);
  struct Case {
    int answer;
    const char* item;
  };
  for (const Case& c : {Case{2, "CU-L-075"}, Case{1, "HP-3T-16"}}) {
    pickListAnswer = c.answer;
    std::string expected = c.answer == 1 ? "Heat Pump 3 Ton 16 SEER Condensing Unit" : "Copper Tube Type L 3/4 in x 20 ft";
    std::string failure = runHere(UpdateARInv, 2,
                                  "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"3\"\nselect ?SHEET1 1\n"
                                  "press ?INSERT:ARDETB\nwindow \"Adding a Line Item\"\n"
                                  "type ?ARDB:ITEMID \"CU-L-075\"\npress ?CALLLOOKUP:ARDB:ItemID\n"
                                  "expect field ?ARDB:ITEMID \"" + std::string(c.item) + "\"\n"
                                  "expect field ?ARDB:DESCRIPTION \"" + expected + "\"\n"
                                  "press ?CANCEL\nwindow \"Changing a Trade Invoice\"\npress ?CANCEL\nexpect closed 2\n");
    EXPECT_EQ(failure, "") << c.answer;
  }
}

}  // namespace
}  // namespace kv::testing
