// The progress and retention billing form on the demo company, run as a
// user runs it (korvane run UpdateARBill, then korvane dump): the billing
// figures of a progress billing, the spread of a retention billing over the
// job's earlier invoices and what its save writes, the in-place edit of a
// share, the one retention billing per job, and a cancel that leaves the
// posted invoices as they were and asks before it deletes a printed billing.
//
// The demo's job 100800 (customer 9) has a contract of 100,000.00 billed
// 40,000.00 with a retention rate of 10; job 100900 has posted billings 6103
// and 6104 holding 6,000.00 and 4,000.00 of retention not yet billed. The
// tests take customer 9's tax code and credit limit away, so that amounts
// are untaxed and no credit question comes.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "invoices/entry/UpdateARBill.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/Window.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/CardClientStandIn.h"
#include "tests/support/ScopedVariable.h"

namespace kv {
void UpdateARBill();
}

namespace kv::testing {
namespace {

// The question a cancel asks about a new billing that was printed as 46502.
const std::string printedQuestion =
    "expect message \"Invoice 46502 has already been printed or e-mailed.|Do you want to keep invoice 46502\"\n";

class BillingForm : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    sql("UPDATE ARCUST SET TaxCode = '', CreditLimit = 0 WHERE CustomerID = 9");
  }

  FormRun runBill(int request, const std::string& script) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << script;
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", "UpdateARBill", "--data", data.string(), "--user", "ADM", "--today", "2026-01-15",
                         "--request", std::to_string(request), "--script", file.string(), "--trace", trace.string()});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }

  // A new billing of the kind in batch 1, on the job.
  static std::string adding(int kind, const std::string& job) {
    return "global BILLINGKIND \"" + std::to_string(kind) + "\"\nfetch ARBATCH KEYBATCHID \"1\"\nwindow \"Adding a " +
           (kind == 3 ? "Retention" : "Progress") + " Billing in Batch (1) Trade invoices\"\ntype ?ARIB:JOBID \"" + job +
           "\"\n";
  }

  std::string retentionToBePosted(ULONG invoice) {
    return field("ARINV", "ARI:InvoiceID=" + std::to_string(invoice), "RetentionToBePosted");
  }
};

// ---- progress billing ----

struct WayIn {
  const char* name;
  const char* typed;  // the script line that bills
  const char* totalShown;
  const char* netShown;
  const char* amount;
  const char* retention;
  const char* percent;
};

TEST_F(BillingForm, AProgressBillingIsSavedWithTheFiguresOfEachWayIn) {
  const WayIn cases[] = {
      {"percent complete", "type ?ARIB:PERCENTBILLED \"55\"", "55,000.00", "13,500.00", "15000.00", "1500.00", "55"},
      {"this invoice", "type ?ARIB:AMOUNT \"20000.00\"", "60,000.00", "18,000.00", "20000.00", "2000.00", "60"},
      {"total billings", "type ?TOTALBILLING \"72500.00\"", "72,500.00", "29,250.00", "32500.00", "3250.00", "72.5"},
  };
  for (const WayIn& c : cases) {
    sql("DELETE FROM ARINVB WHERE InvoiceID = " + std::to_string(newInvoice));
    FormRun r = runBill(1, adding(2, "100800") + "expect field ?JCH:CurrentContract \"100,000.00\"\n" +
                               "expect field ?JCH:Billed:2 \"40,000.00\"\n" + c.typed + "\n" +
                               "expect field ?TOTALBILLING \"" + c.totalShown + "\"\n" +
                               "expect field ?NETINVOICEAMOUNT \"" + c.netShown + "\"\n" +
                               "press ?OK\nclose\nexpect closed 1\n");
    ASSERT_EQ(r.status, 0) << c.name << r.err << r.trace;
    std::vector<DumpRow> rows = dump("ARINVB", newInvoiceWhere());
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0]["TYPE"], "2") << c.name;
    EXPECT_EQ(rows[0]["CustomerID"], "9") << c.name;
    EXPECT_EQ(rows[0]["AMOUNT"], c.amount) << c.name;
    EXPECT_EQ(rows[0]["RETENTION"], c.retention) << c.name;
    EXPECT_EQ(rows[0]["PERCENTBILLED"], c.percent) << c.name;
  }
}

// A job whose contract is as large as a billing's amount can be, billed
// at 200 %: the amount would not fit, so the figures stay as they were and
// the save is refused until a percent that fits is typed.
TEST_F(BillingForm, FiguresPastTheirFieldsAreRefusedAndTheSaveWaitsForOnesThatFit) {
  sql("UPDATE JCHEADER SET CurrentContract = 999999999999999, Billed = 0 WHERE JobID = '100800'");
  FormRun r = runBill(1, adding(2, "100800") + R"(type ?ARIB:PERCENTBILLED "200"
expect message "Total Billings would be 19,999,999,999,999.98, more than it can hold (at most 9,999,999,999,999.99).|The billing's figures stay as they were"
answer 1
press ?OK
expect message "The billing was not saved."
answer 1
type ?ARIB:PERCENTBILLED "50"
press ?OK
close
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<DumpRow> rows = dump("ARINVB", newInvoiceWhere());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["AMOUNT"], "5000000000000.00");
}

