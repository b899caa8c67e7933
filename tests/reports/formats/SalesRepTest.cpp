// The sales-representative selector: one row per name in any letter case,
// as first written, sorted by the text after the first blank; the caller's
// name is highlighted and Select hands the chosen name back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormatsFixture.h"
#include "reports/aging/SalesRepList.h"

namespace kv {
namespace {

struct SortKeyCase {
  const char* name;
  const char* key;
};

class SalesRepSortKeys : public ::testing::TestWithParam<SortKeyCase> {};

TEST_P(SalesRepSortKeys, TheTextAfterTheFirstBlankInCapitals) {
  EXPECT_EQ(SalesRepSortKey(GetParam().name), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Names, SalesRepSortKeys,
                         ::testing::Values(SortKeyCase{"Mary Ann Jones", "ANN JONES"}, SortKeyCase{"John Smith", "SMITH"},
                                           SortKeyCase{"Smith", "SMITH"},
                                           SortKeyCase{"Al Bartholomew-Fitzgerald III", "BARTHOLOMEW-FITZGERA"}));

TEST(SalesRepRows, OneRowPerNameInAnyCaseAsFirstWrittenSortedByLastName) {
  std::vector<SalesRepRow> rows = SalesRepRows({"JOHN SMITH", "Dana Whitfield", "John Smith", "", "Mary Ann Jones",
                                                "dana whitfield"});
  std::vector<std::string> names;
  for (const SalesRepRow& row : rows) names.push_back(row.Name.str());
  EXPECT_EQ(names, (std::vector<std::string>{"Mary Ann Jones", "JOHN SMITH", "Dana Whitfield"}));
}

using SalesRepSelector = FormatsCompanyTest;

// The demo's invoices name JOHN SMITH and John Smith: one row. The list is
// the process's, so the runs below share it.
TEST_F(SalesRepSelector, SelectHandsBackTheHighlightedNameAndCloseNothing) {
  Run chosen = run("BrowseSalesRepQ", 0, R"S(
global REPORTFILTER "JOHN SMITH"
window "Select a Representative"
expect rows ?LIST 3
expect row ?LIST 1 "Mary Ann Jones"
expect row ?LIST 2 "JOHN SMITH"
expect value REPORTFILTER ""
press ?Select
expect closed 1
expect value REPORTFILTER "JOHN SMITH"
)S");
  EXPECT_EQ(chosen.result.status, 0) << chosen.result.failure;
  Run closed = run("BrowseSalesRepQ", 0, R"S(
global REPORTFILTER "Nobody Of That Name"
press ?Close
expect closed 2
expect value REPORTFILTER ""
)S");
  EXPECT_EQ(closed.result.status, 0) << closed.result.failure;
}

// The aging form takes a chosen name; closing the selector keeps the limit.
TEST_F(SalesRepSelector, TheAgingFormKeepsItsLimitWhenNothingIsChosen) {
  Run r = run("UpdateARAgingLimits", 2, R"S(
fetch ARLIMITS KEYLIMITID "11"
type ?ARL:MemoField "Dana Whitfield"
press ?LookupSalesRep
window "Select a Representative"
press ?Close
expect field ?ARL:MemoField "Dana Whitfield"
press ?LookupSalesRep
select ?LIST 1
press ?Select
expect field ?ARL:MemoField "Mary Ann Jones"
press ?OK
expect closed 1
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(dump("ARLIMITS", "ARL:LimitID=11").find("\tMary Ann Jones\n"), std::string::npos);
}

}  // namespace
}  // namespace kv
