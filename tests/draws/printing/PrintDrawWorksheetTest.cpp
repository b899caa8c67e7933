// The draw worksheet: the job line with its project manager and billing
// day, one line per phase with its percentage, the totals, and the export
// lines of the same.
#include <gtest/gtest.h>

#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "tests/draws/printing/DrawPrintFixture.h"

namespace kv::testing {
namespace {

// Adds JCMANAGER and PREMP, which supply the project manager's name, to the set-up of the base
// fixture. The tests compare lines of the export, where the job line stands at index 2.
class PrintDrawWorksheetTest : public DrawPrintTest {
protected:
  void SetUp() override {
    DrawPrintTest::SetUp();
    for (File* f : {&JCMANAGER, &PREMP}) {
      CREATE(*f);
      ASSERT_EQ(f->access().Open(), 0) << ERROR();
    }
  }
  // EmployeeID joins the two records: PREMP holds the name, JCMANAGER the role and the preferred
  // mark. The employee number also serves as RecordID, so two managers in one test need different
  // numbers.
  static void addManager(ULONG employee, const char* name, BYTE preferred) {
    CLEAR(PREMP);
    PRE.EmployeeID = employee;
    PRE.FullName = name;
    ADD(PREMP);
    CLEAR(JCMANAGER);
    JCM.RecordID = employee;
    JCM.JobID = "102400";
    JCM.EmployeeID = employee;
    JCM.Role = "Project Manager";
    JCM.Preferred = preferred;
    ADD(JCMANAGER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  std::string jobLine() {
    print("PrintDrawWorksheet", PreviewAnswer::Export);
    // A test may print many times, so the pages of one print are dropped before the next.
    user.keptPages.clear();
    return exportLines().at(2);
  }
};

// 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22, 23 and 31 go by their
// last digit.
TEST_F(PrintDrawWorksheetTest, BillingDayTakesItsSuffix) {
  const std::pair<BYTE, const char*> days[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {11, "11th"}, {12, "12th"},
                                               {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {31, "31st"}};
  for (const auto& [day, text] : days) {
    // A lambda cannot portably capture a structured binding by its name in C++17, hence the copy.
    changeJob([day = day](JCHEADERRecord& job) {
      job.BillingFrequency = 1;
      job.BillingDay = day;
    });
    EXPECT_EQ(jobLine(), std::string("Job 102400 - Willowbrook Clinic          Billing Day: ") + text + " of the month");
  }
  // BillingDay is not touched here, so it is the frequency of 0 that removes the text.
  changeJob([](JCHEADERRecord& job) { job.BillingFrequency = 0; });
  EXPECT_EQ(jobLine(), "Job 102400 - Willowbrook Clinic");
}

TEST_F(PrintDrawWorksheetTest, PreferredProjectManagerNamesTheJob) {
  // The manager without the mark goes in first and has the lower number, so taking the first one
  // found would fail.
  addManager(7, "Dana Ortiz", 0);
  addManager(8, "Lee Park", 1);
  EXPECT_EQ(jobLine(), "Job 102400 - Willowbrook Clinic          Project Manager: Lee Park");
}

TEST_F(PrintDrawWorksheetTest, LinesTotalsAndExport) {
  DrawJobRows::fetchJob();
  const std::string dump = print("PrintDrawWorksheet", PreviewAnswer::Export);
  expectGoldenDump("PrintDrawWorksheet.txt", dump);
  const std::vector<std::string> lines = exportLines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[6], "01        |Work of 01|40,000.00|30,000.00|75.0%|0.00|__________|30,000.00|__________|__________|__________");
  EXPECT_EQ(lines[8], "03        |Work of 03|25,000.00|0.00|0.0%|0.00|__________|0.00|__________|__________|__________");
  EXPECT_EQ(lines[9], "04        |Allowances as agreed on site.");
  // The percentage comes from the totals themselves: 47,000 / 135,000 = 34.8%, not from adding or
  // averaging the lines.
  EXPECT_EQ(lines[13], "|Totals:|135,000.00|47,000.00|34.8%|0.00||47,000.00");
  EXPECT_EQ(GLOBALRESPONSE, 1);
}

}  // namespace
}  // namespace kv::testing
