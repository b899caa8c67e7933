// The cash sales history formats on the demo company: a new format lists
// every sale, cash sales included, and is its maker's; a date range's To
// takes its From; Load Defaults keeps the format's ID and title; the
// demo's format of every register sale prints.
#include <gtest/gtest.h>

#include <string>

#include "FormatsFixture.h"
#include "reports/formats/FormatKinds.h"

namespace kv {
namespace CashSalesHistoryFormatTestInternal {

using CashSalesHistoryFormats = FormatsCompanyTest;

TEST_F(CashSalesHistoryFormats, ANewFormatIncludesCashSalesAndIsTheMakers) {
  Run r = run("BrowseCSHistoryLimits", 0, R"S(
window "Cash Sales History Listing"
press ?Insert
window "Adding a Cash Sales History List  (New)"
expect value ARL:REPORT "POS History Listing"
expect value ARL:INCLUDERECONCILEDITEMS "1"
expect value ARL:SELECTEDCUSTOMERS "0"
expect value ARL:SELECTEDDATES "0"
type ?ARL:ReportTitle "Counter week"
press ?ARL:SELECTEDDATES
type ?ARL:DATEFROM "03/09/26"
focus ?ARL:DATETO
expect field ?ARL:DATETO "03/09/26"
press ?OK
expect rows ?BROWSE:1 3
press ?Close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const ARLIMITSRecord added = formatTitled(PosHistoryKind, "Counter week");
  EXPECT_EQ(added.INCLUDERECONCILEDITEMS, 1);
  EXPECT_EQ(added.SELECTEDDATES, 1);
  EXPECT_EQ(added.DATEFROM, added.DATETO);
  EXPECT_EQ(std::string(added.USERID.view()).substr(0, 2), "JD");
}

TEST_F(CashSalesHistoryFormats, LoadDefaultsKeepsTheFormatsIdAndTitle) {
  Run r = run("BrowseCSHistoryLimits", 0, R"S(
press ?Insert
type ?ARL:ReportTitle "Register two"
press ?ARL:SELECTEDFP
type ?ARL:FPFROM "0"
press ?ARL:INCLUDERECONCILEDITEMS
press ?OK
press ?Change
press ?LoadDefaults
expect message "Are you sure you want to replace the displayed|limits with default limits?"
answer 1
expect value ARL:SELECTEDFP "0"
expect value ARL:INCLUDERECONCILEDITEMS "1"
expect field ?ARL:ReportTitle "Register two"
press ?OK
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const ARLIMITSRecord saved = formatTitled(PosHistoryKind, "Register two");
  EXPECT_EQ(saved.INCLUDERECONCILEDITEMS, 1);
  EXPECT_EQ(saved.SELECTEDFP, 0);
}

TEST_F(CashSalesHistoryFormats, TheDemosFormatOfEveryRegisterSalePrints) {
  Run r = run("BrowseCSHistoryLimits", 0, R"S(
expect row ?BROWSE:1 1 "All Register Sales"
select ?BROWSE:1 1
press ?Print
preview close
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_EQ(r.of("preview").size(), 1u);
  EXPECT_NE(r.of("preview").front().find("\"pages\":"), std::string::npos);
  EXPECT_EQ(r.of("preview").front().find("\"pages\":0"), std::string::npos);
}

}  // namespace CashSalesHistoryFormatTestInternal
}  // namespace kv
