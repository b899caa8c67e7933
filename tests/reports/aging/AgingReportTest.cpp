// The aging report run on a small company: its pages and export lines
// against golden dumps, with today's date fixed, and the totals under day
// limits out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRTIMHD.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/AgingViewRows.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/ViewMode.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/JobManagerRecords.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {
namespace {

using testsupport::money;

struct Invoice {
  ULONG id;
  BYTE type;
  const char* number;
  LONG invoiceDate, dueDate;
  const char* amount;
  const char* retention = "0";
  const char* tax = "0";
  const char* job = "";
  const char* salesRep = "";
  const char* payStatus = "O";
};

class AgingReportTest : public FileSetReportTest {
protected:
  AgingReportTest()
      : FileSetReportTest({&SYSTEMS, &ARLIMITS, &LIMLIST, &ARINV, &ARRCPT, &ARINVREC, &JCHEADER, &JCMANAGER, &ARDETAIL,
                           &USERFILE, &PREMP, &ARINVC, &PRTIMHD, &USERDEF},
                          DATE(6, 1, 2025)) {}
  void SetUp() override {
    FileSetReportTest::SetUp();
    AgingHistoryViewMode = ViewMode::Print;
    setLimits(30, 60, 90);
  }
  void TearDown() override {
    AgingHistoryViewMode = ViewMode::Print;
    FileSetReportTest::TearDown();
  }

