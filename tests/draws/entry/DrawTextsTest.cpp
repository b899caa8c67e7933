// The texts of a draw: the invoice number by its rule and the address blocks
// of the cover sheet.
#include <gtest/gtest.h>

#include "draws/entry/DrawPrintout.h"
#include "tests/draws/entry/DrawJobFixture.h"

namespace kv::testing {
namespace {

// Checks two pure text rules of a draw over tables of cases: one drives the invoice number through
// the shared job and set-up buffers, the other passes address parts as arguments and compares the
// three lines returned.
struct NumberCase {
  BYTE rule;
  const char* prefix;
  const char* appNo;
  const char* typed;
  const char* expected;
};

// GoogleTest finds this by argument lookup and names a failing case with it; the cast makes the
// rule print as a number, not as a character.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << int(c.rule) << " " << c.prefix << " " << c.appNo; }

class DrawInvoiceNumber : public DrawJobTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(DrawInvoiceNumber, FollowsTheJobsRule) {
  const NumberCase& c = GetParam();
  CLEAR(SYSTEMS);
  // Only rule 2 shows this number in its result.
  SYS.NextInvoiceNo = 1047;
  ADD(SYSTEMS);
  fetchJob();
  // The case overwrites the fetched job in its buffer, so these lines must follow the fetch;
  // nothing is put back on file.
  JCH.AIAINVOICENOTYPE = c.rule;
  JCH.AIAInvoiceNoPrefix = c.prefix;
  JCH.AppNo = c.appNo;
  JCH.AIAInvoiceNo = c.typed;
  ApplyDrawInvoiceNumber();
  EXPECT_EQ(CLIP(JCH.AIAInvoiceNo.view()), c.expected);
}

// Rule 0 joins the prefix and the application number padded to three digits, so "WB" and "4" give
// "WB004", and an empty prefix falls back to "Draw-". Rule 1 keeps the typed number, and rule 2
// takes the company's next number, ignoring the prefix.
INSTANTIATE_TEST_SUITE_P(Rules, DrawInvoiceNumber,
                         ::testing::Values(NumberCase{0, "Draw-", "7", "", "Draw-007"},
                                           NumberCase{0, "", "12", "", "Draw-012"},
                                           NumberCase{0, "WB", "4", "", "WB004"},
                                           NumberCase{1, "Draw-", "4", "OWN-77", "OWN-77"},
                                           NumberCase{2, "Draw-", "4", "", "1047"}));

struct AddressCase {
  const char* address;
  const char* address2;
  const char* city;
  const char* state;
  const char* zip;
  DrawAddressBlock expected;
};

class DrawAddress : public ::testing::TestWithParam<AddressCase> {};

// Filled lines move up and the blanks end last, so without a first address line "Suite 4" becomes
// line one.
TEST_P(DrawAddress, PutsTheFilledLinesFirst) {
  const AddressCase& c = GetParam();
  DrawAddressBlock b = MakeDrawAddressBlock(c.address, c.address2, c.city, c.state, c.zip);
  EXPECT_EQ(b.one, c.expected.one);
  EXPECT_EQ(b.two, c.expected.two);
  EXPECT_EQ(b.three, c.expected.three);
}

// The comma appears only between a city and a state, and two blanks precede the zip. The long
// street is cut to 35 characters, ending in "Par".
INSTANTIATE_TEST_SUITE_P(
    Blocks, DrawAddress,
    ::testing::Values(
        AddressCase{"12 Elm Row", "Suite 4", "Brookfield", "WI", "53005",
                    {"12 Elm Row", "Suite 4", "Brookfield, WI  53005"}},
        AddressCase{"", "Suite 4", "Brookfield", "WI", "53005", {"Suite 4", "Brookfield, WI  53005", ""}},
        AddressCase{"", "", "", "WI", "53005", {"WI  53005", "", ""}},
        AddressCase{"", "", "Brookfield", "", "", {"Brookfield", "", ""}},
        AddressCase{"1234567890 Very Long Industrial Parkway Name", "", "Brookfield", "WI", "",
                    {"1234567890 Very Long Industrial Par", "Brookfield, WI", ""}}));

}  // namespace
}  // namespace kv::testing