// The same contract billed at 100 % comes to the largest amount a billing
// holds and is saved; a hundredth of a percent more is refused, and the
// billing saves at 100 % once it is typed again.
TEST_F(BillingForm, AtTheLimitABillingSavesAndAHundredthOfAPercentMoreIsRefused) {
  sql("UPDATE JCHEADER SET CurrentContract = 999999999999999, Billed = 0 WHERE JobID = '100800'");
  struct Case {
    const char* percent;
    const char* refusal;  // nullptr: saved as typed
  };
  const Case cases[] = {
      {"100", nullptr},
      {"100.01", "Total Billings would be 10,000,999,999,999.99, more than it can hold (at most "
                 "9,999,999,999,999.99)."},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM ARINVB WHERE InvoiceID = " + std::to_string(newInvoice));
    std::string steps = adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"" + c.percent + "\"\n";
    if (c.refusal) {
      steps += std::string("expect message \"") + c.refusal + "\"\nanswer 1\ntype ?ARIB:PERCENTBILLED \"100\"\n";
    }
    FormRun r = runBill(1, steps + "press ?OK\nclose\n");
    ASSERT_EQ(r.status, 0) << c.percent << r.err << r.trace;
    std::vector<DumpRow> rows = dump("ARINVB", newInvoiceWhere());
    ASSERT_EQ(rows.size(), 1u) << c.percent;
    EXPECT_EQ(rows[0]["AMOUNT"], "9999999999999.99") << c.percent;
  }
}

// The next billing of a batch that repeats inserts shows nothing of the
// customer of the one saved before it.
TEST_F(BillingForm, TheNextBillingOfARepeatingBatchShowsNoCustomer) {
  sql("UPDATE ARBATCH SET REINSERT = 1");
  FormRun r = runBill(1, adding(2, "100800") + "expect field ?CUSTOMERCITYSTATEZIP \"San Antonio, TX 78207\"\n" +
                             "type ?ARIB:PERCENTBILLED \"55\"\npress ?OK\n" +
                             "window \"Adding a Progress Billing in Batch (1) Trade invoices\"\n" +
                             "expect field ?ENTEREDCUSTOMER \"\"\nexpect field ?LOCALCUSTOMERNAME \"\"\n" +
                             "expect field ?CUSTOMERCITYSTATEZIP \"\"\npress ?CANCEL\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

TEST_F(BillingForm, TotalBillingsAboveTheContractAskAndNoWritesNothing) {
  FormRun r = runBill(1, adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"120\"\npress ?OK\n" +
                             "expect message \"exceeds the Current Contract amount of |$100000\"\nanswer 2\n" +
                             "press ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
}

// A company set-up that cannot be read at the save refuses the billing,
// rather than save it under a number the company's counter never passed,
// and the run ends in failure.
TEST_F(BillingForm, ASetUpThatCannotBeReadRefusesTheSave) {
  FailNextInTransaction(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  FormRun r = runBill(1, adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"55\"\npress ?OK\n" +
                             "expect message \"Getting Systems|The billing was not saved.\"\n" +
                             "answer 1\npress ?CANCEL\nexpect closed 2\n");
  ClearFaults();
  EXPECT_NE(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.err.find("Getting Systems"), std::string::npos) << r.err;
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
  EXPECT_EQ(dump("SYSTEMS").front()["NextInvoiceNo"], "46502");
}

// Arms a failed read of the company set-up when the tax code pick list
// opens, so that the tax by the billing's code that follows it (the pick
// list closed, the code kept) is the one that reads it.
class SetUpFailsAtThePickList : public UiObserver {
public:
  void shown(const TraceRecord& record) override {
    const TraceValue* title = record.find("title");
    if (record.kind != "window" || !title) return;
    if (std::get<std::string>(*title).find("Tax Code") != std::string::npos) {
      FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
    }
  }
};

// A code with the company's GST whose rate cannot be read when the billing
// is taxed by it again: the user is told, once, and the run ends in
// failure; the tax stays as the last read that held gave it (not the code's
// taxes without their GST), and that is the tax the billing is saved with.
TEST_F(BillingForm, AGSTRateThatCannotBeReadIsToldAndNoTaxIsTakenWithoutIt) {
  sql("UPDATE ARTCODE SET CompanyTaxFlag = 1 WHERE TAXCODE = 'TX-BEXA'");
  sql("UPDATE SYSTEMS SET VATRate = 5");
  const std::string taxed = "1,950.00";
  SetUpFailsAtThePickList setUpFails;
  const std::size_t failuresBefore = WriteFailureCount();
  // The session `korvane run` signs on: the user and the company's job numbers.
  const std::string userBefore = UserID.str();
  const int jobLengthBefore = JOBIDLEN;
  std::string failure =
      runHere(UpdateARBill, 1,
              adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"55\"\ntype ?ARIB:TAXCODE \"TX-BEXA\"\n" +
                  "expect field ?TOTALTAX \"" + taxed + "\"\npress ?LOOKUPTAXCODE\nwindow \"Select a Tax Code\"\n" +
                  "press ?CLOSE\nexpect message \"Reading Systems|The company's GST rate could not be read: the "
                  "tax stays as it was.\"\nanswer 1\nexpect field ?TOTALTAX \"" + taxed + "\"\npress ?OK\nclose\n",
              [] {
                UserID = "ADM";
                JOBIDLEN = 6;
              },
              {}, &setUpFails);
  UserID = userBefore;
  JOBIDLEN = jobLengthBefore;
  ClearFaults();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1) << "told once, and the run ends in failure";
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "GST"), "750.00");
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "GSTRate"), "5");
}

