// The application with quantity columns: its pages as printed, the units of
// a quantity line, and its workbook with the quantity columns, whose grand
// total takes a row step of its own.
#include <gtest/gtest.h>

#include "tests/draws/printing/DrawPrintFixture.h"

namespace kv::testing {
namespace {

class PrintAIADrawQtyTest : public DrawPrintTest {
protected:
  void SetUp() override {
    DrawPrintTest::SetUp();
    // Line 01 by quantity: 400 cubic yards, 300 before and 60 now.
    CLEAR(JCPHASE);
    JCP.RECORDID = 1;
    GET(JCPHASE, JCPHASERecord::KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    JCP.ESTIMATEDQUANTITY = 400;
    JCP.PRIORQUANTITY = 300;
    JCP.CURRENTQUANTITY = 60;
    JCP.UNITNAME = "CY";
    PUT(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    changeJob([](JCHEADERRecord& job) { job.AIAExtraColumns = 2; });
  }

};

TEST_F(PrintAIADrawQtyTest, PagesAsPrinted) {
  prepare();
  expectGoldenDump("PrintAIADrawQty-standard.txt", print("PrintAIADrawQty"));
  EXPECT_EQ(GLOBALRESPONSE, 1);
}

TEST_F(PrintAIADrawQtyTest, WorkbookRowsCarryTheUnits) {
  prepare();
  print("PrintAIADrawQty");
  const nlohmann::json book = readWorkbook(root / "current" / "Job 102400 Draw 4.xlsx");
  ASSERT_EQ(book.size(), 2u);
  const nlohmann::json& sheet = book[1];
  EXPECT_EQ(sheet.value("C11", 0.0), 400);
  EXPECT_EQ(sheet.value("D11", std::string()), "100.00/CY");
  EXPECT_EQ(sheet.value("F11", 0.0), 300);
  EXPECT_EQ(sheet.value("H11", 0.0), 60);
  EXPECT_EQ(sheet.value("K11", 0.0), 360);
  EXPECT_EQ(sheet.value("A14", std::string()), "Allowances as agreed on site.");
  EXPECT_EQ(sheet.value("B36", std::string()), "Grand Total");
  EXPECT_EQ(sheet.value("E36", 0.0), 135000);
  EXPECT_EQ(sheet.value("N1", std::string()), "Page 2 of 2");
  EXPECT_EQ(book[0].value("O1", std::string()), "Page 1 of 2");
}

TEST_F(PrintAIADrawQtyTest, GrandTotalAfterAFullSheetGoesToTheNextSheet) {
  DrawPrintout& d = prepare();
  // 25 rows below the cover: the grand total's own step reaches sheet 3.
  std::vector<DrawPhaseRow> rows;
  DrawPhaseRow line = d.PHQ.front();
  for (USHORT i = 1; i <= 25; ++i) {
    line.SORTID = i;
    line.PHASENUMBER = "L" + std::to_string(i);
    rows.push_back(line);
  }
  d.PHQ = rows;
  print("PrintAIADrawQty");
  const nlohmann::json book = readWorkbook(root / "current" / "Job 102400 Draw 4.xlsx");
  ASSERT_EQ(book.size(), 3u);
  EXPECT_EQ(book[1].value("A35", std::string()), "L25");
  EXPECT_FALSE(book[1].contains("B36"));
  EXPECT_EQ(book[2].value("B36", std::string()), "Grand Total");
  EXPECT_EQ(book[2].value("N1", std::string()), "Page 3 of 3");
}

}  // namespace
}  // namespace kv::testing
