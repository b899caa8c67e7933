// The open-as-of report at a past period: applications count in their
// receipt's period, a retention billing row stored twice counts once, the
// run writes nothing, the view of a run is titled by its period, and the
// lines kept for the view come back from their work file as they went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/pages/PageReader.h"
#include "platform/pages/PageRenderer.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/aging/AgingViewRows.h"
#include "reports/aging/OpenAsOfParameterLines.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/JobManagerRecords.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace OpenAsOfReportTestInternal {

using testsupport::money;

class OpenAsOfReportTest : public FileSetReportTest {
protected:
  OpenAsOfReportTest()
      : FileSetReportTest({&SYSTEMS, &GLFISCAL, &ARLIMITS, &ARINV, &ARRCPT, &ARINVREC, &ARRETREC, &ARDETAIL,
                           &USERFILE, &PREMP, &JCMANAGER, &LIMLIST, &USERDEF},
                          DATE(6, 1, 2025)) {}
  void SetUp() override {
    FileSetReportTest::SetUp();
    AgingHistoryViewMode = ViewMode::Print;
    CLEAR(SYSTEMS);
    SYS.AgingDays1 = 30;
    SYS.AgingDays2 = 60;
    SYS.AgingDays3 = 90;
    ADD(SYSTEMS);
    CLEAR(GLFISCAL);
    GLF.FiscalPeriod = 6;
    GLF.Description = "06/24 June";
    ADD(GLFISCAL);
    CLEAR(ARCUST);
    ARC.CustomerID = 7;
    ARC.CustomerName = "Birchwood Builders";
    ARC.Type = "O";
    ADD(ARCUST);
  }
  void TearDown() override {
    AgingHistoryViewMode = ViewMode::Print;
    FileSetReportTest::TearDown();
  }

