// The application for payment: its cover and continuation sheets as
// printed, the columns a job's settings choose, the blank form, the
// scheduled values, and its workbook as a spreadsheet program reads it.
#include <gtest/gtest.h>

#include "platform/ui/DocumentOpener.h"
#include "tests/draws/printing/DrawPrintFixture.h"
#include "tests/support/FigureChecks.h"

namespace kv::testing {
namespace {

// The tests share one order: change and save the job, prepare the printout from it, then print. A
// setting changed after prepare is not in the saved job that prepare read.
class PrintAIADrawTest : public DrawPrintTest {
protected:
  static bool contains(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
  }
};

TEST_F(PrintAIADrawTest, CoverAndContinuationSheetsAsPrinted) {
  prepare();
  expectGoldenDump("PrintAIADraw-standard.txt", print("PrintAIADraw"));
  EXPECT_EQ(GLOBALRESPONSE, 1);
  EXPECT_EQ(user.keptPages.size(), 2u);
}

// Each figure is looked for beside its row's caption, since the same amount elsewhere on the pages
// would prove nothing about the new column. The amounts due are 5,400, 11,700, 2,250, 0 and 3,600,
// together 22,950.
TEST_F(PrintAIADrawTest, ExtraColumnsAddPreviousBillingsAndAmountDue) {
  changeJob([](JCHEADERRecord& job) { job.AIAExtraColumns = 1; });
  prepare();
  const std::string dump = print("PrintAIADraw");
  EXPECT_TRUE(contains(dump, "Previous")) << dump;
  EXPECT_TRUE(testsupport::figureBeside(dump, "Work of 01", "5,400.00"));   // line 01 due this time
  EXPECT_TRUE(testsupport::figureBeside(dump, "Grand Total", "22,950.00"));  // the grand total due
}

// The formula under the percentage heading tells the two sheets apart: "(I / E)" belongs to the
// change-order layout, "(G / C)" to the usual one.
TEST_F(PrintAIADrawTest, ChangeOrdersInPhasesTakeTheirOwnSheet) {
  changeJob([](JCHEADERRecord& job) { job.AIAChangeOrdersInPhases = 1; });
  prepare();
  const std::string dump = print("PrintAIADraw");
  EXPECT_TRUE(contains(dump, "Total Contract")) << dump;
  EXPECT_TRUE(contains(dump, "(I / E)")) << dump;
  EXPECT_FALSE(contains(dump, "(G / C)")) << dump;
}

TEST_F(PrintAIADrawTest, ScheduledValuesPrintNoCoverNoApplicationAndNoDates) {
  // The argument asks for the scheduled values only; the application number then prints as 0.
  prepare(1);
  const std::string dump = print("PrintAIADraw");
  EXPECT_EQ(user.keptPages.size(), 1u);
  EXPECT_FALSE(contains(dump, "Application For Payment")) << dump;
  EXPECT_TRUE(contains(dump, "Application Number: [8750] 0")) << dump;
  // Today and the job's dates lie in 2025, so this fragment would catch a date printed with a
  // two-digit year.
  EXPECT_FALSE(contains(dump, "/25")) << dump;
  EXPECT_EQ(CLIP(JCH.JobID.view()), "102400");
}

TEST_F(PrintAIADrawTest, BlankFormShowsNoFigureAndLeavesTheBuffersAlone) {
  prepare();
  print("PrintAIADraw");  // a real draw first: the blank form shows none of it
  user.keptPages.clear();
  // The printout is not prepared again, so the real draw's figures are still in it and the form
  // itself has to hold them back.
  ThisThreadDrawPrintout().BlankDrawForm = 1;
  const std::string dump = print("PrintAIADraw", PreviewAnswer::Export);
  EXPECT_TRUE(contains(dump, "Page    of")) << dump;
  for (const char* drawn : {"125,000.00", "Willowbrook", "03/31", "Work of 01", "Grand Total"}) {
    EXPECT_FALSE(contains(dump, drawn)) << drawn << "\n" << dump;
  }
  EXPECT_TRUE(contains(dump, "200 Harbor Way")) << dump;  // the contractor's own address stays
  EXPECT_EQ(CLIP(JCH.JobID.view()), "102400");
  EXPECT_EQ(ARC.CustomerID, 240u);
  // Export is answered here to reach this message, which must be the last one shown.
  EXPECT_EQ(messageTexts().back(), "A blank draw form has no spreadsheet version.");
}

TEST_F(PrintAIADrawTest, WorkbookHoldsTheCoverAndTheContinuationRows) {
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  prepare();
  print("PrintAIADraw", PreviewAnswer::Export);
  const std::filesystem::path file = root / "current" / "Job 102400 Draw 4.xlsx";
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_FALSE(shown.ofKind("open").empty()) << ::testing::PrintToString(messageTexts());
  const nlohmann::json book = readWorkbook(file);
  ASSERT_EQ(book.size(), 2u);
  const nlohmann::json& cover = book[0];
  // 72,500 is the work and stored material to date, change orders included; 10 is the retainage
  // percentage behind 6,600 on 66,000.
  const std::pair<const char*, double> coverFigures[] = {
      {"H16", 125000}, {"H19", 72500}, {"C21", 10},    {"G21", 6600},   {"G22", 650},
      {"H25", 42300},  {"H26", 22950}, {"H27", 69750}, {"E30", 2000},   {"E31", 8000}};
  for (const auto& [at, value] : coverFigures) EXPECT_EQ(cover.value(at, 0.0), value) << at;
  EXPECT_EQ(cover["O1"], "Page 1 of 2");
  const nlohmann::json& sheet = book[1];
  // Percentages are rounded to whole ones and kept as text: 28,000 of 60,000 is 46.7, shown as
  // 47%, and 72,500 of 135,000 is 53.7, shown as 54%.
  const std::pair<const char*, const char*> texts[] = {
      {"A11", "01"}, {"I11", "    90%"}, {"I12", "    47%"}, {"B14", "Allowances as agreed on site."},
      {"B15", "    Contract Total"}, {"B19", "    Change Orders Total"}, {"B36", "Grand Total"},
      {"I36", "    54%"}, {"K1", "Page 2 of 2"}};
  for (const auto& [at, value] : texts) EXPECT_EQ(sheet.value(at, std::string()), value) << at;
  EXPECT_EQ(sheet.value("C36", 0.0), 135000);
  // CO-02 is billed in full, 2,000 of 2,000, and the reader leaves out cells without a value, so a
  // written 0 would be found here.
  EXPECT_FALSE(sheet.contains("J17")) << "a zero balance (CO-02) leaves its cell alone";
  EXPECT_FALSE(sheet.contains("L11")) << "no extra columns";
}

TEST_F(PrintAIADrawTest, RowsPastSixSheetsGoOnOverFurtherSheets) {
  // A reference to the thread's own printout, so the rows put into it below are the ones printed.
  DrawPrintout& d = prepare();
  DrawPhaseRow line = d.PHQ.front();
  std::vector<DrawPhaseRow> rows;
  for (USHORT i = 1; i <= 160; ++i) {
    line.SORTID = i;
    line.PHASENUMBER = "L" + std::to_string(i);
    rows.push_back(line);
  }
  // A sheet takes 25 rows, 11 to 35, so 160 rows need seven: the sixth ends with L150 in row 35,
  // and the seventh runs from L151 in row 11 to L160 in row 20. The grand total keeps row 36 even
  // on a sheet that is partly filled.
  d.PHQ = rows;
  print("PrintAIADraw");
  const nlohmann::json book = readWorkbook(root / "current" / "Job 102400 Draw 4.xlsx");
  ASSERT_EQ(book.size(), 8u);  // the cover and seven continuation sheets
  EXPECT_EQ(book[6].value("A35", std::string()), "L150");
  EXPECT_EQ(book[7].value("A11", std::string()), "L151");
  EXPECT_EQ(book[7].value("A20", std::string()), "L160");
  EXPECT_EQ(book[7].value("B36", std::string()), "Grand Total");
  EXPECT_EQ(book[0].value("O1", std::string()), "Page 1 of 8");
}

}  // namespace
}  // namespace kv::testing
