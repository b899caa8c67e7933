// Saving a trade invoice on the demo company: the amounts and the number a
// new invoice is saved with, the questions that may refuse the save (and
// that a refusal writes nothing), one number per invoice however often OK is
// pressed, and a save whose writes fail keeping nothing of itself.
//
// The lines of the new invoice are pasted into it on the form.
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/TraceRecord.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv {
void UpdateARInv();
}

namespace kv::testing {
namespace {

// How many records of `table` in the backup database answer `where`; -1
// when the backup cannot be read.
int backedUp(const std::filesystem::path& backup, const std::string& table, const std::string& where) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    std::string text = "SELECT COUNT(*) FROM \"" + table + "\" WHERE " + where;
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
      count = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
  }
  sqlite3_close_v2(db);
  return count;
}

// Customer 9 (Texas, "Net 30", tax code TX-BEXA: the state's 6.25 % and the
// local items 1.00 % and 0.75 %): two taxable lines of 50.00, a text line and
// a line of 20.00 that is not taxable.
std::vector<TestLine> acceptanceLines() {
  return {{"Anchor bolts", "2", "50.00", 1}, {"Delivered Tuesday", nullptr, nullptr}, {"Bolt caps", "1", "20.00", 0}};
}

// A new invoice for customer 9 with freight of 10.00 and the lines given.
std::string newInvoiceForCustomer9(const std::vector<TestLine>& lines = acceptanceLines()) {
  return "fetch ARBATCH KEYBATCHID \"1\"\nwindow \"Adding a Trade Invoice in Batch (1) Trade invoices\"\n"
         "type ?ENTEREDCUSTOMER \"9\"\ntype ?ARIB:FREIGHT \"10.00\"\n" +
         pasteLines(lines);
}

// The acceptance lines, the first relieving its two units as rebar from
// the yard.
std::vector<TestLine> linesRelievingRebar() {
  std::vector<TestLine> lines = acceptanceLines();
  lines[0].item = "REB-4-20";
  lines[0].location = "YARD";
  lines[0].area = "R-01";
  return lines;
}

class TradeInvoiceSave : public InvoiceFormTest {
protected:
  std::string newInvoiceField(const std::string& name) { return field("ARINVB", newInvoiceWhere(), name); }
  std::string newLinesWhere() const { return "ARDB:INVOICEID=" + std::to_string(newInvoice); }
  std::string nextNumber() { return dump("SYSTEMS").front()["NextInvoiceNo"]; }
  // The accounts the save gives the lines (the job's income account); the
  // job field itself gives them their income account as it is typed.
  std::vector<std::string> lineAccounts() {
    std::vector<std::string> accounts;
    for (DumpRow& line : dump("ARDETB")) accounts.push_back(line["DETAILID"] + " " + line["GLAccount"]);
    return accounts;
  }
  // The accounts of the lines of the invoices already stored.
  std::vector<std::string> storedLineAccounts() {
    std::vector<std::string> accounts;
    for (DumpRow& line : dump("ARDETB", "ARDB:INVOICEID<>" + std::to_string(newInvoice))) accounts.push_back(line["DETAILID"] + " " + line["GLAccount"]);
    return accounts;
  }
};

