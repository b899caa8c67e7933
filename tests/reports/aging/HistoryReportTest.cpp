// The history report run on a small company: its pages and export lines
// against golden dumps (today fixed), the figures of receipts with card
// fees and of retention invoices, lines that add up to their customer's
// totals, the due-date ranges, the receipts of no customer and the job
// managers' restriction.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/PRTIMHD.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/HistoryCheckNumberFont.h"
#include "reports/aging/HistorySelection.h"
#include "reports/aging/HistoryViewRows.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/JobManagerRecords.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace HistoryReportTestInternal {

using testsupport::money;

const LONG Today = DATE(6, 1, 2025);

struct Invoice {
  ULONG id;
  BYTE type;
  const char* number;
  LONG invoiceDate;
  const char* amount;
  const char* retention = "0";
  const char* job = "";
  const char* payStatus = "O";
  const char* discount = "0";
};

struct Receipt {
  ULONG number;
  ULONG customer;
  const char* amount;
  const char* check = "";
  const char* fee = "0";
  BYTE misc = 0;
  BYTE posted = 1;
  ULONG voidId = 0;
  const char* job = "";
  const char* source = "";
};

class HistoryReportTest : public FileSetReportTest {
protected:
  HistoryReportTest()
      : FileSetReportTest({&ARLIMITS, &LIMLIST, &ARINV, &ARRCPT, &ARINVREC, &JCHEADER, &JCMANAGER, &ARDETAIL,
                           &USERFILE, &PREMP, &ARINVC, &PRTIMHD},
                          Today) {}
  void SetUp() override {
    FileSetReportTest::SetUp();
    AgingHistoryViewMode = ViewMode::Print;
  }
  void TearDown() override {
    AgingHistoryViewMode = ViewMode::Print;
    FileSetReportTest::TearDown();
  }

  void addCustomer(ULONG id, const char* name, const char* phone = "", const char* fax = "") {
    testsupport::addCustomer({.id = id, .name = name, .phone = phone, .fax = fax, .type = "O"});
  }

  void addInvoice(ULONG customer, const Invoice& i) {
    testsupport::addInvoice({.id = i.id, .customer = customer, .number = i.number, .type = i.type,
                             .date = i.invoiceDate, .due = i.invoiceDate + 30, .amount = i.amount,
                             .retention = i.retention, .discount = i.discount, .job = i.job, .payStatus = i.payStatus,
                             .period = 5, .periodLabel = "05/25"});
  }