// A customer typed that names nobody, its pick list cancelled, leaves the
// billing with no customer, not the job's nor the number typed: the save
// refuses it as a billing without a customer.
TEST_F(BillingForm, ACancelledCustomerPickListLeavesNoCustomerToSave) {
  for (const char* typed : {"zzz", "777"}) {
    sql("DELETE FROM ARINVB WHERE InvoiceID = " + std::to_string(newInvoice));
    FormRun r = runBill(1, adding(2, "100800") + "type ?ENTEREDCUSTOMER \"" + typed + "\"\n" +
                               "window \"Select a Customer\"\nclose\n" + "type ?ARIB:PERCENTBILLED \"55\"\n" +
                               "press ?OK\nexpect field ?ARIB:CUSTOMERID \"\"\n" +
                               "press ?CANCEL\nexpect closed 2\n");
    ASSERT_EQ(r.status, 0) << typed << r.err << r.trace;
    EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty()) << typed;
  }
}

// ---- retention billing ----

TEST_F(BillingForm, AnAmountIsSpreadOverTheInvoicesAndTheSaveWritesTheShares) {
  std::string before = dumpText("ARINV");
  FormRun r = runBill(1, adding(3, "100900") + "expect field ?FINALRETENTIONBILLED \"10,000.00\"\n" +
                             "expect rows ?LIST 2\n" + "type ?FINALRETENTIONBILLED \"5000.00\"\n" +
                             "expect message \"bill for 50.00% of the|remaining retention\"\nanswer 1\n" +
                             "expect row ?LIST 1 \"3,000.00\"\nexpect row ?LIST 2 \"2,000.00\"\n" +
                             "expect field ?TOTALRETENTIONTOBEBILLED \"5,000.00\"\n" +
                             "expect field ?PERCENTOFREMAININGRETENTION \"50.00%\"\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  // The script closed the form without a save: nothing was written.
  EXPECT_EQ(dumpText("ARINV"), before);
  EXPECT_TRUE(dump("ARRETRECB").empty());

  r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"5000.00\"\nanswer 1\npress ?OK\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "TYPE"), "3");
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "AMOUNT"), "5000.00");
  std::vector<DumpRow> rows = dump("ARRETRECB");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["InvoiceID"], std::to_string(newInvoice));
  EXPECT_EQ(rows[0]["InvoiceReconciled"], "6103");
  EXPECT_EQ(rows[0]["Amount"], "3000.00");
  EXPECT_EQ(rows[1]["InvoiceID"], std::to_string(newInvoice));
  EXPECT_EQ(rows[1]["InvoiceReconciled"], "6104");
  EXPECT_EQ(rows[1]["Amount"], "2000.00");
  EXPECT_EQ(retentionToBePosted(6103), "3000.00");
  EXPECT_EQ(retentionToBePosted(6104), "2000.00");
}