  void setLimits(BYTE d1, BYTE d2, BYTE d3) {
    if (!IsOpen(SYSTEMS)) OPEN(SYSTEMS);  // a run closes what it opened
    EMPTY(SYSTEMS);
    CLEAR(SYSTEMS);
    SYS.AgingDays1 = d1;
    SYS.AgingDays2 = d2;
    SYS.AgingDays3 = d3;
    ADD(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  void addCustomer(ULONG id, const char* name, const char* type, const char* phone = "", const char* fax = "",
                   const char* contact = "") {
    testsupport::addCustomer({.id = id, .name = name, .phone = phone, .fax = fax, .contact = contact, .type = type});
  }

  void addInvoice(ULONG customer, const Invoice& i) {
    testsupport::addInvoice({.id = i.id, .customer = customer, .number = i.number, .type = i.type,
                             .date = i.invoiceDate, .due = i.dueDate, .amount = i.amount, .retention = i.retention,
                             .tax = i.tax, .job = i.job, .salesRep = i.salesRep, .payStatus = i.payStatus,
                             .period = 5, .periodLabel = "05/25"});
  }

  void addReceipt(ULONG number, ULONG customer, LONG date, const char* amount, const char* check, BYTE posted = 1) {
    testsupport::addReceipt({.number = number, .customer = customer, .date = date, .amount = amount, .check = check,
                             .posted = posted, .period = 5, .periodLabel = "05/25"});
  }

  void apply(ULONG receipt, ULONG invoice, const char* amount) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = receipt * 1000 + invoice;
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = invoice;
    ARIR.AmountReceived = money(amount);
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  void addJob(const char* id, const char* name, ULONG customer = 0, const char* contact = "") {
    CLEAR(JCHEADER);
    JCH.RecordID = static_cast<ULONG>(RECORDS(JCHEADER) + 1);
    JCH.JobID = id;
    JCH.JobName = name;
    JCH.CustomerID = customer;
    JCH.CustomerContact = contact;
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // A detail format of every customer and every kind of document.
  ARLIMITSRecord everything(ULONG id) {
    ARLIMITSRecord f{};
    f.LimitID = id;
    f.REPORT = AgingHistoryKind;
    f.ReportTitle = "Everyone open";
    f.REPORTTYPE = "A";
    f.REPORTFORMAT = "D";
    f.SORTDETAILBYJOB = 1;
    f.PRINTORDER = "N";
    f.ORIENTATION = "P";
    f.TRADEINVOICES = f.TMBILLINGS = f.PROGRESSBILLINGS = f.SELECTEDINVOICES = 1;
    f.INVOICERECEIPTS = f.PROGRESSBILLINGRECEIPTS = 1;
    f.INCLUDERECONCILEDITEMS = 1;
    return f;
  }

  // The export lines that hold `text`, their fields joined by "|".
  static std::vector<std::string> exportLinesWith(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream dump(exportDumpOf());
    for (std::string line; std::getline(dump, line);) {
      if (line.find(text) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  static void addListRow(ULONG format, const char* list, ULONG field, const char* value) {
    if (!IsOpen(LIMLIST)) OPEN(LIMLIST);  // a run closes what it opened
    CLEAR(LIMLIST);
    LL.RecordID = static_cast<ULONG>(RECORDS(LIMLIST) + 1);
    LL.Source = ARLimitsSource;
    LL.LimitID = format;
    LL.ListName = list;
    LL.NumericValue = field;
    LL.FieldName = "UD" + std::to_string(field);
    LL.TextValue = value;
    ADD(LIMLIST);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  }

  int runFormat(ULONG id) { return runReport("PrintARAging", id); }

  // The customer of the example: one invoice in each of four buckets, a
  // progress billing holding retention, and an unapplied receipt.
  void addExampleCustomer() {
    addCustomer(7, "Birchwood Builders", "O", "555-0101", "555-0102", "Dana Reyes");
    addInvoice(7, {1001, 0, "1001", DATE(5, 2, 2025), DATE(6, 1, 2025), "500.00"});
    addInvoice(7, {1002, 0, "1002", DATE(4, 2, 2025), DATE(5, 2, 2025), "300.00", "0", "0", "", "Mara Lee Holt"});
    addInvoice(7, {1003, 2, "1003", DATE(4, 1, 2025), DATE(5, 1, 2025), "1000.00", "150.00", "60.00", "100"});
    addInvoice(7, {1004, 0, "1004", DATE(2, 1, 2025), DATE(3, 2, 2025), "250.00"});
    addReceipt(1, 7, DATE(5, 20, 2025), "200.00", "5512");
  }
};

TEST_F(AgingReportTest, TheExampleCustomerPrintsItsBucketsRetentionAndTotals) {
  addExampleCustomer();
  // Paid, voided and a second customer's invoice paid by a receipt not yet
  // posted: the first two stay out, the third is fully open.
  addInvoice(7, {1005, 0, "1005", DATE(4, 2, 2025), DATE(5, 2, 2025), "80.00", "0", "0", "", "", "P"});
  addCustomer(8, "Alder Crest Homes", "B");
  addInvoice(8, {1006, 0, "", DATE(5, 10, 2025), DATE(6, 9, 2025), "120.00"});
  addReceipt(2, 8, DATE(5, 25, 2025), "120.00", "", 0);
  apply(2, 1006, "120.00");
  addFormat(everything(1));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(runFormat(1), 1);
  ASSERT_EQ(user.previews.size(), 1u);
  expectGoldenDump("aging-detail-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("aging-detail-export.txt", exportDumpOf());
  EXPECT_EQ(REPORTFILTER.str(), "1");  // left as it was, for the form
}

// A company's totals may pass what one document's amount holds: the run
// adds them up and the pages show them whole.
TEST_F(AgingReportTest, TotalsPastAThousandMillionAddUp) {
  addCustomer(9, "Ironwood Holdings", "O");
  addInvoice(9, {2001, 0, "2001", DATE(1, 2, 2025), DATE(2, 1, 2025), "600000000.00"});
  addInvoice(9, {2002, 0, "2002", DATE(1, 3, 2025), DATE(2, 2, 2025), "700000000.00"});
  addFormat(everything(1));
  user.previewAnswer = PreviewAnswer::Export;
  ASSERT_EQ(runFormat(1), 1);
  std::string pages = pageDumpOf(user.keptPages);
  EXPECT_TRUE(testsupport::figureBeside(pages, "Grand Totals", "1,300,000,000.00"));
  EXPECT_EQ(exportLinesWith("Grand Totals").size(), 1u);
}

// Asked for, every customer without documents is shown, not only the first.
TEST_F(AgingReportTest, EveryCustomerWithoutDocumentsIsShownWhenAsked) {
  addCustomer(7, "Birchwood Builders", "O");
  addInvoice(7, {1, 0, "1", DATE(4, 1, 2025), DATE(5, 1, 2025), "45.00"});
  addCustomer(8, "Alder Crest Homes", "B");
  addCustomer(9, "Cedar Point Marina", "O");
  ARLIMITSRecord f = everything(1);
  f.CUSTOMERSWITHNOINVOICES = 1;
  addFormat(f);
  ASSERT_EQ(runFormat(1), 1);
  std::string pages = pageDumpOf(user.keptPages);
  for (const char* name : {"Birchwood Builders", "Alder Crest Homes", "Cedar Point Marina"}) {
    EXPECT_NE(pages.find(name), std::string::npos) << name << "\n" << pages;
  }
  std::size_t notes = 0;
  for (std::size_t at = pages.find("No Invoices Within Specified Limits"); at != std::string::npos;
       at = pages.find("No Invoices Within Specified Limits", at + 1)) {
    ++notes;
  }
  EXPECT_EQ(notes, 2u) << pages;
}

TEST_F(AgingReportTest, SummaryByCustomerThenJobWithBarsAndANewPagePerCustomer) {
  addExampleCustomer();
  addJob("100", "Mill Street Lofts");
  addCustomer(8, "Alder Crest Homes", "B");
  addCustomer(9, "Cedar Point Marina", "O");  // no documents: shown with zero totals
  addInvoice(8, {2001, 1, "2001", DATE(1, 10, 2025), DATE(2, 9, 2025), "75.50", "0", "0", "200"});
  ARLIMITSRecord f = everything(2);
  f.REPORTFORMAT = "S";
  f.SORTDETAILBYJOB = 3;
  f.PRINTORDER = "I";
  f.CUSTOMERSWITHNOINVOICES = 1;
  f.PAYSTATUSUNPOSTED = 1;
  f.COLORBARS = 1;
  f.BarColor = DefaultBarColor;
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 7;
  f.CUSTOMERTO = 0;
  f.INVOICERECEIPTS = 0;
  addFormat(f);
  ASSERT_EQ(runFormat(2), 1);
  expectGoldenDump("aging-summary-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("aging-summary-export.txt", exportDumpOf());
}

// Limits out of order make two bucket ranges overlap; each amount is still
// counted once, so the grand total is the sum of the open amounts.
TEST_F(AgingReportTest, LimitsOutOfOrderCountEveryAmountOnce) {
  struct Case {
    BYTE d1, d2, d3;
    std::vector<std::string> buckets;  // the grand totals' five buckets
  };
  const Case cases[] = {
      {30, 60, 90, {"0.00", "0.00", "45.00", "0.00", "10.00"}},
      {60, 30, 90, {"0.00", "45.00", "0.00", "0.00", "10.00"}},
      {0, 0, 0, {"0.00", "0.00", "0.00", "0.00", "55.00"}},
  };
  addCustomer(7, "Birchwood Builders", "O");
  addInvoice(7, {1, 0, "1", DATE(4, 1, 2025), DATE(6, 1, 2025) - 45, "45.00"});
  addInvoice(7, {2, 0, "2", DATE(1, 1, 2025), DATE(6, 1, 2025) - 100, "10.00"});
  addFormat(everything(1));
  for (const Case& c : cases) {
    setLimits(c.d1, c.d2, c.d3);
    RXQUEUE.Free();
    ASSERT_EQ(runFormat(1), 1);
    std::vector<std::string> grand;
    for (std::size_t i = 1; i <= RXQUEUE.records(); ++i) {
      RXQUEUE.Get(i);
      std::string line = RXQUEUE.Line.str();
      if (line.find("Grand Totals") == std::string::npos) continue;
      std::vector<std::string> fields;
      std::stringstream in(line);
      for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
      grand.assign(fields.begin() + 8, fields.begin() + 13);
    }
    EXPECT_EQ(grand, c.buckets) << int(c.d1) << "/" << int(c.d2) << "/" << int(c.d3);
  }
}

// A landscape format spreads the columns across the wider page.
TEST_F(AgingReportTest, LandscapeSpreadsTheColumns) {
  addExampleCustomer();
  ARLIMITSRecord f = everything(1);
  f.ORIENTATION = "L";
  addFormat(f);
  ASSERT_EQ(runFormat(1), 1);
  ASSERT_EQ(user.previews.size(), 1u);
  std::vector<pages::TextItem> items = textOf(user.keptPages);
  std::vector<pages::TextItem> current = itemsNamed(items, "500.00");
  ASSERT_FALSE(current.empty());
  // The current column ends at 1.3 times its portrait place (5050 + 600).
  EXPECT_NEAR(current[0].x, 50 + static_cast<int>(5050 * 1.3) + static_cast<int>(600 * 1.3), 14);
  std::vector<pages::TextItem> page = itemsNamed(items, "Page:");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page[0].y, 10050 - 2500);
}

// In view mode the detail lines become the view's rows and nothing is
// shown or printed, with preview on or off.
TEST_F(AgingReportTest, AViewRunFillsTheViewAndPrintsNothing) {
  addExampleCustomer();
  addFormat(everything(1));
  for (BYTE preview : {BYTE(1), BYTE(0)}) {
    GLO.PRINTPREVIEW = preview;
    AgingHistoryViewMode = ViewMode::Aging;
    runFormat(1);
    EXPECT_TRUE(user.previews.empty());
    EXPECT_TRUE(filesIn(spool).empty()) << "printed in view mode";
    ASSERT_EQ(AgingDetailQueue.size(), 5u);
    EXPECT_EQ(AgingDetailQueue[0].invRcptNo, "Inv. 1004");  // by due date
    EXPECT_EQ(AgingDetailQueue[0].table, "ARInv");
    EXPECT_EQ(AgingDetailQueue[4].table, "ARRcpt");
    EXPECT_EQ(AgingDetailQueue[4].agingLast, money("-200.00"));
    EXPECT_EQ(AgingDetailQueue[4].recordId, 5u);
    EXPECT_EQ(AgingDetailQueue[1].discRet, money("150.00"));
    EXPECT_EQ(AgingDetailQueue[1].drFlag, "R");
  }
}

// Invoices alike in everything the report sorts by (customer, due date and
// number) are listed in the order of their IDs, whatever order the file
// stores them in; the customers, by name, whatever their IDs.
TEST_F(AgingReportTest, DocumentsAlikeInTheSortListInTheOrderOfTheirIds) {
  addCustomer(9, "Able Works", "O");
  addCustomer(8, "Zephyr Freight", "O");
  for (ULONG id : {30u, 10u, 20u}) addInvoice(9, {id, 0, "77", DATE(4, 1, 2025), DATE(5, 1, 2025), "10.00"});
  addInvoice(8, {5, 0, "1", DATE(4, 1, 2025), DATE(5, 1, 2025), "5.00"});
  addFormat(everything(1));
  AgingHistoryViewMode = ViewMode::Aging;
  runFormat(1);
  std::vector<ULONG> refs;
  for (const AgingViewRow& row : AgingDetailQueue) refs.push_back(row.ref);
  EXPECT_EQ(refs, (std::vector<ULONG>{10, 20, 30, 5}));
}

// A run in view mode ends in the view, which puts the mode back to printing.
TEST_F(AgingReportTest, AViewRunOpensTheView) {
  addExampleCustomer();
  addFormat(everything(1));
  AgingHistoryViewMode = ViewMode::Aging;
  runFormat(1);
  bool viewShown = false;
  for (const TraceRecord& r : shown.ofKind("window")) {
    if (r.toJson().find("AR Aging & History Report View") != std::string::npos) viewShown = true;
  }
  EXPECT_TRUE(viewShown);
  EXPECT_EQ(AgingHistoryViewMode, ViewMode::Print);
  EXPECT_EQ(AgingDetailQueue.size(), 5u);
}

// A signed-on user who manages jobs sees the documents of their jobs and
// no job-less invoice or receipt; the user asked to be told so.
TEST_F(AgingReportTest, ARestrictedManagerSeesOnlyTheJobsTheyManage) {
  addExampleCustomer();
  addFormat(everything(1));
  testsupport::addJobManager({.user = "DR", .employee = 6, .name = "Dana Reyes", .job = "100", .options = "0000000000001"});
  STRING<3> signedOn = UserID;
  UserID = "DR";
  AgingHistoryViewMode = ViewMode::Aging;
  runFormat(1);
  UserID = signedOn;
  ASSERT_EQ(AgingDetailQueue.size(), 1u);
  EXPECT_EQ(AgingDetailQueue[0].job, "100");
  EXPECT_NE(std::find(LimitStringQueue.begin(), LimitStringQueue.end(), "Jobs managed by Dana Reyes only"),
            LimitStringQueue.end());
  std::vector<std::string> texts = messageTexts();
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.find("limit this report to the jobs you manage") != std::string::npos; }),
            1);
}

// A customer user-defined limit by field number; the test reads the
// customer alone, so a row that names the user's mail settings instead of
// a field holds for nobody, even when its text is what those settings hold.
TEST_F(AgingReportTest, CustomerUserDefinedLimitsReadTheCustomerAlone) {
  addExampleCustomer();
  CLEAR(ARCUST);
  ARC.CustomerID = 7;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ARC.UD3 = "north";
  PUT(ARCUST);
  CLEAR(USERFILE);
  USR.USERID = "DR";
  USR.EMAILMESSAGE = "hunter2";
  ADD(USERFILE);
  auto addRow = [](ULONG format, ULONG field, const char* fieldName, const char* value) {
    CLEAR(LIMLIST);
    LL.RecordID = format;
    LL.Source = ARLimitsSource;
    LL.LimitID = format;
    LL.ListName = "ARCustUD";
    LL.NumericValue = field;
    LL.FieldName = fieldName;
    LL.TextValue = value;
    ADD(LIMLIST);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  };
  struct Case { ULONG format; ULONG field; const char* fieldName; const char* value; std::size_t rows; };
  for (Case c : {Case{1, 3, "UD3", "NORTH", 5}, Case{2, 3, "UD3", "South", 0}, Case{3, 4, "UD4", "north", 0},
                 Case{4, 0, "USR:EMAILMESSAGE", "hunter2", 0}}) {
    for (File* f : {&ARLIMITS, &LIMLIST}) {
      if (!IsOpen(*f)) OPEN(*f);  // a run closes what it opened
    }
    addFormat(everything(c.format));
    addRow(c.format, c.field, c.fieldName, c.value);
    AgingHistoryViewMode = ViewMode::Aging;
    runFormat(c.format);
    EXPECT_EQ(AgingDetailQueue.size(), c.rows) << c.fieldName << " " << c.value;
  }
}

// With commission lines asked for, each posted commission of an invoice
// prints under it with what became of it, in the order of the rules: paid
// before selected, selected before released. Commissions of an invoice not
// yet posted, and commissions of receipts, print nothing.
TEST_F(AgingReportTest, CommissionLinesTellWhatBecameOfEachCommission) {
  addExampleCustomer();
  CLEAR(PREMP);
  PRE.EmployeeID = 12;
  PRE.FullName = "Ian Cole";
  ADD(PREMP);
  CLEAR(PRTIMHD);
  PRTH.TimesheetID = 88;
  PRTH.BatchNo = "PR-0601";
  ADD(PRTIMHD);
  struct Commission {
    ULONG invoice;
    BYTE posted, paid;
    const char *amount, *released, *selected;
  };
  const Commission commissions[] = {
      {1001, 1, 1, "40.00", "35.00", "35.00"},  // paid and selected: paid
      {1001, 1, 0, "41.00", "0", "20.00"},
      {1001, 1, 0, "42.00", "30.00", "0"},
      {1001, 1, 0, "43.00", "0", "0"},
      {1001, 0, 0, "99.00", "0", "0"},  // the invoice's commission before posting
      {1004, 1, 0, "0", "0", "0"},
  };
  ULONG id = 0;
  for (const Commission& c : commissions) {
    CLEAR(ARINVC);
    ARIC.COMMISSIONID = ++id;
    ARIC.INVOICEID = c.invoice;
    ARIC.EmployeeID = 12;
    ARIC.InvoicePosted = c.posted;
    ARIC.Paid = c.paid;
    ARIC.COMMISSIONAMOUNT = money(c.amount);
    ARIC.AmountReleased = money(c.released);
    ARIC.AmountSelected = money(c.selected);
    ARIC.TimesheetID = 88;
    ADD(ARINVC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  ARLIMITSRecord f = everything(1);
  f.CHANGEORDERS = 1;
  addFormat(f);
  ASSERT_EQ(runFormat(1), 1);
  std::vector<std::string> expected = {
      "|Commissions:|(12) Ian Cole|||0.00|Unpaid",  // 1004 prints first, by due date
      "|Commissions:|(12) Ian Cole|||35.00|Paid",
      "||(12) Ian Cole|||20.00|Selected for payment using timesheet in Batch PR-0601",
      "||(12) Ian Cole|||30.00|Ready to be paid on next paycheck run",
      "||(12) Ian Cole|||43.00|Unpaid",
  };
  EXPECT_EQ(exportLinesWith("(12) Ian Cole"), expected);
  std::vector<pages::TextItem> shownStatus = itemsNamed(textOf(user.keptPages), "Ready to be paid on next paycheck run");
  EXPECT_EQ(shownStatus.size(), 1u);
  // Without the choice no commission prints, and the grand totals do not
  // change with it either way.
  std::vector<std::string> grandWith = exportLinesWith("Grand Totals");
  f.LimitID = 2;
  f.CHANGEORDERS = 0;
  if (!IsOpen(ARLIMITS)) OPEN(ARLIMITS);
  addFormat(f);
  ASSERT_EQ(runFormat(2), 1);
  EXPECT_TRUE(exportLinesWith("Ian Cole").empty());
  EXPECT_EQ(exportLinesWith("Grand Totals"), grandWith);
}

// A customer without a contact of its own shows the contact its jobs name,
// when those that name one agree.
TEST_F(AgingReportTest, TheContactLineComesFromTheCustomerOrItsAgreeingJobs) {
  struct Case {
    const char* ownContact;
    std::vector<const char*> jobContacts;
    const char* line;  // "" when no contact line shows
  };
  const Case cases[] = {
      {"Dana Reyes", {"Ian Cole"}, "Contact: Dana Reyes"},
      {"", {"Ian Cole", "", "Ian Cole"}, "Contact: Ian Cole"},
      {"", {"Ian Cole", "Mara Holt"}, ""},
      {"", {"", ""}, ""},
  };
  ULONG customer = 20;
  for (const Case& c : cases) {
    ++customer;
    addCustomer(customer, ("Customer " + std::to_string(customer)).c_str(), "O", "", "", c.ownContact);
    int n = 0;
    for (const char* contact : c.jobContacts) {
      addJob((std::to_string(customer) + "-" + std::to_string(++n)).c_str(), "Job", customer, contact);
    }
    addInvoice(customer, {customer * 10, 0, "1", DATE(5, 2, 2025), DATE(6, 1, 2025), "10.00"});
  }
  addFormat(everything(1));
  ASSERT_EQ(runFormat(1), 1);
  customer = 20;
  for (const Case& c : cases) {
    ++customer;
    std::string id = "(" + std::to_string(customer) + ")";
    std::vector<std::string> contacts = exportLinesWith("Contact:");
    std::string found;
    // The customer's information lines follow its first line in the export.
    std::stringstream dump(exportDumpOf());
    bool within = false;
    for (std::string line; std::getline(dump, line);) {
      if (line.rfind(id, 0) == 0) within = true;
      else if (line.rfind("(", 0) == 0) within = false;
      if (within && line.find("Contact:") != std::string::npos) found = line.substr(0, line.find('|'));
    }
    std::string expectedLine = c.line;
    if (!expectedLine.empty()) expectedLine = "Open " + expectedLine;  // the second line tells the type
    EXPECT_EQ(found, expectedLine) << id;
  }
}

// Job user-defined limits hold invoices and receipts to jobs whose field
// has the value asked for; documents without a job are not limited.
TEST_F(AgingReportTest, JobUserDefinedLimitsTestEachDocumentsJob) {
  addCustomer(7, "Birchwood Builders", "O");
  addJob("100", "Mill Street Lofts", 7);
  addJob("200", "Harbor View", 7);
  CLEAR(JCHEADER);
  JCH.JobID = "100";
  GET(JCHEADER, JCH.KEYJOBID);
  JCH.UD5 = "yes";
  PUT(JCHEADER);
  addInvoice(7, {1, 0, "1", DATE(5, 2, 2025), DATE(6, 1, 2025), "10.00", "0", "0", "100"});
  addInvoice(7, {2, 0, "2", DATE(5, 2, 2025), DATE(6, 1, 2025), "20.00", "0", "0", "200"});
  addInvoice(7, {3, 0, "3", DATE(5, 2, 2025), DATE(6, 1, 2025), "30.00"});
  addInvoice(7, {4, 0, "4", DATE(5, 2, 2025), DATE(6, 1, 2025), "40.00", "0", "0", "999"});  // no such job
  addReceipt(1, 7, DATE(5, 20, 2025), "5.00", "71");
  addReceipt(2, 7, DATE(5, 20, 2025), "6.00", "72");
  for (auto [receipt, job] : {std::pair{1u, "100"}, std::pair{2u, "200"}}) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = receipt;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    ARR.JobID = job;
    PUT(ARRCPT);
  }
  CLEAR(USERDEF);
  USD.File = "JCHeader";
  USD.U5 = "Tax Included";
  ADD(USERDEF);
  addFormat(everything(1));
  addListRow(1, "JCHeaderUD", 5, "YES");
  AgingHistoryViewMode = ViewMode::Aging;
  runFormat(1);
  std::vector<std::string> kept;
  for (const AgingViewRow& row : AgingDetailQueue) kept.push_back(row.invRcptNo);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"Inv. 1", "Inv. 3", "Rcpt. Ck# 71"}));
  EXPECT_NE(std::find(LimitStringQueue.begin(), LimitStringQueue.end(), "Job User Defined: Tax Included = YES"),
            LimitStringQueue.end());
}

// Under preview the format walk's progress window reads "Calculating
// Totals"; printing straight away keeps the frame's printing title.
TEST_F(AgingReportTest, TheProgressWindowSaysWhatTheRunIsDoing) {
  addExampleCustomer();
  addFormat(everything(1));
  for (BYTE preview : {BYTE(1), BYTE(0)}) {
    GLO.PRINTPREVIEW = preview;
    shown.records.clear();
    runFormat(1);
    std::vector<std::string> titles;
    for (const TraceRecord& r : shown.ofKind("window")) {
      std::string json = r.toJson();
      if (json.find("PROGRESSWINDOW") != std::string::npos) titles.push_back(json);
    }
    ASSERT_EQ(titles.size(), 1u);
    bool calculating = titles[0].find("Calculating Totals") != std::string::npos;
    EXPECT_EQ(calculating, preview == 1) << titles[0];
  }
}

}  // namespace
}  // namespace kv::testing