  void addReceipt(const Receipt& r) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = r.number;
    ARR.CustomerID = r.customer;
    ARR.ReceiptDate = DATE(5, 20, 2025);
    ARR.Amount = money(r.amount);
    ARR.CheckNumber = r.check;
    ARR.CreditCardFee = money(r.fee);
    ARR.MiscReceipt = r.misc;
    ARR.MiscSource = r.source;
    ARR.Posted = r.posted;
    ARR.VoidID = r.voidId;
    ARR.JobID = r.job;
    ARR.FPPosted = 5;
    ARR.FPPostedLabel = "";  // printed as the period's number
    ADD(ARRCPT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  void apply(ULONG receipt, ULONG invoice, const char* amount, const char* discount = "0", const char* job = "") {
    CLEAR(ARINVREC);
    ARIR.RECORDID = receipt * 1000 + invoice;
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = invoice;
    ARIR.AmountReceived = money(amount);
    ARIR.DiscountTaken = money(discount);
    ARIR.JobID = job;
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // A detail format of every customer and every kind of document.
  static ARLIMITSRecord everything(ULONG id) {
    ARLIMITSRecord f{};
    f.LimitID = id;
    f.REPORT = AgingHistoryKind;
    f.ReportTitle = "All history";
    f.REPORTTYPE = "H";
    f.REPORTFORMAT = "D";
    f.PRINTORDER = "N";
    f.ORIENTATION = "P";
    f.TRADEINVOICES = f.TMBILLINGS = f.PROGRESSBILLINGS = f.SELECTEDINVOICES = 1;
    f.INVOICERECEIPTS = f.PROGRESSBILLINGRECEIPTS = f.INCLUDERECONCILEDITEMS = 1;
    return f;
  }
  int runFormat(ULONG id) {
    RXQUEUE.Free();
    return runReport("PrintARHistory", id);
  }

  // The example: a receipt with a card fee partly applied, a retention
  // invoice partly received, and an invoice paid less a discount taken.
  void addExampleCustomer() {
    addCustomer(7, "Birchwood Builders", "555-0101", "555-0102");
    addInvoice(7, {1001, 0, "1001", DATE(4, 2, 2025), "600.00", "0", "", "P"});
    addInvoice(7, {1002, 3, "1002", DATE(4, 20, 2025), "500.00"});
    addInvoice(7, {1003, 0, "1003", DATE(5, 2, 2025), "300.00", "0", "", "P", "6.00"});
    addReceipt({1, 7, "1000.00", "5512", "30.00"});
    apply(1, 1001, "600.00");
    addReceipt({2, 7, "200.00", "5513"});
    apply(2, 1002, "200.00");
    addReceipt({3, 7, "294.00", "5514"});
    apply(3, 1003, "294.00", "6.00");
  }

  // The export line whose reference field is `ref` and whose type is `type`.
  static std::vector<std::string> exportLineOf(const std::string& type, const std::string& ref) {
    for (const std::string& line : exportLines()) {
      std::vector<std::string> f = splitFields(line);
      if (f.size() >= 14 && f[12] == type && f[13] == ref) return f;
    }
    return {};
  }
};

Decimal amountOf(const std::string& text) {
  std::string plain;
  for (char c : text) {
    if (c != ',') plain += c;
  }
  return money(plain.c_str());
}

TEST_F(HistoryReportTest, TheExampleCustomerPrintsCardFeesRetentionAndReceiptsApplied) {
  addExampleCustomer();
  ARLIMITSRecord f = everything(1);
  f.RETENTIONINAGING = 1;  // "Include Reconciliation"
  addFormat(f);
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(runFormat(1), 1);
  ASSERT_EQ(user.previews.size(), 1u);
  expectGoldenDump("history-detail-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("history-detail-export.txt", exportDumpOf());

  // gross, discount/retention, mark, received, remaining
  std::vector<std::string> receipt = exportLineOf("TR", "1");
  ASSERT_EQ(receipt.size(), 14u);
  EXPECT_EQ(std::vector<std::string>(receipt.begin() + 6, receipt.begin() + 11),
            (std::vector<std::string>{"-1,030.00", "0.00", "", "-630.00", "-400.00"}));
  std::vector<std::string> retention = exportLineOf("RI", "1002");
  ASSERT_EQ(retention.size(), 14u);
  EXPECT_EQ(std::vector<std::string>(retention.begin() + 6, retention.begin() + 11),
            (std::vector<std::string>{"0.00", "-500.00", "R", "200.00", "300.00"}));
  std::vector<std::string> lines = exportLines();
  auto applied = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("|  Applied to Inv. 1001", 0) == 0; });
  ASSERT_NE(applied, lines.end());
  EXPECT_NE(std::prev(applied)->find("Rcpt. Ck# 5512"), std::string::npos) << "the line stands under its receipt";
}

// "Employee Commissions" prints an invoice's posted commission lines even
// in summary layout, each with what became of it, and leaves the totals
// alone; an unposted line does not print.
TEST_F(HistoryReportTest, CommissionLinesTellEachCommissionsStateInEveryLayout) {
  addExampleCustomer();
  addFormat(everything(1));
  ASSERT_EQ(runFormat(1), 1);
  std::string totalsWithout = exportLines().back();
  reopen();
  CLEAR(PREMP);
  PRE.EmployeeID = 4;
  PRE.FullName = "Lena Ortiz";
  ADD(PREMP);
  CLEAR(PRTIMHD);
  PRTH.TimesheetID = 9;
  PRTH.BatchNo = "PR-0612";
  ADD(PRTIMHD);
  struct Row { ULONG id; BYTE posted, paid; const char *commission, *released, *selected; ULONG timesheet; };
  for (Row r : {Row{1, 1, 1, "60.00", "60.00", "0", 0}, Row{2, 1, 0, "40.00", "0", "25.00", 9},
                Row{3, 1, 0, "30.00", "12.00", "0", 0}, Row{4, 1, 0, "18.00", "0", "0", 0},
                Row{5, 0, 0, "99.00", "0", "0", 0}}) {
    CLEAR(ARINVC);
    ARIC.COMMISSIONID = r.id;
    ARIC.EmployeeID = 4;
    ARIC.INVOICEID = 1001;
    ARIC.InvoicePosted = r.posted;
    ARIC.Paid = r.paid;
    ARIC.COMMISSIONAMOUNT = money(r.commission);
    ARIC.AmountReleased = money(r.released);
    ARIC.AmountSelected = money(r.selected);
    ARIC.TimesheetID = r.timesheet;
    ADD(ARINVC);
  }
  ARLIMITSRecord f = everything(2);
  f.REPORTFORMAT = "S";
  f.CHANGEORDERS = 1;
  addFormat(f);
  ASSERT_EQ(runFormat(2), 1);
  std::vector<std::vector<std::string>> commissions;
  for (const std::string& line : exportLines()) {
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() == 7 && fields[2] == "(4) Lena Ortiz") commissions.push_back(fields);
  }
  ASSERT_EQ(commissions.size(), 4u);
  struct Shown { const char *label, *amount, *status; };
  std::vector<Shown> expected = {{"Commissions:", "60.00", "Paid"},
                                 {"", "25.00", "Selected for payment using timesheet in Batch PR-0612"},
                                 {"", "12.00", "Ready to be paid on next paycheck run"},
                                 {"", "18.00", "Unpaid"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(commissions[i][1], expected[i].label) << i;
    EXPECT_EQ(commissions[i][5], expected[i].amount) << i;
    EXPECT_EQ(commissions[i][6], expected[i].status) << i;
  }
  EXPECT_EQ(exportLines().back(), totalsWithout) << "commissions add to no total";
}

// A customer's remaining total is the sum of its printed lines, a discount
// taken by an application included.
TEST_F(HistoryReportTest, EveryCustomersRemainingTotalIsTheSumOfItsLines) {
  addExampleCustomer();
  addCustomer(8, "Alder Crest Homes");
  addInvoice(8, {2001, 0, "2001", DATE(3, 1, 2025), "1000.00", "0", "", "O", "20.00"});
  addReceipt({4, 8, "480.00", "771"});
  apply(4, 2001, "480.00", "20.00");
  addFormat(everything(1));
  ASSERT_EQ(runFormat(1), 1);
  Decimal lineSum;
  int customers = 0;
  for (const std::string& line : exportLines()) {
    std::vector<std::string> f = splitFields(line);
    if (f.size() >= 14 && f[12].size() == 2) lineSum = lineSum + amountOf(f[10]);
    if (f.size() >= 11 && f[4] == "Customer Totals:") {
      EXPECT_EQ(amountOf(f[10]), lineSum) << line;
      lineSum = Decimal();
      ++customers;
    }
  }
  EXPECT_EQ(customers, 2);
  std::vector<std::string> invoice = exportLineOf("TI", "2001");
  ASSERT_EQ(invoice.size(), 14u);
  EXPECT_EQ(invoice[10], "500.00");  // 1,000 - 480 received - 20 discount taken
}

// Due-date ranges read as the aging report reads them, one day either side
// of each end; a range made from other day limits limits too.
// A long check number prints smaller in portrait, on its own lines only:
// the next, short one is back at the report's size. In landscape the column
// is wide enough and nothing changes.
TEST_F(HistoryReportTest, ALongCheckNumberPrintsSmallerInPortraitOnly) {
  addCustomer(7, "Birchwood Builders");
  addInvoice(7, {1001, 0, "1001", DATE(4, 2, 2025), "600.00", "0", "", "P"});
  addReceipt({1, 7, "600.00", "123456789012"});
  apply(1, 1001, "600.00");
  addReceipt({2, 7, "50.00", "5513"});
  struct Case {
    const char* orientation;
    double longPoints;
  };
  ULONG id = 0;
  for (const Case& c : {Case{"P", 6.0}, Case{"L", 8.0}}) {
    ARLIMITSRecord f = everything(++id);
    f.ORIENTATION = c.orientation;
    addFormat(f);
    user.keptPages.clear();
    runFormat(id);
    std::vector<pages::TextItem> items = textOf(user.keptPages);
    std::vector<pages::TextItem> longNumber = itemsNamed(items, "123456789012");
    std::vector<pages::TextItem> shortNumber = itemsNamed(items, "5513");
    ASSERT_FALSE(longNumber.empty()) << c.orientation;
    ASSERT_EQ(shortNumber.size(), 1u) << c.orientation;
    for (const pages::TextItem& item : longNumber) EXPECT_EQ(item.points, c.longPoints) << c.orientation;
    EXPECT_EQ(shortNumber[0].points, 8.0) << c.orientation;
  }
}

TEST(HistoryCheckNumberFont, HalfAPointSmallerForEachCharacterOverNine) {
  struct Case {
    const char* checkNumber;
    bool portrait;
    int userSize;
    int size;
  };
  const Case cases[] = {
      {"123456789", true, 0, 8},         {"123456789   ", true, 0, 8},     {"1234567890", true, 0, 7},
      {"12345678901", true, 0, 7},       {"123456789012", true, 0, 6},     {"123456789012345", true, 0, 5},
      {"1234567890123456789", true, 0, 4}, {"123456789012345678901", true, 0, 4}, {"123456789012", false, 0, 8},
      {"5513", true, 10, 10},            {"123456789012", false, 10, 10},  {"", true, 0, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HistoryCheckNumberFontSize(c.checkNumber, c.portrait, c.userSize), c.size)
        << '"' << c.checkNumber << "\" " << (c.portrait ? "portrait" : "landscape") << " user " << c.userSize;
  }
}

TEST(HistorySelection, DueDateRangesByDaysPastDue) {
  struct Case {
    const char* range;
    long daysPastDue;
    bool selected;
  };
  const Case cases[] = {
      {"31-60", 30, false}, {"31-60", 31, true},  {"31-60", 60, true},  {"31-60", 61, false},
      {"121+", 120, false}, {"121+", 121, true},  {"1-15", 0, false},   {"1-15", 15, true},
      {"1-15", 16, false},  {"16-45", 16, true},  {"Whenever", 500, true},
  };
  ARLIMITSRecord f{};
  f.TRADEINVOICES = 1;
  f.SELECTEDDATES = 1;
  f.DATELIMITTYPE = "D";
  ARINVRecord invoice{};
  for (const Case& c : cases) {
    f.LABELFORMAT = c.range;
    invoice.DueDate = Today - c.daysPastDue;
    EXPECT_EQ(HistoryInvoiceSelected(f, FormatListRows{}, invoice, Today), c.selected) << c.range << " " << c.daysPastDue;
  }
}

// Miscellaneous receipts of no customer close the report when no customer
// or job selection is in force; only posted ones, and not voided ones under
// "Omit Voids".
TEST_F(HistoryReportTest, ReceiptsOfNoCustomerArePostedAndVoidsOmittedOnRequest) {
  addCustomer(7, "Birchwood Builders");
  addReceipt({11, 0, "40.00", "", "0", 1, 1, 0, "", "Bake sale"});
  addReceipt({12, 0, "50.00", "", "0", 1, 0, 0, "", "Not posted"});
  addReceipt({13, 0, "60.00", "", "0", 1, 1, 14, "", "Voided"});
  struct Case {
    BYTE omitVoids;
    BYTE selectedCustomers;
    std::vector<std::string> sources;
  };
  const Case cases[] = {
      {0, 0, {"Bake sale", "Voided"}},
      {1, 0, {"Bake sale"}},
      {0, 1, {}},
  };
  ULONG id = 0;
  for (const Case& c : cases) {
    ARLIMITSRecord f = everything(++id);
    f.NONJOB = c.omitVoids;
    f.SELECTEDCUSTOMERS = c.selectedCustomers;
    f.CUSTOMERFROM = 1;
    f.REPORTFORMAT = "T";  // they print even in totals-only layout
    addFormat(f);
    ASSERT_EQ(runFormat(id), 1);
    std::vector<std::string> sources;
    for (const std::string& line : exportLines()) {
      std::vector<std::string> fields = splitFields(line);
      if (fields.size() == 14 && fields[12] == "MR") sources.push_back(fields[0]);
    }
    EXPECT_EQ(sources, c.sources) << int(c.omitVoids) << "/" << int(c.selectedCustomers);
  }
}

TEST(HistorySelection, AReceiptOfNoCustomerMustBePostedAndUnvoidedUnderOmitVoids) {
  ARLIMITSRecord f{};
  ARRCPTRecord r{};
  r.MiscReceipt = 1;
  r.Posted = 1;
  EXPECT_TRUE(NonCustomerReceiptSelected(f, r));
  r.Posted = 0;
  EXPECT_FALSE(NonCustomerReceiptSelected(f, r));
  r.Posted = 1;
  r.VoidID = 9;
  EXPECT_TRUE(NonCustomerReceiptSelected(f, r));
  f.NONJOB = 1;
  EXPECT_FALSE(NonCustomerReceiptSelected(f, r));
  r.VoidID = 0;
  r.CustomerID = 7;
  EXPECT_FALSE(NonCustomerReceiptSelected(f, r));
}

// A signed-on user who manages jobs sees the documents of their jobs and,
// of the job-less ones, finance-charge invoices only, as in the aging
// report; the view gets one row per printed line.
TEST_F(HistoryReportTest, ARestrictedManagerSeesTheirJobsAndFinanceChargesOnly) {
  addCustomer(7, "Birchwood Builders");
  addInvoice(7, {1, 0, "1", DATE(4, 1, 2025), "100.00", "0", "100"});
  addInvoice(7, {2, 0, "2", DATE(4, 2, 2025), "200.00", "0", "200"});
  addInvoice(7, {3, 0, "3", DATE(4, 3, 2025), "300.00"});
  addInvoice(7, {4, 0, "4", DATE(4, 4, 2025), "4.50"});
  CLEAR(ARDETAIL);
  ARD.INVOICEID = 4;
  ARD.ItemID = "FINANCE";
  ADD(ARDETAIL);
  addReceipt({1, 7, "50.00", "77", "0", 0, 1, 0, ""});
  addReceipt({2, 7, "60.00", "78", "0", 0, 1, 0, "100"});
  testsupport::addJobManager({.user = "DR", .employee = 6, .name = "Dana Reyes", .job = "100", .jobManager = true});
  addFormat(everything(1));
  STRING<3> signedOn = UserID;
  UserID = "DR";
  AgingHistoryViewMode = ViewMode::History;
  runFormat(1);
  UserID = signedOn;
  std::vector<ULONG> refs;
  for (const HistoryViewRow& row : HistoryDetailQueue) refs.push_back(row.ref);
  EXPECT_EQ(refs, (std::vector<ULONG>{1, 4, 2}));  // invoices 1 and 4, then receipt 2
  ASSERT_EQ(HistoryDetailQueue.size(), 3u);
  EXPECT_EQ(HistoryDetailQueue[2].table, "ARRcpt");
  EXPECT_EQ(HistoryDetailQueue[2].recordId, 3u);
  EXPECT_EQ(HistoryDetailQueue[2].fpLabel, "5.");
  EXPECT_EQ(LimitStringQueue.back(), "Jobs managed by Dana Reyes only");
  EXPECT_TRUE(user.previews.empty()) << "a view run shows no pages";
}

// Under a job range a receipt whose applications are all for other jobs is
// left out; under a job list it prints with nothing received.
TEST_F(HistoryReportTest, AReceiptWhoseApplicationsAreForOtherJobs) {
  addCustomer(7, "Birchwood Builders");
  addInvoice(7, {1, 0, "1", DATE(4, 1, 2025), "100.00", "0", "300"});
  addReceipt({1, 7, "100.00", "77", "0", 0, 1, 0, "100"});
  apply(1, 1, "100.00", "0", "300");
  ARLIMITSRecord range = everything(1);
  range.SELECTEDJOBS = 1;
  range.JobFrom = "100";
  range.JobTo = "199";
  addFormat(range);
  ASSERT_EQ(runFormat(1), 1);
  EXPECT_TRUE(exportLineOf("TR", "1").empty());
  ARLIMITSRecord list = everything(2);
  list.SELECTEDJOBS = 2;
  addFormat(list);
  CLEAR(LIMLIST);
  LL.RecordID = 1;
  LL.Source = ARLimitsSource;
  LL.LimitID = 2;
  LL.ListName = "JobID";
  LL.TextValue = "100";
  ADD(LIMLIST);
  ASSERT_EQ(runFormat(2), 1);
  std::vector<std::string> receipt = exportLineOf("TR", "1");
  ASSERT_EQ(receipt.size(), 14u);
  EXPECT_EQ(receipt[9], "0.00");
}

// Summary layout: each customer's totals line with its name, the spacing
// line with its ID; with one printed line in detail layout the totals line
// carries the ID and phone.
TEST_F(HistoryReportTest, SummaryAndDetailCustomerInformation) {
  addExampleCustomer();
  addCustomer(9, "Cedar Point Marina", "555-0199");
  addInvoice(9, {3001, 0, "3001", DATE(5, 1, 2025), "75.00"});
  ARLIMITSRecord summary = everything(1);
  summary.REPORTFORMAT = "S";
  summary.COLORBARS = 1;
  summary.BarColor = 0xC0FFC0;
  addFormat(summary);
  ASSERT_EQ(runFormat(1), 1);
  expectGoldenDump("history-summary-export.txt", exportDumpOf());
  addFormat(everything(2));
  ASSERT_EQ(runFormat(2), 1);
  std::vector<std::string> lines = exportLines();
  auto totals = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Customer 9  PH: 555-0199|", 0) == 0 && l.find("Customer Totals:") != std::string::npos;
  });
  EXPECT_NE(totals, lines.end());
}

// A customer range that ends before the last customer ends the walk there:
// the customer after the range is the walk's end, not a failed read, and
// the report prints without an error message.
TEST_F(HistoryReportTest, ACustomerRangeEndingBeforeTheLastCustomerPrintsWithoutAReadError) {
  addExampleCustomer();
  addCustomer(9, "Cedar Point Marina");
  addInvoice(9, {3001, 0, "3001", DATE(5, 1, 2025), "75.00"});
  ARLIMITSRecord f = everything(1);
  f.PRINTORDER = "I";
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 1;
  f.CUSTOMERTO = 8;
  addFormat(f);
  ASSERT_EQ(runFormat(1), 1);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{});
  EXPECT_FALSE(exportLineOf("TI", "1001").empty()) << exportDumpOf();
  EXPECT_TRUE(exportLineOf("TI", "3001").empty()) << exportDumpOf();
}

}  // namespace HistoryReportTestInternal
}  // namespace kv::testing