TEST_F(TradeInvoiceSave, ANewInvoiceIsSavedWithItsTaxTotalDueDateAndTheCompanysNextNumber) {
  FormRun r = run(1, newInvoiceForCustomer9() + "press ?OK\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(newInvoiceField("PRETAXAMOUNT"), "120.00");
  EXPECT_EQ(newInvoiceField("TAX1"), "6.25");
  EXPECT_EQ(newInvoiceField("Tax2"), "1.00");
  EXPECT_EQ(newInvoiceField("Tax3"), "0.75");
  EXPECT_EQ(newInvoiceField("AMOUNT"), "138.00");
  EXPECT_EQ(newInvoiceField("DUEDATE"), "2026-02-14");
  EXPECT_EQ(newInvoiceField("InvoiceNo"), "46502");
  EXPECT_EQ(newInvoiceField("TYPE"), "0");
  EXPECT_EQ(nextNumber(), "46503");
  // The unposted files are copied beside the company's data with the invoice.
  EXPECT_EQ(backedUp(data / "ARInvBBak.tps", "ARINVB", "InvoiceID = " + std::to_string(newInvoice) + " AND AMOUNT = 13800"), 1);
  EXPECT_EQ(backedUp(data / "ARDetBBak.tps", "ARDETB", "INVOICEID = " + std::to_string(newInvoice)), 3);
}

// A customer number not on file, its pick list cancelled, leaves the invoice
// with no customer: the save refuses it and nothing is written.
TEST_F(TradeInvoiceSave, ACustomerNumberNotOnFileIsNotSavedWhenItsPickListIsCancelled) {
  FormRun r = run(1, newInvoiceForCustomer9() + R"script(type ?ENTEREDCUSTOMER "777"
window "Select a Customer"
close
press ?OK
expect field ?ARIB:CUSTOMERID ""
close
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
}

// A copy of the unposted files that cannot be made (a folder stands where
// it goes) is told to the user and fails the run; the invoice itself is
// saved by then and stays saved.
TEST_F(TradeInvoiceSave, ABackupCopyThatCannotBeMadeIsToldAndTheInvoiceStays) {
  std::filesystem::create_directories(data / "ARInvBBak.tps" / "in-the-way");
  FormRun r = run(1, newInvoiceForCustomer9() +
                         "press ?OK\nexpect message \"could not be written\"\nanswer 1\nclose\nexpect closed 1\n");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("a write failed: The backup copy"), std::string::npos) << r.err;
  EXPECT_NE(r.trace.find("\"caption\":\"Backup Copy Not Made\""), std::string::npos) << r.trace;
  EXPECT_EQ(newInvoiceField("AMOUNT"), "138.00");
  EXPECT_EQ(nextNumber(), "46503");
}

TEST_F(TradeInvoiceSave, ABlankTaxCodeTaxesNothing) {
  FormRun r = run(1, newInvoiceForCustomer9() + "type ?ARIB:TaxCode \"\"\npress ?OK\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  for (const char* tax : {"TAX1", "Tax2", "Tax3", "Tax4", "Tax5"}) EXPECT_EQ(newInvoiceField(tax), "0.00") << tax;
  EXPECT_EQ(newInvoiceField("AMOUNT"), "130.00");
}

// A job invoice with a line that relieves inventory: declining a number that
// a posted invoice has already leaves the invoice unsaved, the lines on
// their accounts, the inventory's committed quantities and the company's
// next number as they were.
TEST_F(TradeInvoiceSave, DecliningADuplicateNumberWritesNothing) {
  std::vector<std::string> accountsBefore = storedLineAccounts();
  std::string itemsBefore = dumpText("INITEM") + dumpText("INMASTER");
  FormRun r = run(1, newInvoiceForCustomer9(linesRelievingRebar()) + R"script(
type ?ARIB:JobID "100200"
type ?ARIB:InvoiceNo "1005"
press ?OK
expect message "Do you want to set the next available invoice number to 1006?"
answer "No"
expect message "Invoice Number 1005 has already been issued|to Customer (1)"
answer "No"
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.trace.find("\"caption\":\"Duplicate Invoice Warning\""), std::string::npos);
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
  // The lines of the cancelled new invoice go with it; no other line moved.
  EXPECT_EQ(storedLineAccounts(), accountsBefore);
  EXPECT_TRUE(dump("ARDETB", newLinesWhere()).empty());
  EXPECT_EQ(dumpText("INITEM") + dumpText("INMASTER"), itemsBefore);
  EXPECT_EQ(nextNumber(), "46502");
}

// The same job invoice kept: its ordinary lines go to the job's income
// account, the relieving line keeps its own, its quantity is committed.
TEST_F(TradeInvoiceSave, AJobInvoiceMovesItsOrdinaryLinesToTheJobsAccountAndCommitsItsRelievingLine) {
  FormRun r = run(1, newInvoiceForCustomer9(linesRelievingRebar()) + R"script(
type ?ARIB:JobID "100200"
press ?OK
close
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(newInvoiceField("TYPE"), "1");
  EXPECT_EQ(newInvoiceField("CostCode"), "0000000000");
  EXPECT_EQ(field("ARDETB", newLinesWhere() + " AND ARDB:Description='Anchor bolts'", "GLAccount"), "4000-00");
  EXPECT_EQ(field("ARDETB", newLinesWhere() + " AND ARDB:Description='Bolt caps'", "GLAccount"), "4100-00");
  EXPECT_EQ(field("INITEM", "INI:ItemID='REB-4-20'", "QuantityCommitted"), "302.0000");
  EXPECT_EQ(field("INMASTER", "INM:ItemID='REB-4-20'", "QuantityCommitted"), "302.0000");
}

// OK refused by a question and pressed again takes one number; so does a
// view of the saved invoice, which writes nothing.
TEST_F(TradeInvoiceSave, ASecondOkAndAViewTakeNoSecondNumber) {
  sql("UPDATE SYSTEMS SET AskForJob = 1");
  FormRun r = run(1, newInvoiceForCustomer9() + R"script(
press ?OK
expect message "Do you want to enter a Job ID?"
answer "Yes"
press ?OK
expect message "Do you want to enter a Job ID?"
answer "No"
close
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(nextNumber(), "46503");
  std::string before = dumpText("ARINVB") + dumpText("ARDETB") + dumpText("SYSTEMS");
  r = run(6, "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"" + std::to_string(newInvoice) +
                 "\"\nclose\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARINVB") + dumpText("ARDETB") + dumpText("SYSTEMS"), before);
}

// Another user took the number this form assigned: the invoice takes the
// company's current number, which moves on by one, and the user is told.
// The other user's save is stood for by a trigger that moves the number on
// as this form numbers its new header, after it has assigned 46502.
TEST_F(TradeInvoiceSave, ANumberTakenMeanwhileGivesWayToTheCompanysCurrentNumber) {
  sql("CREATE TRIGGER other_user AFTER INSERT ON ARINVB WHEN NEW.InvoiceID = " + std::to_string(newInvoice) +
      " BEGIN UPDATE SYSTEMS SET NextInvoiceNo = 46510; END");
  FormRun r = run(1, newInvoiceForCustomer9() + R"script(
expect field ?ARIB:InvoiceNo "46502"
press ?OK
expect message "The automatically assigned Invoice Number will be changed |from 46502 to 46510."
answer 1
close
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(newInvoiceField("InvoiceNo"), "46510");
  EXPECT_EQ(nextNumber(), "46511");
}

// A company set-up that cannot be read when the save asks how the next
// number moves refuses the save, rather than keep a number the counter
// never passed, and the run ends in failure.
TEST_F(TradeInvoiceSave, ASetUpThatCannotBeReadRefusesTheSave) {
  // Every read of the set-up fails, the form's own as well.
  for (int i = 0; i < 20; ++i) FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  FormRun r = run(1, newInvoiceForCustomer9() + R"script(
press ?OK
expect message "Reading Systems|The invoice was not saved."
answer 1
close
expect closed 2
)script");
  ClearFaults();
  EXPECT_NE(r.status, 0) << r.trace;
  EXPECT_NE(r.err.find("Reading Systems"), std::string::npos) << r.err;
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
  EXPECT_EQ(nextNumber(), "46502");
}

// Arms a failed read of the company set-up when the form tells of the
// second line pasted, so that the tax of the refresh after it is the one
// that reads it.
class SetUpFailsAtTheSecondLine : public UiObserver {
public:
  void shown(const TraceRecord& record) override {
    const TraceValue* text = record.find("text");
    if (record.kind != "message" || !text) return;
    if (std::get<std::string>(*text).find("One new line item") == std::string::npos) return;
    if (++linesTold == 2) FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  }
  int linesTold = 0;
};

// The company's GST on the code of customer 9, whose rate cannot be read
// when the second line is taxed: the user is told, once, and the run ends
// in failure; the tax is not taken without its GST (it stays as it was
// until a read holds), so the invoice saved carries the code's whole tax.
TEST_F(TradeInvoiceSave, AGSTRateThatCannotBeReadIsToldAndNoTaxIsTakenWithoutIt) {
  sql("UPDATE ARTCODE SET CompanyTaxFlag = 1 WHERE TAXCODE = 'TX-BEXA'");
  sql("UPDATE SYSTEMS SET VATRate = 5");
  SetUpFailsAtTheSecondLine setUpFails;
  const std::size_t failuresBefore = WriteFailureCount();
  std::string failure = runHere(UpdateARInv, 1,
                                "fetch ARBATCH KEYBATCHID \"1\"\nwindow \"Adding a Trade Invoice in Batch (1) Trade "
                                "invoices\"\ntype ?ENTEREDCUSTOMER \"9\"\n" +
                                    pasteLines({{"Anchor bolts", "2", "50.00", 1}}) + "expect field ?TOTALTAX \"13.00\"\n" +
                                    pasteLines({{"Bolt caps", "1", "20.00", 1}}) +
                                    "expect message \"Reading Systems|The company's GST rate could not be read: the "
                                    "tax stays as it was.\"\nanswer 1\nexpect field ?TOTALTAX \"15.60\"\n"
                                    "press ?OK\nclose\n",
                                {}, {}, &setUpFails);
  ClearFaults();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1) << "told once, and the run ends in failure";
  EXPECT_EQ(newInvoiceField("GST"), "6.00");
  EXPECT_EQ(newInvoiceField("GSTRate"), "5");
  EXPECT_EQ(newInvoiceField("TAX1"), "7.50");
  EXPECT_EQ(newInvoiceField("AMOUNT"), "135.60");
}

// A save whose writes fail keeps nothing of itself: the line accounts and
// the committed quantities written before the failed write are rolled back,
// the user is told, and the run ends in failure.
TEST_F(TradeInvoiceSave, ASaveThatCannotWriteTheNextNumberKeepsNothing) {
  OtherStation(data).refuseChanges("SYSTEMS", "NextInvoiceNo", "46502", "disk full");
  std::string beforeInvoices = dumpText("ARINVB");
  std::vector<std::string> accountsBefore = storedLineAccounts();
  std::string beforeItems = dumpText("INITEM") + dumpText("INMASTER");
  FormRun r = run(1, newInvoiceForCustomer9(linesRelievingRebar()) + R"script(
type ?ARIB:JobID "100200"
press ?OK
expect message "Saving Systems|The invoice was not saved."
answer 1
close
expect closed 2
)script");
  EXPECT_NE(r.status, 0) << r.trace;
  EXPECT_NE(r.trace.find("\"kind\":\"failure\""), std::string::npos) << r.trace;
  EXPECT_EQ(dumpText("ARINVB"), beforeInvoices);
  // The lines of the cancelled new invoice go with it; no other line moved.
  EXPECT_EQ(storedLineAccounts(), accountsBefore);
  EXPECT_TRUE(dump("ARDETB", newLinesWhere()).empty());
  EXPECT_EQ(dumpText("INITEM") + dumpText("INMASTER"), beforeItems);
  EXPECT_EQ(nextNumber(), "46502");
}

}  // namespace
}  // namespace kv::testing