TEST_F(BillingForm, TheLastInvoiceTakesWhatIsLeftAndASmallAmountIsAnAmount) {
  // Job 100200 gets three posted billings of 333.33, 333.33 and 333.34 retention.
  for (int i = 0; i < 3; ++i) {
    sql("INSERT INTO ARINV (InvoiceID, CustomerID, Type, JobID, InvoiceNo, Retention, Posted) VALUES (" +
        std::to_string(7001 + i) + ", 9, 2, '100200', '" + std::to_string(7001 + i) + "', " +
        (i == 2 ? "33334" : "33333") + ", 1)");
  }
  FormRun r = runBill(1, adding(3, "100200") + "type ?FINALRETENTIONBILLED \"100.00\"\n" +
                             "expect message \"10.00%\"\nanswer 1\npress ?OK\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(retentionToBePosted(7001), "33.33");
  EXPECT_EQ(retentionToBePosted(7002), "33.33");
  EXPECT_EQ(retentionToBePosted(7003), "33.34");

  sql("DELETE FROM ARINVB WHERE InvoiceID = " + std::to_string(newInvoice));
  sql("DELETE FROM ARRETRECB");
  r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"0.25\"\n" +
                     "expect message \"bill for 0.00% of the\"\nanswer 1\npress ?OK\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "AMOUNT"), "0.25");
  EXPECT_EQ(retentionToBePosted(6103), "0.15");
  EXPECT_EQ(retentionToBePosted(6104), "0.10");
}

TEST_F(BillingForm, AnAmountAboveTheRemainingRetentionIsRefusedAndSetBackToZero) {
  FormRun r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"10000.01\"\n" +
                             "expect message \"You cannot bill more retention\"\nanswer 1\n" +
                             "expect field ?FINALRETENTIONBILLED \"0.00\"\n" +
                             "expect field ?PERCENTOFTOTALRETENTION \"\"\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

TEST_F(BillingForm, AShareTypedIntoTheListIsCutBackToTheUnbilledRetention) {
  // Job 100800: the posted retention billing 6105 left 1,875.00 and 1,125.00 unbilled.
  FormRun r = runBill(1, adding(3, "100800") + "expect row ?LIST 1 \"1,875.00\"\n" +
                             "select ?LIST 1\npress ?CHANGERETENTION\ntype ?RETENTIONEDIT \"5000.00\"\n" +
                             "expect row ?LIST 1 \"1,875.00\t1,875.00\"\n" +
                             "select ?LIST 1\npress ?CHANGERETENTION\ntype ?RETENTIONEDIT \"-5000.00\"\n" +
                             "expect row ?LIST 1 \"1,875.00\t1,875.00\"\n" +
                             "select ?LIST 2\npress ?CHANGERETENTION\ntype ?RETENTIONEDIT \"100.00\"\n" +
                             "expect row ?LIST 2 \"1,125.00\t100.00\"\n" +
                             "expect field ?TOTALRETENTIONTOBEBILLED \"1,975.00\"\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

TEST_F(BillingForm, ASaveWhoseSharesDoNotAddUpToTheAmountIsRefused) {
  std::string before = dumpText("ARINV");
  FormRun r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"5000.00\"\nanswer 1\n" +
                             "select ?LIST 2\npress ?CHANGERETENTION\ntype ?RETENTIONEDIT \"1999.99\"\n" +
                             "expect field ?TOTALRETENTIONTOBEBILLED \"4,999.99\"\n" + "press ?OK\n" +
                             "expect message \"reconcile the entire retention amount\"\nanswer 1\n" +
                             "press ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.trace.find("Incomplete Reconciliation"), std::string::npos);
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
  EXPECT_TRUE(dump("ARRETRECB").empty());
  EXPECT_EQ(dumpText("ARINV"), before);
}

TEST_F(BillingForm, ASecondRetentionBillingOfAJobIsRefusedWhoeverEnteredTheFirst) {
  // Another user's retention billing of job 100900 waits in batch 7.
  sql("INSERT INTO ARINVB (InvoiceID, BatchNo, CustomerID, TYPE, JobID, AMOUNT) "
      "VALUES (40, '7', 9, 3, '100900', 100000)");
  std::string before = dumpText("ARINV");
  FormRun r = runBill(1, adding(3, "100900") +
                             "expect message \"has already been entered for Job 100900|in batch 7.\"\nanswer 1\n" +
                             "expect field ?ARIB:JOBID \"\"\nexpect rows ?LIST 0\npress ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.trace.find("Retention Payment Invoice Already Exists in Batch"), std::string::npos);
  EXPECT_EQ(dump("ARINVB", "ARIB:TYPE=3 AND ARIB:JobID='100900'").size(), 1u);
  EXPECT_EQ(dumpText("ARINV"), before);
}

TEST_F(BillingForm, ChangingASavedRetentionBillingShowsItsSharesAndCancelKeepsThem) {
  FormRun r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"5000.00\"\nanswer 1\npress ?OK\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::string saved = dumpText("ARINV");
  r = runBill(2, "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"" + std::to_string(newInvoice) + "\"\n"
                 "window \"Changing a Retention Billing\"\n"
                 "expect row ?LIST 1 \"3,000.00\"\nexpect field ?FINALRETENTIONBILLED \"5,000.00\"\n"
                 "expect field ?PERCENTOFREMAININGRETENTION \"50.00%\"\n"
                 "type ?FINALRETENTIONBILLED \"10000.00\"\nexpect message \"Fully Reconcile\"\nanswer 1\n"
                 "press ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARINV"), saved);
  EXPECT_EQ(dump("ARRETRECB").size(), 2u);
}

// ---- printing ----

// Print saves the billing as shown before it hands it to the invoice
// printing (which this library does not have yet: its notice shows), but
// only a billing the save's checks pass.
TEST_F(BillingForm, PrintingSavesTheBillingFirstAndRefusesWhatTheSaveWouldRefuse) {
  FormRun r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"5000.00\"\nanswer 1\npress ?OK\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  const std::string changing = "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"" + std::to_string(newInvoice) + "\"\n";
  struct Refusal {
    const char* context;
    const char* steps;
    const char* message;
  };
  const Refusal refusals[] = {
      {"global ARREADONLY \"1\"\n", "", "has read only privileges|in the Accounts Receivable module."},
      {"", "select ?LIST 2\npress ?CHANGERETENTION\ntype ?RETENTIONEDIT \"1999.99\"\n",
       "reconcile the entire retention amount"},
  };
  for (const Refusal& c : refusals) {
    std::string before = dumpText("ARINVB") + dumpText("ARINV") + dumpText("ARRETRECB");
    r = runBill(2, std::string(c.context) + changing + "type ?ARIB:Description \"Retention, printed\"\n" + c.steps +
                       "press ?PRINT\nexpect message \"" + c.message + "\"\nanswer 1\nclose\nexpect closed 2\n");
    ASSERT_EQ(r.status, 0) << c.message << r.err << r.trace;
    EXPECT_EQ(r.trace.find("ARINVOICESERVER"), std::string::npos) << c.message;
    EXPECT_EQ(dumpText("ARINVB") + dumpText("ARINV") + dumpText("ARRETRECB"), before) << c.message;
  }

  // Printed with all of the retention billed, then closed without OK: the
  // print saved the billing with its shares, which agree with its amount.
  r = runBill(2, "global GLO:PRINTPREVIEW \"1\"\n" + changing + "type ?ARIB:Description \"Retention, printed\"\n" +
                     "type ?FINALRETENTIONBILLED \"10000.00\"\nanswer 1\n" +
                     "press ?PRINT\npreview close\n" +
                     "close\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "Description"), "Retention, printed");
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "AMOUNT"), "10000.00");
  EXPECT_EQ(retentionToBePosted(6103), "6000.00");
  EXPECT_EQ(retentionToBePosted(6104), "4000.00");
  EXPECT_EQ(dump("ARRETRECB").size(), 2u);
}

// A new billing printed and then cancelled is deleted only when the user
// says so; then it goes, and so do the shares its print wrote: the earlier
// invoices hold what they held before. The number it was printed with is
// not handed out again.
TEST_F(BillingForm, ANewBillingPrintedAndCancelledLeavesTheEarlierInvoicesAsTheyWere) {
  std::string before = dumpText("ARINV");
  FormRun r = runBill(1, "global GLO:PRINTPREVIEW \"1\"\n" + adding(3, "100900") + "type ?FINALRETENTIONBILLED \"5000.00\"\nanswer 1\n" +
                             "press ?PRINT\npreview close\n" + "press ?CANCEL\n" + printedQuestion +
                             "answer \"Delete\"\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARINV"), before);
  EXPECT_TRUE(dump("ARRETRECB").empty());
  EXPECT_TRUE(dump("ARINVB", "ARIB:TYPE=3 AND ARIB:JobID='100900'").empty());
  EXPECT_EQ(dump("SYSTEMS").front()["NextInvoiceNo"], "46503");
}

// Kept (the default answer), the printed billing is saved as it was
// printed, with its one number.
TEST_F(BillingForm, ANewBillingPrintedAndCancelledIsKeptByDefault) {
  FormRun r = runBill(1, adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"55\"\npress ?PRINT\npreview close\n" +
                             "press ?CANCEL\n" + printedQuestion + "answer 1\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "InvoiceNo"), "46502");
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "AMOUNT"), "15000.00");
  EXPECT_EQ(dump("SYSTEMS").front()["NextInvoiceNo"], "46503");
}


// ---- attachments ----

class BillingAttachments : public BillingForm {
protected:
  std::string file(const std::string& name) {
    std::filesystem::path path = root / "files" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "contents of " << name << '\n';
    return path.string();
  }

  // The billings' attachments: the demo's own invoice attachment stands apart.
  std::vector<DumpRow> attachments() { return dump("IMAGES", "IMG:Type='ARInvB' AND IMG:NUMERICID <> 2"); }
};

// Files are taken by a drop only on the Attachments tab, asked about first;
// one chosen in the dialog is not asked about. The picture shows the kind
// of the highlighted one; Open hands it to the desktop; Delete asks and
// takes the record and its stored copy. The save keeps what is left.
TEST_F(BillingAttachments, FilesAreAttachedOpenedAndDeletedOnTheAttachmentsTab) {
  std::string permit = file("Permit.pdf");
  FormRun r = runBill(1, adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"55\"\n" +
                             "drop ?ARIB:Description \"" + permit + "\"\n" +  // not on the Attachments tab: no question
                             "select ?SHEET1 4\nexpect rows ?IMAGELIST 0\n" +
                             "drop ?IMAGELIST \"" + permit + "\"\n" +
                             "expect message \"Would you like to attach this file|to this invoice?\"\nanswer \"Yes\"\n" +
                             "expect visible ?IMAGE\nexpect visible ?IMAGEREGION\n" +
                             "press ?INSERTIMAGE\nfile \"" + file("Site.jpg") + "\"\nexpect rows ?IMAGELIST 2\n" +
                             "select ?IMAGELIST 1\npress ?OPENIMAGE\n" +
                             "press ?DELETEIMAGE\n" +
                             "expect message \"Are you sure you want to delete the highlighted attachment?\"\n" +
                             "answer \"Yes\"\nexpect rows ?IMAGELIST 1\nexpect row ?IMAGELIST 1 \"Site.jpg\"\n" +
                             "press ?OK\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.trace.find("\"kind\":\"open\""), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("Permit.pdf\"}"), std::string::npos) << r.trace;
  std::vector<DumpRow> images = attachments();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]["NUMERICID"], std::to_string(newInvoice));
  EXPECT_EQ(images[0]["IMAGETYPE"], "Bitmap");
  EXPECT_EQ(images[0]["CAPTION"], "Site.jpg");
  EXPECT_TRUE(std::filesystem::exists(data / "Attachments" / images[0]["RECORDID"]));
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "TYPE"), "2");
}

