// The commands of the trade invoice form's line list on the demo company:
// moving lines, deleting a line with the serial numbers it held, marking
// lines taxable or not, pasting rows copied from a spreadsheet and the
// finance-charge line. Invoice 3 of batch 1 is customer 4's, with lines 5
// and 6.
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/OtherStation.h"

namespace kv {
void UpdateARInv();
}

namespace kv::testing {
namespace {

// Opens invoice 3 on its lines, takes the steps, and saves it.
std::string onInvoice3(const std::string& steps) {
  return "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"3\"\nselect ?SHEET1 1\n" + steps +
         "window \"Changing a Trade Invoice\"\npress ?OK\nexpect closed 1\n";
}

class LineCommandTest : public InvoiceFormTest {
protected:
  // Invoice 3 with five lines numbered 10 to 50 (details 50 to 54).
  void fiveLines() {
    sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
    addLines(3, 50, {{"One", "1", "1.00"}, {"Two", "1", "2.00"}, {"Three", "1", "3.00"}, {"Four", "1", "4.00"},
                     {"Five", "1", "5.00"}});
    for (int i = 0; i < 5; ++i) {
      sql("UPDATE ARDETB SET SEQUENCENO = " + std::to_string(10 * (i + 1)) + " WHERE DETAILID = " +
          std::to_string(50 + i));
    }
  }
  std::string sequenceOf(ULONG detail) {
    return field("ARDETB", "ARDB:DetailID=" + std::to_string(detail), "SEQUENCENO");
  }
};

TEST_F(LineCommandTest, MovingALineToTheTopOrBottomRenumbersTheOthers) {
  struct Case {
    int row;
    const char* button;
    std::vector<const char*> sequences;  // of details 50 to 54
  };
  const Case cases[] = {
      {4, "?MOVETOP", {"20", "30", "40", "10", "50"}},
      {2, "?MOVEBOTTOM", {"10", "50", "20", "30", "40"}},
  };
  for (const Case& c : cases) {
    fiveLines();
    FormRun r = run(2, onInvoice3("select ?LINEITEMLIST " + std::to_string(c.row) + "\npress " + c.button + "\n"));
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    for (ULONG i = 0; i < 5; ++i) EXPECT_EQ(sequenceOf(50 + i), c.sequences[i]) << c.button << " line " << 50 + i;
  }
}

// Deleting a relieving line of a serialised item frees the units it held,
// and only those; "No" keeps the line.
TEST_F(LineCommandTest, DeletingALineFreesTheSerialNumbersItHeld) {
  sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
  addLines(3, 50, {{"Heat pump", "2", "1800.00"}, {"Start-up and test", "1", "150.00"}});
  sql("UPDATE ARDETB SET RELIEVEINVENTORY = 1, ItemID = 'HP-3T-16', LocationID = 'MAIN', BinID = 'B-01' "
      "WHERE DETAILID = 50");
  sql("UPDATE INPURCH SET Status = 'I', DetailID = 50, Quantity = 10000 WHERE RecordID IN (1, 2)");
  sql("UPDATE INPURCH SET Status = 'I', DetailID = 99, Quantity = 10000 WHERE RecordID = 3");
  FormRun r = run(2, onInvoice3(R"(select ?LINEITEMLIST 1
press ?DELETE:ARDETB
expect message "Are you sure you want to delete the highlighted record?"
answer "No"
expect rows ?LINEITEMLIST 2
press ?DELETE:ARDETB
expect message "Are you sure"
answer "Yes"
expect rows ?LINEITEMLIST 1
)"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARDETB", "ARDB:DetailID=50").empty());
  for (const char* unit : {"1", "2"}) {
    DumpRow freed = dump("INPURCH", std::string("INPU:RecordID=") + unit).at(0);
    EXPECT_EQ(freed["Status"], "") << unit;
    EXPECT_EQ(freed["DetailID"], "0") << unit;
    EXPECT_EQ(freed["Quantity"], "0.0000") << unit;
  }
  EXPECT_EQ(field("INPURCH", "INPU:RecordID=3", "DetailID"), "99");
}

// "Mark Nontaxable" leaves a line marked 3 taxable and counts it.
TEST_F(LineCommandTest, MarkingLinesTaxableOrNotKeepsTheMarkThree) {
  struct Case {
    int answer;
    const char* taxable;
    std::vector<const char*> marks;  // of details 50 to 52
  };
  const Case cases[] = {
      {1, "7.00", {"1", "1", "3"}},
      {2, "4.00", {"0", "0", "3"}},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
    addLines(3, 50, {{"One", "1", "1.00", 0}, {"Two", "1", "2.00", 1}, {"Four", "1", "4.00", 3}, {"A note", nullptr, nullptr}});
    FormRun r = run(2, onInvoice3("press ?MARKITEMSTAXABLE\nexpect message \"tick or untick\"\nanswer " +
                                  std::to_string(c.answer) + "\nexpect field ?TAXABLE \"" + c.taxable + "\"\n"));
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    for (ULONG i = 0; i < 3; ++i) {
      EXPECT_EQ(field("ARDETB", "ARDB:DetailID=" + std::to_string(50 + i), "TAXABLE"), c.marks[i]) << c.answer;
    }
    EXPECT_EQ(field("ARDETB", "ARDB:DetailID=53", "TAXABLE"), "0");
  }
}

// A line that cannot be written stops the marking: the lines marked before
// it are undone with it, the failure is told and fails the run, and the
// form keeps the taxable amount of the lines on file.
TEST_F(LineCommandTest, ALineThatCannotBeWrittenLeavesEveryLineAsItWas) {
  sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
  addLines(3, 50, {{"One", "1", "1.00", 0}, {"Two", "1", "2.00", 0}, {"Four", "1", "4.00", 1}});
  OtherStation(data).refuseChanges("ARDETB", "DETAILID", "51", "disk full");
  FormRun r = run(2, onInvoice3("press ?MARKITEMSTAXABLE\nexpect message \"tick or untick\"\nanswer 1\n"
                                "expect message \"disk full\"\nanswer 1\nexpect field ?TAXABLE \"4.00\"\n"
                                "expect rows ?LINEITEMLIST 3\n"));
  EXPECT_NE(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.trace.find("Saving ARDetB"), std::string::npos) << r.trace;
  for (ULONG i = 0; i < 3; ++i) {
    EXPECT_EQ(field("ARDETB", "ARDB:DetailID=" + std::to_string(50 + i), "TAXABLE"), i == 2 ? "1" : "0") << 50 + i;
  }
}

// A transaction that cannot begin marks nothing: it is told, and the lines
// and the taxable amount stay as they are on file.
TEST_F(LineCommandTest, ATransactionThatCannotBeginMarksNoLine) {
  sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
  addLines(3, 50, {{"One", "1", "1.00", 0}, {"Four", "1", "4.00", 1}});
  std::size_t failuresBefore = WriteFailureCount();
  std::string failure = runHere(UpdateARInv, 2,
                                onInvoice3("press ?MARKITEMSTAXABLE\nexpect message \"tick or untick\"\nanswer 1\n"
                                           "expect message \"Starting the taxable marks of ARDetB\"\nanswer 1\n"
                                           "expect field ?TAXABLE \"4.00\"\n"),
                                [] { FailNext(ARDETB, FileOperation::Begin, ErrorCode::FileLocked); });
  ClearFaults();
  EXPECT_EQ(failure, "");
  EXPECT_GT(WriteFailureCount(), failuresBefore);
  EXPECT_EQ(field("ARDETB", "ARDB:DetailID=50", "TAXABLE"), "0");
  EXPECT_EQ(field("ARDETB", "ARDB:DetailID=51", "TAXABLE"), "1");
}

// A pasted relieving row without a location goes in all the same, and is
// listed.
TEST_F(LineCommandTest, APastedRowIsCompletedAndItsErrorsListed) {
  FormRun r = run(2, onInvoice3("clipboard \"cu-l-075\tCopper tube\t2\t0\t10\t\ty\"\npress ?PASTEFROMCLIPBOARD\n"
                                "expect message \"One new line item was created; however, the following|errors were "
                                "encountered:||    Line 1, Missing Inventory Location|\"\nanswer 1\n"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  DumpRow line = dump("ARDETB", "ARDB:Description='Copper tube'").at(0);
  EXPECT_EQ(line["ItemID"], "CU-L-075");
  EXPECT_EQ(line["QUANTITY"], "2.0000");
  EXPECT_EQ(line["UNITPRICE"], "5.000000000000000");
  EXPECT_EQ(line["AMOUNT"], "10.00");
  EXPECT_EQ(line["RELIEVEINVENTORY"], "1");
  EXPECT_EQ(line["INVOICEID"], "3");
  EXPECT_EQ(line["SEQUENCENO"], "0");
}

// Several rows: an empty row keeps the numbering, every row goes in, and
// the closing message lists each row's errors by its number.
TEST_F(LineCommandTest, PastedRowsAreNumberedInClipboardOrder) {
  std::string failure = runHere(
      UpdateARInv, 2,
      onInvoice3("press ?PASTEFROMCLIPBOARD\n"
                 "expect message \"3 new line items were created; however, the following|errors were encountered:||"
                 "    Line 1, Amount(1) does not equal Quantity(3) times UnitPrice(0.333)|"
                 "    Line 4, Invalid Location: NOWHERE|    Line 4, Invalid Area: ZZ|\"\n"
                 "answer 1\n"),
      [] {
        SETCLIPBOARD("bolt\tBolts\t3\t0.333\t1.00\r\n\r\nX\tDated\t1\t2\t\t\t\t\t\t3/15/2024\t\t\t\"t\"\r\n"
                     "cu-l-075\tCopper\t1\t1\t\t\tY\tnowhere\tzz\r\n");
      });
  EXPECT_EQ(failure, "");
  DumpRow bolts = dump("ARDETB", "ARDB:Description='Bolts'").at(0);
  EXPECT_EQ(bolts["QUANTITY"], "3.0000");
  EXPECT_EQ(bolts["UNITPRICE"], "0.333000000000000");
  EXPECT_EQ(bolts["AMOUNT"], "1.00");
  DumpRow dated = dump("ARDETB", "ARDB:Description='Dated'").at(0);
  EXPECT_EQ(dated["DATE"], "2024-03-15");
  EXPECT_EQ(dated["TAXABLE"], "1");
  EXPECT_EQ(dated["AMOUNT"], "2.00");
  EXPECT_EQ(dated["RELIEVEINVENTORY"], "0");
  DumpRow copper = dump("ARDETB", "ARDB:Description='Copper'").at(0);
  EXPECT_EQ(copper["LocationID"], "NOWHERE");
  EXPECT_EQ(copper["BinID"], "ZZ");
}

class FinanceChargeLine : public LineCommandTest {
protected:
  // Customer 4 owes 1,000.00 on an invoice due before the run's day, and
  // pays 18.00 % a year on what is past due.
  void pastDue() {
    sql("UPDATE ARINV SET PayStatusFlag = 'P' WHERE CustomerID = 4");
    sql("UPDATE ARINV SET PayStatusFlag = 'O', DueDate = 82153, Amount = 100000, AmountReconciled = 0, "
        "DiscountReconciled = 0, Retention = 0, RetentionReconciled = 0, RetentionBillingsApplied = 0 "
        "WHERE InvoiceID = 1234");
    sql("UPDATE ARCUST SET FinanceCharge = 1800, CurrentFinanceCharge = 0 WHERE CustomerID = 4");
    sql("UPDATE SYSTEMS SET FinanceChargeAccount = '4900-00'");
  }
};

TEST_F(FinanceChargeLine, ChargesAMonthOfTheRateOnWhatIsPastDue) {
  struct Case {
    int minimum;  // in cents
    const char* price;
  };
  for (const Case& c : {Case{0, "15.00"}, Case{2500, "25.00"}}) {
    pastDue();
    sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
    sql("UPDATE SYSTEMS SET MinimumFinanceCharge = " + std::to_string(c.minimum));
    FormRun r = run(2, onInvoice3("press ?FINANCECHARGE\nexpect message \"based on one-twelfth of the annual "
                                  "|percentage rate of 18.00%.\"\nanswer \"Yes\"\nexpect rows ?LINEITEMLIST 2\n"));
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    DumpRow charge = dump("ARDETB", "ARDB:ItemID='FINANCE'").at(0);
    EXPECT_EQ(charge["Description"], "Finance Charge");
    EXPECT_EQ(charge["QUANTITY"], "1.0000");
    EXPECT_EQ(charge["AMOUNT"], c.price);
    EXPECT_EQ(charge["TOTALAMOUNT"], c.price);
    EXPECT_EQ(charge["FinanceChargeLine"], "1");
    EXPECT_EQ(charge["GLAccount"], "4900-00");
    DumpRow text = dump("ARDETB", "ARDB:InvoiceID=3 AND ARDB:TEXTFLAG=1").at(0);
    EXPECT_EQ(text["TEXT"],
              "Finance Charge is based on current outstanding balance of 1,000.00 and an annual percentage rate of "
              "18.00%.");
  }
}

// Plants a fault as the message whose text holds `text` is answered, so
// that the read the procedure makes after the answer fails.
class FaultAfterMessage : public UiObserver {
public:
  FaultAfterMessage(std::string text, std::function<void()> plant) : text_(std::move(text)), plant_(std::move(plant)) {}
  void shown(const TraceRecord& record) override {
    if (record.kind != "message") return;
    const TraceValue* shownText = record.find("text");
    const std::string* t = shownText ? std::get_if<std::string>(shownText) : nullptr;
    if (t && t->find(text_) != std::string::npos) plant_();
  }

private:
  std::string text_;
  std::function<void()> plant_;
};

// A company set-up that cannot be read adds no finance charge line (it
// would miss the company's minimum charge and account): the failure is told
// as a failed write.
TEST_F(FinanceChargeLine, ASetUpThatCannotBeReadAddsNoLine) {
  pastDue();
  std::string before = dumpText("ARDETB");
  std::size_t failuresBefore = WriteFailureCount();
  FaultAfterMessage fault("one-twelfth", [] {
    FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  });
  std::string failure = runHere(UpdateARInv, 2,
                                onInvoice3("press ?FINANCECHARGE\nexpect message \"one-twelfth\"\nanswer \"Yes\"\n"
                                           "expect message \"No finance charge line was added.\"\nanswer 1\n"),
                                {}, {}, &fault);
  ClearFaults();
  EXPECT_EQ(failure, "");
  ASSERT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_NE(WriteFailures().back().find("Reading Systems"), std::string::npos) << WriteFailures().back();
  EXPECT_EQ(dumpText("ARDETB"), before);
}

// Only what is past due and not yet charged counts; nothing left inserts
// nothing.
TEST_F(FinanceChargeLine, NothingPastDueChargesNothing) {
  pastDue();
  sql("UPDATE ARCUST SET CurrentFinanceCharge = 100000 WHERE CustomerID = 4");
  std::string before = dumpText("ARDETB");
  FormRun r = run(2, onInvoice3("press ?FINANCECHARGE\nexpect message \"This Customer has no outstanding balance\"\n"
                                "answer 1\n"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARDETB"), before);
}

// An invoice whose posting flag is not set is not posted: however long past
// due, it is charged nothing, as the batch billing of finance charges
// charges it nothing.
TEST_F(FinanceChargeLine, AnInvoiceNotMarkedPostedIsNotPastDue) {
  pastDue();
  sql("UPDATE ARINV SET Posted = 0 WHERE InvoiceID = 1234");
  std::string before = dumpText("ARDETB");
  FormRun r = run(2, onInvoice3("press ?FINANCECHARGE\nexpect message \"This Customer has no outstanding balance\"\n"
                                "answer 1\n"));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARDETB"), before);
}

}  // namespace
}  // namespace kv::testing
