// The pick list of standard texts on the demo company's texts, and the
// invoice form's memo button that reaches it.
#include <gtest/gtest.h>

#include <string>

#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

using StandardTexts = MiscWindowsTest;

struct TextCase {
  const char* name;
  int request;
  const char* script;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class StandardTextAnswers : public StandardTexts, public ::testing::WithParamInterface<TextCase> {};

// A chosen text goes back in the notes buffer's text; Close leaves the
// buffer's note (here the demo's first customer note) as it was.
TEST_P(StandardTextAnswers, AnswerAsTheCallersExpect) {
  Run r = run("BROWSETEXT", GetParam().request, GetParam().script);
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardTextAnswers,
    ::testing::Values(TextCase{"TextChosen", 4, R"(global REPORTFILTER "ARInv"
window "Select a Standard Text"
expect rows ?BROWSE:1 4
expect row ?BROWSE:1 1 "Delivery	Delivered to the job site"
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value NOTE:NOTE "Payment is due within 30 days of the invoice date."
expect value STX:TEXTID "Net 30"
)"},
                      TextCase{"ClosedLeavesTheNote", 4, R"(fetch NOTES KEYRECORDID "1"
select ?BROWSE:1 3
press ?CLOSE
expect closed 2
expect value NOTE:NOTE "Credit limit raised to 50,000 after review of the last two years' payments."
)"},
                      TextCase{"BrowsedOnly", 0, R"(fetch NOTES KEYRECORDID "1"
expect hidden ?SELECT:2
press ?CLOSE
expect closed 1
expect value NOTE:NOTE "Credit limit raised to 50,000 after review of the last two years' payments."
)"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The trade invoice's memo takes the chosen text.
TEST_F(StandardTexts, TheInvoiceMemoButtonTakesTheChosenText) {
  Run r = run("UpdateARInv", 2, R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 6
press ?LOOKUPTEXT
window "Select a Standard Text"
select ?BROWSE:1 4
press ?SELECT:2
expect field ?ARIB:MEMO "All work is warranted against defects in workmanship for one year from completion."
press ?LOOKUPTEXT
press ?CLOSE
expect field ?ARIB:MEMO "All work is warranted against defects in workmanship for one year from completion."
press ?OK
expect closed 1
expect value ARIB:MEMO "All work is warranted against defects in workmanship for one year from completion."
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv::testing