TEST_F(BillingAttachments, ADeclinedDropOrDeleteChangesNothing) {
  std::string drop = "drop ?IMAGELIST \"" + file("Permit.pdf") + "\"\n";
  const std::string cases[][2] = {
      {"drop declined", drop + "answer \"No\"\nexpect rows ?IMAGELIST 0\n"},
      {"delete declined", drop + "answer \"Yes\"\nselect ?IMAGELIST 1\npress ?DELETEIMAGE\nanswer \"No\"\n" +
                              "expect rows ?IMAGELIST 1\n"},
  };
  for (const auto& c : cases) {
    sql("DELETE FROM Images WHERE Type = 'ARInvB'");
    sql("DELETE FROM ARINVB WHERE InvoiceID = " + std::to_string(newInvoice));
    FormRun r = runBill(1, adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"55\"\nselect ?SHEET1 4\n" + c[1] +
                               "press ?OK\nclose\nexpect closed 1\n");
    ASSERT_EQ(r.status, 0) << c[0] << r.err << r.trace;
    EXPECT_EQ(attachments().size(), c[0] == std::string("drop declined") ? 0u : 1u) << c[0];
  }
}

// The billing form, run in this process, leaves the place of its
// attachment picture when it closes.
struct PictureAtClose {
  int width = 0, height = 0;
  bool regionShown = false;
};
PictureAtClose pictureAtClose;

