// The application for payment: its cover and continuation sheets as
// printed, the layouts a job's settings choose, the blank form, the
// scheduled values, the answer it leaves, and its workbook copy.
#include <gtest/gtest.h>

#include "draws/printing/DrawWorkbook.h"
#include "tests/drawprinting/DrawPrintFixture.h"

namespace kv::testing {
namespace {

class PrintAIADrawTest : public DrawPrintTest {};

TEST_F(PrintAIADrawTest, CoverAndContinuationSheetsAsPrinted) {
  prepare();
  expectGoldenDump("PrintAIADraw-standard.txt", print("PrintAIADraw"));
  EXPECT_EQ(GLOBALRESPONSE, 1);
}

}  // namespace
}  // namespace kv::testing