  void addInvoice(ULONG id, BYTE type, USHORT period, const char* amount, const char* retention = "0") {
    testsupport::addInvoice({.id = id, .customer = 7, .number = std::to_string(id), .type = type,
                             .date = DATE(1, 2, 2024), .due = DATE(2, 1, 2024), .amount = amount,
                             .retention = retention, .period = period});
  }
  void addRetentionRow(ULONG record, ULONG billing, const char* amount, ULONG reconciled) {
    CLEAR(ARRETREC);
    ARRR.RecordID = record;
    ARRR.InvoiceID = billing;
    ARRR.Amount = money(amount);
    ARRR.InvoiceReconciled = reconciled;
    ADD(ARRETREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The example: invoice 1 paid by a receipt posted in period 7 whose
  // application row says period 5; invoice 2 holding 100.00 of retention,
  // billed in period 5 by invoice 3 through a row stored twice.
  void addExample() {
    addInvoice(1, 0, 4, "400.00");
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = 1;
    ARR.CustomerID = 7;
    ARR.ReceiptDate = DATE(7, 10, 2024);
    ARR.Amount = money("400.00");
    ARR.CheckNumber = "881";
    ARR.Posted = 1;
    ARR.FPPosted = 7;
    ADD(ARRCPT);
    CLEAR(ARINVREC);
    ARIR.RECORDID = 1;
    ARIR.ReceiptNumber = 1;
    ARIR.InvoiceID = 1;
    ARIR.CustomerID = 7;
    ARIR.AmountReceived = money("400.00");
    ARIR.FiscalPeriod = 5;
    ADD(ARINVREC);
    addInvoice(2, 0, 4, "1000.00", "100.00");
    addInvoice(3, 3, 5, "100.00");
    addRetentionRow(1, 3, "100.00", 2);
    addRetentionRow(2, 3, "100.00", 2);
  }
  void addFormat(ULONG id, const char* layout) {
    reopen();
    CLEAR(ARLIMITS);
    ARL.LimitID = id;
    ARL.REPORT = AsOfKind;
    ARL.ReportTitle = "As of June";
    ARL.REPORTFORMAT = layout;
    ARL.PRINTORDER = "N";
    ARL.ORIENTATION = "P";
    ARL.TRADEINVOICES = ARL.TMBILLINGS = ARL.PROGRESSBILLINGS = 1;
    ARL.INVOICERECEIPTS = ARL.PROGRESSBILLINGRECEIPTS = 1;
    ARL.HISTORICALFP = 6;
    ARL.HISTORICALDATE = DATE(6, 30, 2024);
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void run(ULONG id) {
    RXQUEUE.Free();
    runReport("PrintAROpenAsOf", id);
  }

  // Every record of a file, byte for byte, in record order.
  template <class Record>
  static std::vector<std::string> dumpOf(File& file, const Record& buffer) {
    if (!IsOpen(file)) OPEN(file);
    std::vector<std::string> rows;
    EXPECT_FALSE(ScanFile(file, [&] {
                   rows.emplace_back(reinterpret_cast<const char*>(&buffer), sizeof buffer);
                 }).failed());
    return rows;
  }
};

TEST_F(OpenAsOfReportTest, AtPeriodSixApplicationsTakeTheirReceiptsPeriodAndARepeatedRetentionRowCountsOnce) {
  addExample();
  addFormat(1, "D");
  std::vector<std::string> retentionBefore = dumpOf(ARRETREC, ARRR);
  std::vector<std::string> applicationsBefore = dumpOf(ARINVREC, ARIR);
  AgingHistoryViewMode = ViewMode::OpenAsOf;
  run(1);
  // Invoice 3, the retention billing, is open too.
  ASSERT_EQ(AgingDetailQueue.size(), 3u);
  EXPECT_EQ(AgingDetailQueue[0].ref, 1u);
  EXPECT_EQ(AgingDetailQueue[0].table, "ARInv");
  EXPECT_EQ(AgingDetailQueue[0].agingLast, money("400.00"));  // due 02/01/24, aged from 06/30/24
  EXPECT_EQ(AgingDetailQueue[1].ref, 2u);
  EXPECT_EQ(AgingDetailQueue[1].agingLast, money("900.00"));
  EXPECT_TRUE(AgingDetailQueue[1].discRet.isZero());
  EXPECT_EQ(AgingDetailQueue[1].drFlag, "");
  for (const AgingViewRow& row : AgingDetailQueue) EXPECT_NE(row.table, "ARRcpt") << "the receipt came after P";
  EXPECT_EQ(RXQUEUE.records(), 0u) << "a run for the view can never be exported: it makes no export lines";
  EXPECT_EQ(dumpOf(ARRETREC, ARRR), retentionBefore) << "a report run changed ARRETREC";
  EXPECT_EQ(dumpOf(ARINVREC, ARIR), applicationsBefore) << "a report run changed ARINVREC";
  bool titled = false;
  for (const TraceRecord& r : shown.ofKind("window")) {
    if (r.toJson().find("Receivables Open As Of Fiscal Period 6, 06/24") != std::string::npos) titled = true;
  }
  EXPECT_TRUE(titled) << "the view's title";
}

// The run reads the documents of its customers a group at a time: each
// invoice takes the applications of receipts of other customers, read in
// its group or in another, and only those of receipts posted by P; the
// rows come in the order of the customers' names, which is not the order
// of their numbers.
TEST_F(OpenAsOfReportTest, EachInvoiceTakesTheApplicationsOfAnyCustomersReceiptsPostedByP) {
  constexpr ULONG First = 100, Count = 150;
  auto invoiceOf = [](ULONG customer) { return customer * 10; };
  ULONG link = 0;
  auto apply = [&](ULONG receipt, ULONG invoice, ULONG customer, const char* amount, USHORT period) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = ++link;
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = invoice;
    ARIR.CustomerID = customer;
    ARIR.AmountReceived = money(amount);
    ARIR.FiscalPeriod = period;
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  };
  auto addReceipt = [](ULONG number, ULONG customer, const char* amount, USHORT period) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    ARR.CustomerID = customer;
    ARR.ReceiptDate = DATE(5, 10, 2024);
    ARR.Amount = money(amount);
    ARR.Posted = 1;
    ARR.FPPosted = period;
    ADD(ARRCPT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  };
  for (ULONG c = First; c < First + Count; ++c) {
    CLEAR(ARCUST);
    ARC.CustomerID = c;
    ARC.CustomerName = "C" + std::to_string(1000 - c);  // names run against the numbers
    ARC.Type = "O";
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    bool progress = c == First + 50;  // a progress billing owes its tax on top
    testsupport::addInvoice({.id = invoiceOf(c), .customer = c, .number = std::to_string(c), .type = BYTE(progress ? 2 : 0),
                             .date = DATE(1, 2, 2024), .due = DATE(2, 1, 2024), .amount = "100.00",
                             .tax = progress ? "5.00" : "0", .period = 4});
    // Customer c's receipt pays 30.00 of the invoice of a customer 70 on.
    ULONG paid = First + (c - First + 70) % Count;
    addReceipt(c, c, "30.00", 5);
    apply(c, invoiceOf(paid), paid, "30.00", 5);
    // A receipt posted after P paid nothing by P.
    addReceipt(10000 + c, c, "10.00", 7);
    apply(10000 + c, invoiceOf(c), c, "10.00", 5);
  }
  addFormat(1, "D");
  AgingHistoryViewMode = ViewMode::OpenAsOf;
  run(1);
  ASSERT_EQ(AgingDetailQueue.size(), Count) << "the receipts applied in full show no row";
  for (std::size_t i = 0; i < AgingDetailQueue.size(); ++i) {
    const AgingViewRow& row = AgingDetailQueue[i];
    ULONG customer = First + Count - 1 - static_cast<ULONG>(i);
    SCOPED_TRACE("customer " + std::to_string(customer));
    EXPECT_EQ(row.table, "ARInv");
    EXPECT_EQ(row.ref, invoiceOf(customer));
    EXPECT_EQ(row.agingLast, money(customer == First + 50 ? "75.00" : "70.00"));
  }
}

// A signed-on manager restricted to their jobs sees, of the job-less
// documents, only finance-charge invoices (first line "FINANCE"): no other
// job-less invoice and no job-less receipt; a job of theirs stays.
TEST_F(OpenAsOfReportTest, ARestrictedManagerSeesTheirJobsAndJobLessFinanceChargesOnly) {
  addExample();  // invoices 1, 2, 3 and receipt 1, all without a job
  addInvoice(4, 0, 4, "25.00");
  addInvoice(5, 0, 4, "60.00");
  CLEAR(ARINV);
  ARI.InvoiceID = 5;
  GET(ARINV, ARI.KEYINVOICEID);
  ARI.JobID = "100";
  PUT(ARINV);
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 2;
  ARR.CustomerID = 7;
  ARR.Amount = money("50.00");
  ARR.Posted = 1;
  ARR.FPPosted = 5;
  ADD(ARRCPT);
  struct Line { ULONG id, invoice; const char* item; };
  for (Line l : {Line{1, 4, "FINANCE"}, Line{2, 4, "PIPE"}, Line{3, 2, "PIPE"}}) {
    CLEAR(ARDETAIL);
    ARD.DETAILID = l.id;
    ARD.INVOICEID = l.invoice;
    ARD.ItemID = l.item;
    ADD(ARDETAIL);
  }
  testsupport::addJobManager({.user = "DR", .employee = 6, .name = "Dana Reyes", .job = "100"});
  addFormat(1, "D");
  STRING<3> signedOn = UserID;
  UserID = "DR";
  AgingHistoryViewMode = ViewMode::OpenAsOf;
  run(1);
  UserID = signedOn;
  std::vector<ULONG> refs;
  for (const AgingViewRow& row : AgingDetailQueue) refs.push_back(row.ref);
  EXPECT_EQ(refs, (std::vector<ULONG>{4, 5}));
}

// The printed run: its pages and export lines.
TEST_F(OpenAsOfReportTest, TheDetailRunPrintsItsItemsAndTotals) {
  addExample();
  addFormat(1, "D");
  user.previewAnswer = PreviewAnswer::Export;
  run(1);
  ASSERT_EQ(user.previews.size(), 1u);
  expectGoldenDump("openasof-detail-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("openasof-detail-export.txt", exportDumpOf());
}

// A customer range that ends before the last customer ends the walk there:
// the customer after the range is the walk's end, not a failed read, and
// the report prints without an error message.
TEST_F(OpenAsOfReportTest, ACustomerRangeEndingBeforeTheLastCustomerPrintsWithoutAReadError) {
  addInvoice(1, 0, 4, "400.00");
  CLEAR(ARCUST);
  ARC.CustomerID = 9;
  ARC.CustomerName = "Cedar Point Marina";
  ARC.Type = "O";
  ADD(ARCUST);
  addInvoice(9, 0, 4, "75.00");
  ARI.CustomerID = 9;
  PUT(ARINV);
  addFormat(1, "D");
  ARL.PRINTORDER = "I";
  ARL.SELECTEDCUSTOMERS = 1;
  ARL.CUSTOMERFROM = 1;
  ARL.CUSTOMERTO = 8;
  PUT(ARLIMITS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  run(1);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{});
  std::string exported = exportDumpOf();
  EXPECT_NE(exported.find("|Inv. 1|"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("Inv. 9"), std::string::npos) << exported;
}

// The printed block: the open-as-of menu's name, the title, and a job
// user-defined limit named by the company's caption for the field.
TEST_F(OpenAsOfReportTest, TheRunPrintsItsOwnParameterLinesWithTheUserDefinedCaption) {
  addInvoice(1, 0, 4, "400.00");
  CLEAR(USERDEF);
  USD.File = "JCHeader";
  USD.U5 = "Tax Included";
  ADD(USERDEF);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(LIMLIST);
  LL.RecordID = 1;
  LL.Source = ARLimitsSource;
  LL.LimitID = 1;
  LL.ListName = "JCHeaderUD";
  LL.NumericValue = 5;
  LL.FieldName = "UD5";
  LL.TextValue = "YES";
  ADD(LIMLIST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addFormat(1, "D");
  run(1);
  EXPECT_EQ(LimitStringQueue,
            (std::vector<std::string>{"Accounts Receivable > Reports > AS OF Invoice Analysis",
                                      "Report Title: As of June", "Job User Defined: Tax Included = YES"}));
}

// Bars run in threes: the first three bands of the run filled with the
// format's colour, the next three plain, and so on; the item lines are the
// run's first bands. With bars off nothing is filled.
TEST_F(OpenAsOfReportTest, BarsFillThreeBandsAndLeaveThreePlain) {
  for (ULONG id = 1; id <= 8; ++id) addInvoice(id, 0, 4, "100.00");
  struct Case {
    BYTE bars;
    LONG color;
    std::vector<bool> filled;  // the eight item lines
  };
  const Case cases[] = {
      {1, 0xC0FFC0, {true, true, true, false, false, false, true, true}},
      {0, 0xC0FFC0, std::vector<bool>(8, false)},
      {1, 0, std::vector<bool>(8, false)},
  };
  ULONG format = 0;
  for (const Case& c : cases) {
    addFormat(++format, "D");
    ARL.COLORBARS = c.bars;
    ARL.BarColor = c.color;
    PUT(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    user.keptPages.clear();
    run(format);
    ASSERT_EQ(user.keptPages.size(), 1u);
    pages::PageReadResult page = pages::readPageFile(user.keptPages[0]);
    ASSERT_TRUE(page) << page.error;
    std::string error;
    constexpr double Dpi = 200;
    auto raster = pages::renderRaster(*page.page, Dpi, error);
    ASSERT_TRUE(raster) << error;
    std::vector<pages::TextItem> items = textOf(user.keptPages);
    std::vector<bool> filled;
    for (ULONG id = 1; id <= 8; ++id) {
      std::vector<pages::TextItem> line = itemsNamed(items, "Inv. " + std::to_string(id));
      ASSERT_EQ(line.size(), 1u) << id;
      // Between the period and job columns, below the text: only the band's
      // background shows there.
      int x = static_cast<int>(3250 * Dpi / 1000), y = static_cast<int>((line[0].y + 150) * Dpi / 1000);
      filled.push_back(raster->pixel(x, y) != 0xFFFFFFFF);
    }
    EXPECT_EQ(filled, c.filled) << "bars " << int(c.bars) << " colour " << c.color;
  }
}

// A landscape format turns the page, spreads the columns by 1.3 and moves
// the footer up by the height the page lost.
TEST_F(OpenAsOfReportTest, LandscapeTurnsThePageAndSpreadsTheColumns) {
  addExample();
  struct Case {
    const char* orientation;
    int itemX;     // "Inv. 1"
    int footerY;   // "Page:"
    bool wide;
  };
  const Case cases[] = {{"P", 1450, 10050, false}, {"L", 50 + static_cast<int>(1400 * 1.3), 10050 - 2500, true}};
  ULONG format = 0;
  for (const Case& c : cases) {
    addFormat(++format, "D");
    ARL.ORIENTATION = c.orientation;
    PUT(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    user.keptPages.clear();
    run(format);
    ASSERT_EQ(user.keptPages.size(), 1u) << c.orientation;
    pages::PageReadResult page = pages::readPageFile(user.keptPages[0]);
    ASSERT_TRUE(page) << page.error;
    EXPECT_EQ(page.page->widthPoints() > page.page->heightPoints(), c.wide) << c.orientation;
    std::vector<pages::TextItem> items = textOf(user.keptPages);
    std::vector<pages::TextItem> item = itemsNamed(items, "Inv. 1");
    ASSERT_EQ(item.size(), 1u) << c.orientation;
    EXPECT_NEAR(item[0].x, c.itemX, 2) << c.orientation;
    std::vector<pages::TextItem> footer = itemsNamed(items, "Page:");
    ASSERT_EQ(footer.size(), 1u) << c.orientation;
    EXPECT_EQ(footer[0].y, c.footerY) << c.orientation;
  }
}

// The block names the open-as-of menu and says only what the report
// selects by: the receipt exclusions before the invoice ones, and none of
// the aging block's lines for what this report does not select by
// (retention payment invoices and miscellaneous receipts are always in).
TEST(OpenAsOfParameterLines, NameTheOpenAsOfMenuAndOnlyWhatItSelectsBy) {
  ARLIMITSRecord plain{};
  plain.ReportTitle = "As of June";
  plain.TRADEINVOICES = plain.TMBILLINGS = plain.PROGRESSBILLINGS = 1;
  plain.INVOICERECEIPTS = plain.PROGRESSBILLINGRECEIPTS = 1;
  ParameterSources sources;
  sources.periodLabel = [](ULONG p) { return "0" + std::to_string(p) + "/24"; };
  EXPECT_EQ(OpenAsOfParameterLines(plain, FormatListRows{}, sources),
            (std::vector<std::string>{"Accounts Receivable > Reports > AS OF Invoice Analysis", "Report Title: As of June"}));

  // Every selection it has, and the aging block's own limits besides.
  ARLIMITSRecord all = plain;
  all.SELECTEDCUSTOMERS = 1;
  all.CUSTOMERFROM = 7;
  all.CUSTOMERTO = 9;
  all.SELECTEDJOBS = 2;
  all.SELECTEDREF = 1;
  all.REFFROM = Decimal(1200);
  all.REFTO = Decimal(1200);
  all.SELECTEDFP = 1;
  all.FPFROM = Decimal(4);
  all.FPTO = Decimal(6);
  all.InvoiceKindsOnly = "T";
  all.INVOICERECEIPTS = all.PROGRESSBILLINGRECEIPTS = all.TMBILLINGS = 0;
  all.SELECTEDDATES = 1;
  all.DATELIMITTYPE = "D";
  all.DATEFROM = DATE(1, 1, 2024);
  all.DATETO = DATE(3, 31, 2024);
  all.LABELFORMAT = "30";  // an overdue range in the aging report
  all.HISTORICALAGING = 1;
  all.NONJOB = 1;
  all.NameFrom = "Dana Reyes";
  all.SELECTEDINVOICES = 0;
  all.INCLUDERECONCILEDITEMS = 0;
  all.CUSTOMERTYPE = "O";
  all.RETENTIONINAPPROVEDAMOUNT = 1;
  all.CustomerList = "1001";
  all.NameTo = "1009";
  all.MemoField = "Jo";
  FormatListRows lists;
  lists.jobsInOrder = {"100", "200"};
  lists.userDefined = {{false, 0, ""}};
  sources.stateName = "Texas";
  sources.restrictedManager = "Dana Reyes";
  EXPECT_EQ(OpenAsOfParameterLines(all, lists, sources),
            (std::vector<std::string>{"Accounts Receivable > Reports > AS OF Invoice Analysis",
                                      "Report Title: As of June", "Customers from 7 to 9", "Jobs: 100 200",
                                      "Receivables Account: 1200", "Fiscal Periods from (4)04/24 to (6)06/24",
                                      "Trade Invoices Only", "Trade Receipts are excluded",
                                      "Progress Receipts are excluded", "T&M Invoices are excluded",
                                      "Due Date between 01/01/24 and 03/31/24", "Customer User Defined:"}));

  // A date limit of neither kind says nothing.
  all.DATELIMITTYPE = "X";
  std::vector<std::string> lines = OpenAsOfParameterLines(all, lists, sources);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("between") != std::string::npos; }), 0);
}

// The demo company's documents of several fiscal periods, seen at March
// 2026 (its open-as-of format): an invoice of February paid in April and one
// of March are open, an invoice voided in April after its February posting
// is open, the invoice paid in February, the voiding invoice and those
// posted after March are not there. Its history shows the card fee and the
// long check number.
class DemoPeriodsTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : {&ARCUST, &USERFILE}) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    kv::testsupport::CopyDemoCompany((root / "data").string());
    for (File* f : {&ARCUST, &USERFILE}) OPEN(*f);
    user.previewAnswer = PreviewAnswer::Export;
  }
  // The export lines whose reference field is `reference`.
  static std::vector<std::vector<std::string>> linesOf(const std::string& reference) {
    std::vector<std::vector<std::string>> found;
    for (const std::string& line : exportLines()) {
      std::vector<std::string> f = splitFields(line);
      if (f.size() > 1 && f[1] == reference) found.push_back(f);
    }
    return found;
  }
};

TEST_F(DemoPeriodsTest, OpenAsOfMarchAndTheHistoryOfSeveralPeriods) {
  REPORTFILTER = "21";
  RXQUEUE.Free();
  ASSERT_TRUE(CallProcedure("PrintAROpenAsOf"));
  struct Open {
    const char* reference;
    const char* amount;  // "" when not listed
  };
  const Open open[] = {{"Inv. 2901", ""},       {"Inv. 2902", "850.00"}, {"Inv. 2903", "640.00"},
                       {"Inv. 2904", ""},       {"Inv. 2905", ""},       {"Inv. 2906", "560.00"},
                       {"Inv. 2907", ""}};
  for (const Open& o : open) {
    std::vector<std::vector<std::string>> lines = linesOf(o.reference);
    if (std::string(o.amount).empty()) {
      EXPECT_TRUE(lines.empty()) << o.reference;
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << o.reference;
    ASSERT_GE(lines[0].size(), 13u) << o.reference;
    Decimal total;
    for (std::size_t i = 7; i <= 11; ++i) {  // current and the four buckets
      std::string plain;
      for (char c : lines[0][i]) {
        if (c != ',') plain += c;
      }
      total += money(plain.c_str());
    }
    EXPECT_EQ(total, money(o.amount)) << o.reference;
  }

  REPORTFILTER = "12";
  RXQUEUE.Free();
  ASSERT_TRUE(CallProcedure("PrintARHistory"));
  bool cardFee = false, longCheck = false;
  for (const std::string& line : exportLines()) {
    std::vector<std::string> f = splitFields(line);
    if (f.size() < 12) continue;
    if (f[1] == "Rcpt. Ref# D2902") cardFee = f[6] == "-1,030.00";
    if (f[11] == "100200300400") longCheck = true;
  }
  EXPECT_TRUE(cardFee) << exportDumpOf();
  EXPECT_TRUE(longCheck);
}

}  // namespace OpenAsOfReportTestInternal
}  // namespace kv::testing