class PictureWatchedBillingForm : public UpdateARBillWindow {
public:
  PictureWatchedBillingForm(Window& window, NextTabStopClass& navigation)
      : UpdateARBillWindow(window, navigation), w(window) {}
  int Kill() override {
    pictureAtClose = {w["?IMAGE"].width, w["?IMAGE"].height, !w["?IMAGEREGION"].hidden};
    return UpdateARBillWindow::Kill();
  }

private:
  Window& w;
};

void PictureWatchedBillingForm_() {
  pictureAtClose = {};
  NextTabStopClass navigation;
  Window window("zunar$zunarinv", "P215$QUICKWINDOW");
  PictureWatchedBillingForm form(window, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(form.Run());
}

// The picture keeps its proportions in the picture area, which follows the
// window's height: a window sized lower fits the picture again, smaller.
TEST_F(BillingAttachments, ThePictureIsFittedAgainWhenTheWindowIsSized) {
  struct Case {
    const char* sizing;
    int width, height;
  };
  for (const Case& c : {Case{"", 250, 150}, Case{"resize 640 250\n", 166, 100}}) {
    std::string failure = runHere(PictureWatchedBillingForm_, 1,
                                  "global BILLINGKIND \"2\"\nfetch ARBATCH KEYBATCHID \"1\"\nselect ?SHEET1 4\n"
                                  "press ?INSERTIMAGE\nfile \"" + file("Permit.pdf") + "\"\nexpect visible ?IMAGE\n" +
                                  c.sizing + "close\nexpect closed 2\n");
    EXPECT_EQ(failure, "") << c.sizing;
    EXPECT_EQ(pictureAtClose.width, c.width) << c.sizing;
    EXPECT_EQ(pictureAtClose.height, c.height) << c.sizing;
    EXPECT_TRUE(pictureAtClose.regionShown) << c.sizing;
  }
}

// ---- keys, popups and the wizard ----

// The date editor's keys move a date, F2 opens its calendar; the keys of a
// view move nothing.
TEST_F(BillingForm, TheDateKeysMoveTheDatesAndF2OpensTheCalendar) {
  struct Case {
    const char* field;
    const char* steps;
    const char* shown;
  };
  const Case cases[] = {
      {"?ARIB:INVOICEDATE", "key H\n", "01/31/26"},
      {"?ARIB:INVOICEDATE", "key M\n", "01/01/26"},
      {"?ARIB:INVOICEDATE", "key H\nkey T\n", "01/15/26"},
      {"?ARIB:DUEDATE", "key F2\ncalendar \"2026-02-20\"\n", "02/20/26"},
  };
  for (const Case& c : cases) {
    FormRun r = runBill(1, adding(2, "100800") + "focus " + c.field + "\n" + c.steps + "expect field " + c.field +
                               " \"" + c.shown + "\"\nclose\nexpect closed 2\n");
    EXPECT_EQ(r.status, 0) << c.field << " " << c.steps << r.err << r.trace;
  }
}

// The right mouse button on Print offers the preview, a direct print or
// nothing; the first two print (the print driver asks for the demo
// company's billing layout by name), nothing prints nothing.
TEST_F(BillingForm, ThePrintPopupPrintsOrDoesNothing) {
  struct Case {
    const char* choice;
    bool prints;
  };
  // A direct print goes to a spool folder rather than to whatever printer
  // the machine has.
  testsupport::PrintSpoolFolder spool("kv-bill-spool");
  for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"2", true}}) {
    sql("DELETE FROM ARINVB WHERE InvoiceID = " + std::to_string(newInvoice));
    sql("UPDATE SYSTEMS SET NextInvoiceNo = 46502");
    bool previews = std::string(c.choice) == "1";
    std::string printed = previews ? "preview close\n" : "";
    printed += "press ?CANCEL\n";
    if (c.prints) printed += printedQuestion + "answer \"Delete\"\n";
    FormRun r = runBill(1, "global GLO:PRINTPREVIEW \"1\"\n" + adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"55\"\nrightclick ?PRINT\npopup " +
                               c.choice + "\n" + printed + "expect closed 2\n");
    ASSERT_EQ(r.status, 0) << c.choice << r.err << r.trace;
    EXPECT_NE(r.trace.find("\"items\":[\"&Preview the Report to Screen\",\"Print Report Directly to Default Printer\","
                           "\"Cancel\"]"),
              std::string::npos)
        << r.trace;
    EXPECT_EQ(r.trace.find("ARP13006Formatted") != std::string::npos, c.prints)
        << c.choice;
  }
}

