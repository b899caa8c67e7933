// The progress and retention billing form on the demo company, run as a
// user runs it (korvane run UpdateARBill, then korvane dump): the billing
// figures of a progress billing, the spread of a retention billing over the
// job's earlier invoices and what its save writes, the in-place edit of a
// share, the one retention billing per job, and a cancel that leaves the
// posted invoices as they were.
//
// The demo's job 100800 (customer 9) has a contract of 100,000.00 billed
// 40,000.00 with a retention rate of 10; job 100900 has posted billings 6103
// and 6104 holding 6,000.00 and 4,000.00 of retention not yet billed. The
// tests take customer 9's tax code and credit limit away, so that amounts
// are untaxed and no credit question comes.
#include "tests/invoices/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

constexpr const char* newBilling = "ARIB:InvoiceID=4";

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
    sql("DELETE FROM ARINVB WHERE InvoiceID = 4");
    FormRun r = runBill(1, adding(2, "100800") + "expect field ?JCH:CurrentContract \"100,000.00\"\n" +
                               "expect field ?JCH:Billed:2 \"40,000.00\"\n" + c.typed + "\n" +
                               "expect field ?TOTALBILLING \"" + c.totalShown + "\"\n" +
                               "expect field ?NETINVOICEAMOUNT \"" + c.netShown + "\"\n" +
                               "press ?OK\nclose\nexpect closed 1\n");
    ASSERT_EQ(r.status, 0) << c.name << r.err << r.trace;
    std::vector<DumpRow> rows = dump("ARINVB", newBilling);
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0]["TYPE"], "2") << c.name;
    EXPECT_EQ(rows[0]["CustomerID"], "9") << c.name;
    EXPECT_EQ(rows[0]["AMOUNT"], c.amount) << c.name;
    EXPECT_EQ(rows[0]["RETENTION"], c.retention) << c.name;
    EXPECT_EQ(rows[0]["PERCENTBILLED"], c.percent) << c.name;
  }
}

TEST_F(BillingForm, TotalBillingsAboveTheContractAskAndNoWritesNothing) {
  FormRun r = runBill(1, adding(2, "100800") + "type ?ARIB:PERCENTBILLED \"120\"\npress ?OK\n" +
                             "expect message \"exceeds the Current Contract amount of |$100000\"\nanswer 2\n" +
                             "press ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARINVB", newBilling).empty());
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
  EXPECT_EQ(field("ARINVB", newBilling, "TYPE"), "3");
  EXPECT_EQ(field("ARINVB", newBilling, "AMOUNT"), "5000.00");
  std::vector<DumpRow> rows = dump("ARRETRECB");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["InvoiceID"], "4");
  EXPECT_EQ(rows[0]["InvoiceReconciled"], "6103");
  EXPECT_EQ(rows[0]["Amount"], "3000.00");
  EXPECT_EQ(rows[1]["InvoiceID"], "4");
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

  sql("DELETE FROM ARINVB WHERE InvoiceID = 4");
  sql("DELETE FROM ARRETRECB");
  r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"0.25\"\n" +
                     "expect message \"bill for 0.00% of the\"\nanswer 1\npress ?OK\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newBilling, "AMOUNT"), "0.25");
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
  EXPECT_TRUE(dump("ARINVB", newBilling).empty());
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
  EXPECT_EQ(dump("ARINVB", "ARIB:TYPE=3").size(), 1u);
  EXPECT_EQ(dumpText("ARINV"), before);
}

TEST_F(BillingForm, ChangingASavedRetentionBillingShowsItsSharesAndCancelKeepsThem) {
  FormRun r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"5000.00\"\nanswer 1\npress ?OK\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::string saved = dumpText("ARINV");
  r = runBill(2, "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"4\"\n"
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
  const std::string changing = "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"4\"\n";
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
  r = runBill(2, changing + "type ?ARIB:Description \"Retention, printed\"\n" +
                     "type ?FINALRETENTIONBILLED \"10000.00\"\nanswer 1\n" +
                     "press ?PRINT\nexpect message \"ARP13006FORMATTED is not available\"\nanswer 1\n" +
                     "close\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newBilling, "Description"), "Retention, printed");
  EXPECT_EQ(field("ARINVB", newBilling, "AMOUNT"), "10000.00");
  EXPECT_EQ(retentionToBePosted(6103), "6000.00");
  EXPECT_EQ(retentionToBePosted(6104), "4000.00");
  EXPECT_EQ(dump("ARRETRECB").size(), 2u);
}

// A new billing printed and then cancelled goes, and so do the shares its
// print wrote: the earlier invoices hold what they held before.
TEST_F(BillingForm, ANewBillingPrintedAndCancelledLeavesTheEarlierInvoicesAsTheyWere) {
  std::string before = dumpText("ARINV");
  FormRun r = runBill(1, adding(3, "100900") + "type ?FINALRETENTIONBILLED \"5000.00\"\nanswer 1\n" +
                             "press ?PRINT\nexpect message \"ARP13006FORMATTED is not available\"\nanswer 1\n" +
                             "press ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARINV"), before);
  EXPECT_TRUE(dump("ARRETRECB").empty());
  EXPECT_TRUE(dump("ARINVB", "ARIB:TYPE=3").empty());
}

}  // namespace
}  // namespace kv::testing
