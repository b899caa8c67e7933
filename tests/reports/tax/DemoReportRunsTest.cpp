// The demo company's saved sales and use tax formats and its "Month End"
// job status format print on a copy of the company: the first page of each
// run against a golden dump, today fixed (the demo dates its documents from
// today), so that a demo row or a report change that spoils what a clerk
// sees first on trying a format shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/tax/TaxReportRun.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace DemoReportRunsTestInternal {

class DemoReportRuns : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    clock::fixToday(DATE(4, 20, 2026));
    clock::fixNow(10 * 360000 + 1);
    for (File* f : {&ARCUST, &USERFILE}) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    kv::testsupport::CopyDemoCompany((root / "data").string());
    for (File* f : {&ARCUST, &USERFILE}) OPEN(*f);
    CompanyName = demoCompanyName();
    REPORTFOOTERMESSAGE = "";
  }
  void TearDown() override {
    clock::reset();
    ReportFrameTest::TearDown();
  }

  static std::string demoCompanyName() {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    std::string name = ERRORCODE() == 0 ? std::string(SYS.CompanyName.clip()) : std::string();
    CLOSE(SYSTEMS);
    return name;
  }

  // The demo's formats of a kind, by title, in the order of their numbers.
  static std::vector<ARLIMITSRecord> formatsOf(const std::string& kind) {
    std::vector<ARLIMITSRecord> found;
    OPEN(ARLIMITS);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    SET(ARL.KEYLIMITID);
    for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) {
      if (ARL.REPORT.str() == kind) found.push_back(ARL);
    }
    CLOSE(ARLIMITS);
    return found;
  }

  // Runs the procedure on the format and answers the dump of its first
  // page ("" when it showed none).
  std::string firstPageOf(const std::string& procedure, ULONG format) {
    user.keptPages.clear();
    user.messages.clear();
    REPORTFILTER = std::to_string(format);
    EXPECT_TRUE(CallProcedure(procedure)) << procedure;
    for (const MessageRequest& m : user.messages) ADD_FAILURE() << procedure << " " << format << ": " << m.text;
    if (user.keptPages.empty()) return "";
    return pageDumpOf({user.keptPages.front()});
  }
};

// The summary, the combined report, the report by state and the register
// each print a page of the demo's documents.
TEST_F(DemoReportRuns, EveryDemoTaxFormatPrintsItsFirstPage) {
  struct Expected {
    const char* title;
    const char* type;
    const char* golden;
  };
  const std::vector<Expected> expected{
      {"Quarterly Sales Tax", "I", "demo-tax-summary-page1.txt"},
      {"Sales and Use Tax", "C", "demo-tax-combined-page1.txt"},
      {"Sales Tax by State", "S", "demo-tax-states-page1.txt"},
      {"Sales Register", "R", "demo-tax-register-page1.txt"},
  };
  std::vector<ARLIMITSRecord> formats = formatsOf(TaxReportKind);
  ASSERT_EQ(formats.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].title);
    ARLIMITSRecord& format = formats[i];
    EXPECT_EQ(format.ReportTitle.str(), expected[i].title);
    std::string type = TaxFormat(format).ReportType().str();
    EXPECT_EQ(type, expected[i].type);
    std::string page = firstPageOf(std::string(TaxReportProcedure(type)), format.LimitID);
    ASSERT_FALSE(page.empty()) << "no page shown";
    expectGoldenDump(expected[i].golden, page);
  }
}

// "Month End" prints the demo's jobs as of the end of March.
TEST_F(DemoReportRuns, TheMonthEndJobStatusFormatPrintsItsFirstPage) {
  ULONG monthEnd = 0;
  for (const ARLIMITSRecord& format : formatsOf(JobStatusKind)) {
    if (format.ReportTitle.str() == "Month End") monthEnd = format.LimitID;
  }
  ASSERT_NE(monthEnd, 0u);
  std::string page = firstPageOf("PrintARJobStatus", monthEnd);
  ASSERT_FALSE(page.empty()) << "no page shown";
  expectGoldenDump("demo-job-status-month-end-page1.txt", page);
}

// The demo's job 109500: its change orders, its two progress billings with
// their retention held and its two receipts make the job's totals and
// contract summary as of today (the demo dates them from today).
TEST_F(DemoReportRuns, TheDemoJobWithChangeOrdersBillingsAndReceiptsShowsItsStatus) {
  OPEN(ARLIMITS);
  ULONG id = 1;
  SET(ARL.KEYLIMITID);
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) id = std::max(id, ARL.LimitID + 1);
  CLEAR(ARLIMITS);
  JobStatusFormat format(ARL);
  format.Id() = id;
  format.Kind() = JobStatusKind;
  format.Title() = "Harbor Point Pavilion";
  format.AsOfDate() = TODAY();
  format.ProgressBillings() = 1;
  format.ProgressBillingReceipts() = 1;
  format.ChangeOrders() = 1;
  ARL.SELECTEDJOBS = 2;
  ARL.ORIENTATION = "P";
  ADD(ARLIMITS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARLIMITS);
  OPEN(LIMLIST);
  ULONG row = 0;
  SET(LL.KEYRECORDID);
  for (NEXT(LIMLIST); ERRORCODE() == 0; NEXT(LIMLIST)) row = std::max(row, LL.RecordID);
  CLEAR(LIMLIST);
  LL.RecordID = row + 1;
  LL.Source = ARLimitsSource;
  LL.LimitID = id;
  LL.ListName = "JobID";
  LL.TextValue = "109500";
  ADD(LIMLIST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(LIMLIST);

  user.previewAnswer = PreviewAnswer::Export;
  REPORTFILTER = std::to_string(id);
  ASSERT_TRUE(CallProcedure("PrintARJobStatus"));
  for (const MessageRequest& m : user.messages) ADD_FAILURE() << m.text;
  std::vector<std::string> lines = exportLines();
  // Billed 20,000.00 and 15,000.00, retained 2,000.00 and 1,500.00,
  // received 18,000.00 and 10,000.00.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "||||||Totals|35,000.00|3,500.00|28,000.00"), lines.end())
      << exportDumpOf();
  for (const auto& [label, value] : {std::pair{"Remaining to be Billed", "65,000.00"},
                                     {"Remaining to be Paid", "72,000.00"},
                                     {"Outstanding Retention", "3,500.00"},
                                     {"Approved Change Orders", "5,000.00"},
                                     {"Pending COs", "2,000.00"},
                                     {"Rejected COs", "1,000.00"}}) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      std::vector<std::string> fields = splitFields(line);
      if (fields.size() > 2 && fields[2] == label) found.push_back(fields.back());
    }
    EXPECT_EQ(found, std::vector<std::string>{value}) << label << "\n" << exportDumpOf();
  }
}

}  // namespace DemoReportRunsTestInternal
}  // namespace kv::testing