// Insert on the Commission tab opens the commission form for a new row; on
// the Attachments tab it adds nothing.
TEST_F(BillingForm, InsertOnTheCommissionTabAddsACommission) {
  sql("UPDATE USERFILE SET CommissionAllowed = 1 WHERE UserID = 'ADM'");
  struct Case {
    const char* tab;
    bool opens;
  };
  for (const Case& c : {Case{"3", true}, Case{"4", false}}) {
    std::string inCommissionForm = c.opens ? "close\n" : "";
    FormRun r = runBill(1, adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"55\"\nselect ?SHEET1 " + c.tab +
                               "\nkey Insert\n" + inCommissionForm + "press ?CANCEL\nexpect closed 2\n");
    ASSERT_EQ(r.status, 0) << c.tab << r.err << r.trace;
    EXPECT_EQ(r.trace.find("P220$QUICKWINDOW") != std::string::npos, c.opens) << c.tab << r.trace;
  }
}

// With the wizard on, each step opens its group: Finish only on the last
// step, Back not on the first, Next not on the last; the legend and the
// marks of the required fields show. Turning the wizard off opens the whole
// form and hides them.
TEST_F(BillingForm, TheWizardShowsOneStepAtATime) {
  std::ofstream(root / "settings" / "QXSetup.ini") << "[Blenmar Korvane]\nARBillingEntryWizard=1\n";
  struct Case {
    const char* steps;
    const char* refusal;  // "" when the steps run
  };
  const Case cases[] = {
      {"press ?OK\n", "the control ?OK is disabled"},
      {"press ?BACK\n", "the control ?BACK is disabled"},
      {"press ?NEXT\npress ?NEXT\npress ?NEXT\n", "the control ?NEXT is disabled"},
      {"press ?NEXT\npress ?OK\n", "the control ?OK is disabled"},
      {"press ?NEXT\npress ?NEXT\npress ?BACK\npress ?NEXT\npress ?OK\nclose\nexpect closed 1\n", ""},
      {"expect visible ?REQUIREDPROMPT\nexpect visible ?CUSTOMERMARKER\nexpect visible ?JOBIDMARKER\n"
       "expect visible ?INVOICEDATEMARKER\nuncheck ?ENTRYWIZARD\nexpect hidden ?REQUIREDPROMPT\n"
       "expect hidden ?CUSTOMERMARKER\nexpect hidden ?JOBIDMARKER\nexpect hidden ?INVOICEDATEMARKER\n"
       "check ?ENTRYWIZARD\nexpect visible ?JOBIDMARKER\npress ?NEXT\npress ?NEXT\npress ?OK\nclose\nexpect closed 1\n",
       ""},
      {"press ?NEXT\nuncheck ?ENTRYWIZARD\nexpect hidden ?NEXT\npress ?OK\nclose\nexpect closed 1\n", ""},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM ARINVB WHERE InvoiceID = " + std::to_string(newInvoice));
    FormRun r = runBill(1, adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"55\"\nexpect visible ?BACK\n" + c.steps);
    if (*c.refusal) {
      EXPECT_NE(r.err.find(c.refusal), std::string::npos) << c.steps << r.err;
      EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty()) << c.steps;
    } else {
      ASSERT_EQ(r.status, 0) << c.steps << r.err << r.trace;
      EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "PERCENTBILLED"), "55") << c.steps;
    }
  }
}

// ---- note tags ----

