// The layout selector of the forms library, and the invoice batch form's
// format button that reaches it.
#include <gtest/gtest.h>

#include <string>

#include "invoices/printing/InvoiceLayoutChoice.h"
#include "platform/dictionary/ARBATCH.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

class LayoutSelector : public MiscWindowsTest {
protected:
  void TearDown() override {
    CustomerInvoiceLayout = "";
    MiscWindowsTest::TearDown();
  }
};

struct SelectorCase {
  const char* name;
  const char* script;
};

void PrintTo(const SelectorCase& c, std::ostream* out) { *out << c.name; }

class LayoutSelectorAnswers : public LayoutSelector, public ::testing::WithParamInterface<SelectorCase> {};

// FULLNAME comes in as the kind and the current layout and goes back as
// the chosen layout, or blank when nothing was chosen.
TEST_P(LayoutSelectorAnswers, AnswerInFullName) {
  Run r = run("SELECTCHECKFORMAT", 0, GetParam().script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutSelectorAnswers,
    ::testing::Values(SelectorCase{"TheCurrentLayoutIsHighlighted", R"(global FULLNAME "AR9040"
window "Select a Print Layout"
expect rows ?LAYOUTLIST 9
expect row ?LAYOUTLIST 1 "Default	The company's invoice format"
press ?SELECT
expect closed 1
expect value FULLNAME "9040"
)"},
                      SelectorCase{"AnotherLayoutChosen", R"(global FULLNAME "AR13405"
select ?LAYOUTLIST 8
press ?SELECT
expect closed 1
expect value FULLNAME "Blank Page"
)"},
                      SelectorCase{"CancelLeavesItBlank", R"(global FULLNAME "AR13405"
select ?LAYOUTLIST 2
press ?CANCEL
expect closed 2
expect value FULLNAME ""
)"},
                      SelectorCase{"TheLabelSheetsOfACustomerList", R"(global FULLNAME "CL5160"
expect rows ?LAYOUTLIST 5
expect row ?LAYOUTLIST 1 "5160	Avery 5160 address labels, 30 to a sheet"
select ?LAYOUTLIST 5
press ?SELECT
expect closed 1
expect value FULLNAME "5385"
)"},
                      SelectorCase{"AKindWithoutLayoutsOffersNone", R"(global FULLNAME "XX5160"
expect rows ?LAYOUTLIST 0
press ?SELECT
close
expect closed 2
expect value FULLNAME ""
)"}),
    [](const ::testing::TestParamInfo<SelectorCase>& info) { return std::string(info.param.name); });

// Every invoice format offered is one the print run has a layout for;
// "Custom" comes only where the installation names its customer layout.
TEST_F(LayoutSelector, EveryOfferedInvoiceFormatPrints) {
  CustomerInvoiceLayout = "Quelby";
  const char* offered[] = {"Default", "13006", "13006PF", "13006C",  "13405",
                           "9040",    "9050",  "Blank Page", "Quillet", "Custom"};
  for (int row = 1; row <= 10; ++row) {
    const std::string format = offered[row - 1];
    Run r = run("SELECTCHECKFORMAT", 0,
                "global FULLNAME \"AR\"\nexpect rows ?LAYOUTLIST 10\nselect ?LAYOUTLIST " + std::to_string(row) +
                    "\npress ?SELECT\nexpect closed 1\nexpect value FULLNAME \"" + format + "\"\n");
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
    if (row == 1) continue;  // the company's own format
    EXPECT_FALSE(InvoiceLayoutName(format, true, "Quelby").empty()) << format;
    EXPECT_FALSE(InvoiceLayoutName(format, false, "Quelby").empty()) << format;
  }
}

// The batch form's format button opens the selector on the batch's format
// and keeps what the user chose.
TEST_F(LayoutSelector, TheBatchFormsFormatButtonChoosesTheBatchsFormat) {
  Run r = run("UpdateARBatch", 2, R"S(fetch ARBATCH KEYBATCHID "1"
window "AR Invoice Batch"
press ?SELECTFORMAT
window "Select a Print Layout"
select ?LAYOUTLIST 6
press ?SELECT
expect field ?SELECTFORMAT "Select Invoice Format (9040)"
press ?SELECTFORMAT
press ?SELECT
expect field ?SELECTFORMAT "Select Invoice Format (9040)"
press ?SELECTFORMAT
press ?CANCEL
expect field ?SELECTFORMAT "Select Invoice Format (9040)"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  OPEN(ARBATCH);
  CLEAR(ARBATCH);
  ARB.BatchID = 1;
  GET(ARBATCH, ARB.KEYBATCHID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(CLIP(ARB.InvoiceFormat.view()), "9040");
  CLOSE(ARBATCH);
}

}  // namespace
}  // namespace kv::testing
