// The job status report run on a saved format: its pages and export lines
// against golden dumps (today fixed) for a job with change orders, a taxed
// progress billing and two receipts either side of the "as of" date; which
// jobs, invoices and receipts a format takes; a new page for each job; and
// the "Nothing to Print..." message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace JobStatusReportTestInternal {

using testsupport::money;

const LONG Today = DATE(7, 10, 2025);
const LONG AsOf = DATE(6, 30, 2025);

struct Job {
  const char* id;
  const char* name;
  ULONG customer = 0;
  ULONG customer2 = 0;
  const char* original = "0";
  const char* current = "0";
  BYTE active = 1;
  BYTE closed = 0;
};

struct Billing {
  ULONG id;
  const char* job;
  const char* number;
  BYTE type = 2;
  LONG date = DATE(6, 1, 2025);
  const char* amount = "0";
  const char* tax = "0";
  const char* retention = "0";
  BYTE posted = 1;
};

struct Receipt {
  ULONG number;
  LONG date;
  const char* depositRef = "";
  const char* check = "";
  BYTE progress = 1;
};

class JobStatusReportTest : public FileSetReportTest {
protected:
  JobStatusReportTest()
      : FileSetReportTest({&ARLIMITS, &LIMLIST, &JCHEADER, &JCCOH, &ARINV, &ARRCPT, &ARINVREC, &USERDEF, &PREMP,
                           &JCMANAGER},
                          Today, "Larchmont Builders") {}
  void SetUp() override {
    FileSetReportTest::SetUp();
    testsupport::addCustomer({.id = 901, .name = "Acme"});
    testsupport::addCustomer({.id = 902, .name = "Birch Holdings"});
  }