// A click on a note's tag column turns its tag over, as "Tag" does; a click
// on another column, or a row chosen from the keyboard, only highlights it.
TEST_F(BillingForm, AClickOnTheTagColumnTagsANoteAndOtherClicksDoNot) {
  std::string id = std::to_string(newInvoice);
  sql("INSERT INTO Notes (RECORDID, Filename, EntityID, HEADING, NOTE) VALUES "
      "(901, 'ARInvB', '" + id + "', 'Gate', 'Code 4411'), (902, 'ARInvB', '" + id + "', 'Dock', 'Back door')");
  FormRun r = runBill(1, adding(2, "100800") + R"(select ?SHEET1 5
expect rows ?LIST:3 2
select ?LIST:3 2 column 1
expect row ?LIST:3 2 "~checkon.ico"
expect row ?LIST:3 1 "~checkoff.ico"
select ?LIST:3 1 column 3
select ?LIST:3 1
expect row ?LIST:3 1 "~checkoff.ico"
select ?LIST:3 2 column 1
expect row ?LIST:3 2 "~checkoff.ico"
press ?DASTAG
expect row ?LIST:3 2 "~checkon.ico"
press ?DASTAG
expect row ?LIST:3 2 "~checkoff.ico"
press ?CANCEL
expect closed 2
)");
  EXPECT_EQ(r.status, 0) << r.err << r.trace;
}

// ---- sorting by a heading ----

// A heading sorts its list ascending, again descending, a third time back to
// the order the invoices were read in; a spread's odd cent goes to the same
// invoice however the list is sorted.
TEST_F(BillingForm, AHeadingSortsTheRetentionListAndTheSpreadStaysWithItsInvoices) {
  sql("UPDATE ARINV SET Retention = 100.00, RetentionToBePosted = 0 WHERE InvoiceID IN (6103, 6104)");
  struct Case {
    const char* name;
    const char* sorting;
  };
  const Case cases[] = {
      {"as read", "expect row ?LIST 1 \"6103\"\n"},
      {"invoice descending", "header ?LIST 1\nexpect row ?LIST 1 \"6103\"\nheader ?LIST 1\nexpect row ?LIST 1 \"6104\"\n"},
      {"back as read", "header ?LIST 1\nheader ?LIST 1\nheader ?LIST 1\nexpect row ?LIST 1 \"6103\"\n"},
  };
  std::string firstShares;
  for (const Case& c : cases) {
    sql("DELETE FROM ARINVB WHERE InvoiceID = " + std::to_string(newInvoice));
    sql("DELETE FROM ARRETRECB");
    sql("UPDATE ARINV SET RetentionToBePosted = 0 WHERE InvoiceID IN (6103, 6104)");
    FormRun r = runBill(1, adding(3, "100900") + c.sorting + "type ?FINALRETENTIONBILLED \"0.03\"\nanswer 1\n" +
                               "press ?OK\nclose\nexpect closed 1\n");
    ASSERT_EQ(r.status, 0) << c.name << r.err << r.trace;
    std::string shares = retentionToBePosted(6103) + "/" + retentionToBePosted(6104);
    if (firstShares.empty()) firstShares = shares;
    EXPECT_EQ(shares, firstShares) << c.name;
  }
  EXPECT_TRUE(firstShares == "0.01/0.02" || firstShares == "0.02/0.01") << firstShares;
}

// A billing whose net amount is 0 cannot be paid by card: the user is told
// and no card procedure runs.
TEST_F(BillingForm, ABillingWithNothingToPayIsNotChargedByCard) {
  sql("UPDATE SYSTEMS SET CREDITCARDSYSTEM = 1");
  FormRun r = runBill(1, adding(2, "100200") + R"script(check ?ARIB:PREPAID
press ?CREDITCARD
expect message "Please enter a billing amount first before processing credit card."
answer 1
expect field ?CREDITCARD "Ca&rd"
press ?CANCEL
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(r.trace.find("Adding a Payment"), std::string::npos) << "the card form never opened";
}

// A new billing charged by card and then cancelled asks first; "Yes" voids
// the charge through the card client before the window closes.
TEST_F(BillingForm, CancellingAChargedNewBillingVoidsTheCharge) {
  sql("UPDATE SYSTEMS SET CREDITCARDSYSTEM = 2");
  std::filesystem::path client = root / "client";
  testsupport::WriteCardClient(client);
  std::ofstream(root / "settings" / "Korvane.ini") << "[Blenmar Korvane]\nChargeItPro Folder=" << client.string()
                                                    << "\n";
  testsupport::PlanCardClient(client, 255,
                              {"RESULTSTATUS: TRUE", "TRANSACTIONTYPE: CreditSale", "AMOUNTTOTAL: 5.00",
                               "UNIQUETRANSID: U-B1"});
  FormRun r = runBill(1, adding(2, "100200") + R"script(type ?ARIB:PERCENTBILLED "10"
check ?ARIB:PREPAID
press ?CREDITCARD
expect message "Do you want to save this card for future use?"
answer 2
window "Choose a Credit Card Receipt Printer"
close
preview close
window "Adding a Progress Billing in Batch (1) Trade invoices"
expect field ?CREDITCARD "&Void"
press ?CANCEL
expect message "A card transaction has already been authorized|for this billing."
answer 1
expect message "The card transaction was successfully voided."
answer 1
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<std::vector<std::string>> runs = testsupport::CardClientRuns(client);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(std::count(runs[0].begin(), runs[0].end(), "-ab:CreditSale"));
  EXPECT_TRUE(std::count(runs[1].begin(), runs[1].end(), "-ab:GenericVoid"));
  EXPECT_TRUE(std::count(runs[1].begin(), runs[1].end(), "-bs:U-B1"));
}

}  // namespace
}  // namespace kv::testing