  void addJob(const Job& j) {
    CLEAR(JCHEADER);
    JCH.RecordID = static_cast<ULONG>(RECORDS(JCHEADER) + 1);
    JCH.JobID = j.id;
    JCH.JobName = j.name;
    JCH.CustomerID = j.customer;
    JCH.CustomerID2 = j.customer2;
    JCH.OriginalContract = money(j.original);
    JCH.CurrentContract = money(j.current);
    JCH.Active = j.active;
    JCH.Closed = j.closed;
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addChangeOrder(ULONG id, const char* job, const char* number, const char* status, const char* amount) {
    CLEAR(JCCOH);
    JCCO.COID = id;
    JCCO.JobID = job;
    JCCO.CHANGEORDERID = number;
    JCCO.STATUS = status;
    JCCO.ORIGINATIONDATE = DATE(5, 1, 2025) + static_cast<LONG>(id);
    JCCO.APPROVEDAMT = money(amount);
    ADD(JCCOH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addBilling(const Billing& b) {
    CLEAR(ARINV);
    ARI.InvoiceID = b.id;
    ARI.JobID = b.job;
    ARI.InvoiceNo = b.number;
    ARI.Type = b.type;
    ARI.InvoiceDate = b.date;
    ARI.Amount = money(b.amount);
    ARI.Tax1 = money(b.tax);
    ARI.Retention = money(b.retention);
    ARI.Posted = b.posted;
    ADD(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addReceipt(const Receipt& r) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = r.number;
    ARR.ReceiptDate = r.date;
    ARR.DepositRef = r.depositRef;
    ARR.CheckNumber = r.check;
    ARR.ProgressBillingReceipt = r.progress;
    ARR.Posted = 1;
    ADD(ARRCPT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void addLink(ULONG receipt, ULONG invoice, const char* job, const char* amount) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = static_cast<ULONG>(RECORDS(ARINVREC) + 1);
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = invoice;
    ARIR.JobID = job;
    ARIR.AmountReceived = money(amount);
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static ARLIMITSRecord everyJob(ULONG id) {
    ARLIMITSRecord f{};
    JobStatusFormat format(f);
    format.Id() = id;
    format.Kind() = JobStatusKind;
    format.Title() = "Month End";
    format.AsOfDate() = AsOf;
    format.TimeAndMaterialBillings() = 1;
    format.ProgressBillings() = 1;
    format.TimeAndMaterialReceipts() = 1;
    format.ProgressBillingReceipts() = 1;
    format.ChangeOrders() = 1;
    format.NewPageForEachJob() = 1;
    f.ORIENTATION = "P";
    return f;
  }
  int runFormat(ULONG id) { return runReport("PrintARJobStatus", id); }
  // The texts of the pages a line each, their leading blanks taken off.
  std::string trimmedPagesText() const {
    std::string text;
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      std::size_t start = item.text.find_first_not_of(' ');
      text += (start == std::string::npos ? std::string() : item.text.substr(start)) + "\n";
    }
    return text;
  }
  // Whether a whole text of the pages reads `text`.
  bool showsLine(const std::string& text) const {
    return ("\n" + trimmedPagesText()).find("\n" + text + "\n") != std::string::npos;
  }
  int pageCount() const {
    int pages = 0;
    for (const pages::TextItem& item : textOf(user.keptPages)) pages = std::max(pages, item.page);
    return pages;
  }

  // Job J100 of Acme: a 10,000.00 contract with change orders approved 500,
  // pending 200 and rejected 100; a progress billing of 2,000.00 with
  // 100.00 of tax and 200.00 retained; receipts of 2,100.00 on 06/15/25
  // (paying it exactly) and 300.00 on 07/05/25.
  void addHarborMall() {
    addJob({.id = "J100", .name = "Harbor Mall", .customer = 901, .original = "9500.00", .current = "10000.00"});
    addChangeOrder(1, "J100", "CO-1", "Approved", "500.00");
    addChangeOrder(2, "J100", "CO-2", "Pending", "200.00");
    addChangeOrder(3, "J100", "CO-3", "Rejected", "100.00");
    addBilling({.id = 11, .job = "J100", .number = "PB-1", .amount = "2000.00", .tax = "100.00", .retention = "200.00"});
    addReceipt({.number = 21, .date = DATE(6, 15, 2025), .depositRef = "D-615", .check = "5512"});
    addLink(21, 11, "J100", "2100.00");
    addReceipt({.number = 22, .date = DATE(7, 5, 2025), .depositRef = "D-705", .check = "5530"});
    addLink(22, 11, "J100", "300.00");
  }

  // The export lines whose first columns are empty up to `column`, which
  // holds `text`.
  std::vector<std::string> exportLinesWith(std::size_t column, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : exportLines()) {
      std::vector<std::string> fields = splitFields(line);
      if (fields.size() > column && fields[column] == text) found.push_back(line);
    }
    return found;
  }
};

// The worked job: its totals, its contract summary with the taxes billed
// and received added back, the receipt after the "as of" date left out,
// and the export's totals line showing the retained total as the page does.
TEST_F(JobStatusReportTest, AJobShowsItsTotalsAndContractSummaryAsOfTheDate) {
  addHarborMall();
  addFormat(everyJob(1));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(runFormat(1), 1);
  expectGoldenDump("job-status-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("job-status-export.txt", exportDumpOf());
  for (const char* text : {"Receivable Job Status Report", "J100 - Harbor Mall", "Acme", "PB-1", "Rcpt D-615",
                           "Remaining to be Billed:", "Outstanding Retention:", "8,000.00",
                           "Accounts Receivable > Reports > Job Status Reports", "Report Title: Month End",
                           "Job Status as of 06/30/25", "Inactive Jobs are excluded", "Closed Jobs are excluded"}) {
    EXPECT_TRUE(showsLine(text)) << text << "\n" << trimmedPagesText();
  }
  EXPECT_FALSE(showsLine("Rcpt D-705")) << "received after the as-of date";
  std::vector<std::string> totals = exportLinesWith(6, "Totals");
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0], "||||||Totals|2,100.00|200.00|2,100.00");
  for (const auto& [label, value] : {std::pair{"Remaining to be Billed", "8,000.00"},
                                     {"Remaining to be Paid", "8,000.00"},
                                     {"Outstanding Retention", "200.00"},
                                     {"Approved Change Orders", "500.00"},
                                     {"Pending COs", "200.00"},
                                     {"Rejected COs", "100.00"}}) {
    std::vector<std::string> lines = exportLinesWith(2, label);
    ASSERT_EQ(lines.size(), 1u) << label;
    EXPECT_EQ(splitFields(lines[0]).back(), value) << label;
  }
}

// Which jobs a format takes: the second customer in the range lets a job
// through; inactive and closed jobs stay out unless asked for; a range
// with a blank last job runs to the end.
TEST_F(JobStatusReportTest, TheFormatTakesJobsByEitherCustomerAndByTheirState) {
  addJob({.id = "A1", .name = "Second customer's", .customer = 800, .customer2 = 902});
  addJob({.id = "B1", .name = "Other customer's", .customer = 901});
  addJob({.id = "C1", .name = "Inactive one", .customer = 902, .active = 0});
  addJob({.id = "D1", .name = "Closed one", .customer = 902, .closed = 1});
  ARLIMITSRecord f = everyJob(1);
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 902;
  f.CUSTOMERTO = 0;
  addFormat(f);
  ASSERT_EQ(runFormat(1), 1);
  EXPECT_TRUE(showsLine("A1 - Second customer's")) << trimmedPagesText();
  EXPECT_TRUE(showsLine("Birch Holdings"));
  EXPECT_FALSE(showsLine("B1 - Other customer's"));
  EXPECT_FALSE(showsLine("C1 - Inactive one"));
  EXPECT_FALSE(showsLine("D1 - Closed one"));

  ARLIMITSRecord g = everyJob(2);
  JobStatusFormat format(g);
  format.InactiveJobs() = 1;
  format.ClosedJobs() = 1;
  g.SELECTEDJOBS = 1;
  g.JobFrom = "B1";
  addFormat(g);
  user.keptPages.clear();
  ASSERT_EQ(runFormat(2), 1);
  EXPECT_FALSE(showsLine("A1 - Second customer's")) << trimmedPagesText();
  for (const char* job : {"B1 - Other customer's", "C1 - Inactive one", "D1 - Closed one"}) {
    EXPECT_TRUE(showsLine(job)) << job << "\n" << trimmedPagesText();
  }
  EXPECT_EQ(pageCount(), 3) << "each job on a page of its own";
}

// Which invoices and receipts print: a later or unposted invoice is out;
// with T&M billings off a trade invoice with a job (type 1) still prints; a
// retention billing prints its outstanding retention with no amount; a
// receipt split over two jobs shows under each only its part.
TEST_F(JobStatusReportTest, InvoicesAndReceiptsAreTakenByDateKindAndJob) {
  addJob({.id = "J1", .name = "Main Street", .customer = 901, .current = "5000.00"});
  addJob({.id = "J2", .name = "Elm Court", .customer = 901, .current = "3000.00"});
  addBilling({.id = 1, .job = "J1", .number = "T-1", .type = 0, .amount = "400.00"});
  addBilling({.id = 2, .job = "J1", .number = "T-2", .type = 1, .amount = "250.00"});
  addBilling({.id = 3, .job = "J1", .number = "LATE", .type = 1, .date = DATE(7, 1, 2025), .amount = "99.00"});
  addBilling({.id = 4, .job = "J1", .number = "UNPOSTED", .type = 1, .amount = "98.00", .posted = 0});
  addBilling({.id = 5, .job = "J1", .number = "RET-1", .type = 3, .amount = "75.00", .retention = "75.00"});
  addBilling({.id = 6, .job = "J2", .number = "T-6", .type = 1, .amount = "600.00"});
  addReceipt({.number = 30, .date = DATE(6, 20, 2025), .depositRef = "SPLIT", .progress = 0});
  addLink(30, 2, "J1", "250.00");
  addLink(30, 6, "J2", "600.00");
  ARLIMITSRecord f = everyJob(1);
  JobStatusFormat(f).TimeAndMaterialBillings() = 0;
  JobStatusFormat(f).NewPageForEachJob() = 0;
  addFormat(f);
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(runFormat(1), 1);
  EXPECT_FALSE(showsLine("T-1")) << "type 0 left out\n" << trimmedPagesText();
  EXPECT_TRUE(showsLine("T-2"));
  EXPECT_TRUE(showsLine("RET-1"));
  EXPECT_FALSE(showsLine("LATE"));
  EXPECT_FALSE(showsLine("UNPOSTED"));
  EXPECT_EQ(pageCount(), 1) << "jobs follow each other on the page";
  std::vector<std::string> receipts = exportLinesWith(6, "Rcpt SPLIT");
  ASSERT_EQ(receipts.size(), 2u);
  EXPECT_EQ(splitFields(receipts[0])[9], "250.00");
  EXPECT_EQ(splitFields(receipts[1])[9], "600.00");
  std::vector<std::string> retention = exportLinesWith(6, "RET-1");
  ASSERT_EQ(retention.size(), 1u);
  EXPECT_EQ(retention[0], "|||||06/01/25|RET-1|0.00|75.00");
  std::vector<std::string> totals = exportLinesWith(6, "Totals");
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0], "||||||Totals|250.00|0.00|250.00") << "the retention billing bills nothing";
}

// A format that takes no job prints nothing and says so, counting the
// posted invoices on file.
TEST_F(JobStatusReportTest, AFormatThatTakesNoJobSaysNothingToPrint) {
  addHarborMall();
  ARLIMITSRecord f = everyJob(1);
  f.SELECTEDJOBS = 1;
  f.JobFrom = "X1";
  f.JobTo = "X9";
  addFormat(f);
  runFormat(1);
  EXPECT_TRUE(user.keptPages.empty());
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "Nothing to Print...");
  EXPECT_EQ(user.messages[0].text, "Your Limits have excluded the one record!");
}

}  // namespace JobStatusReportTestInternal
}  // namespace kv::testing
