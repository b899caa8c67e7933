// The sales and use tax formats: a new format's defaults and owner, the
// report each type runs, the tax code range that a typed code fills, and
// the copy of a format with its customer list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FormatsFixture.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/tax/TaxReportRun.h"

namespace kv {
namespace TaxFormatTestInternal {

TEST(TaxReportProcedureTest, TheSummaryStateAndRegisterTypesRunTheTaxReportAndEveryOtherTheCombined) {
  for (const char* type : {"I", "S", "R"}) EXPECT_EQ(TaxReportProcedure(type), "PrintARTax") << type;
  for (const char* type : {"C", "", "X"}) EXPECT_EQ(TaxReportProcedure(type), "PrintSalesAndUseTax") << type;
}

class TaxFormats : public FormatsCompanyTest {
protected:
  ULONG addFormat(const char* title, const char* type) {
    OPEN(ARLIMITS);
    SET(ARL.KEYLIMITID);
    ULONG top = 0;
    for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) top = std::max(top, ARL.LimitID);
    CLEAR(ARLIMITS);
    TaxFormat format(ARL);
    format.Id() = top + 1;
    format.Kind() = TaxReportKind;
    format.Title() = title;
    format.Owner() = "JD";
    format.ReportType() = type;
    ARL.SELECTEDCUSTOMERS = 2;
    ADD(ARLIMITS);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARLIMITS);
    OPEN(LIMLIST);
    SET(LL.KEYRECORDID);
    ULONG row = 0;
    for (NEXT(LIMLIST); ERRORCODE() == 0; NEXT(LIMLIST)) row = std::max(row, LL.RecordID);
    for (ULONG customer : {5u, 6u, 7u}) {
      CLEAR(LIMLIST);
      LL.RecordID = ++row;
      LL.Source = ARLimitsSource;
      LL.LimitID = top + 1;
      LL.ListName = "CustomerID";
      LL.NumericValue = customer;
      ADD(LIMLIST);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(LIMLIST);
    return top + 1;
  }
  void addTaxCode(const char* code) {
    OPEN(ARTCODE);
    CLEAR(ARTCODE);
    ART.TAXCODE = code;
    ADD(ARTCODE);
    CLOSE(ARTCODE);
  }
};

// A new format: the summary type, every kind of invoice, the light green
// bars, portrait; OK makes the user its owner. A typed tax code on file
// fills the empty "To".
TEST_F(TaxFormats, ANewFormatTakesItsDefaultsAndATypedCodeFillsTo) {
  addTaxCode("OH");
  Run r = run("BrowseARTaxLimits", 0, R"S(
window "A/R Tax Report"
expect rows ?BROWSE:1 4
press ?Insert
window "Adding a Tax Report  (New)"
expect value ARL:REPORTTYPE "I"
expect value ARL:ORIENTATION "P"
expect value ARL:TRADEINVOICES "1"
expect value ARL:TMBILLINGS "1"
expect value ARL:PROGRESSBILLINGS "1"
expect value ARL:BarColor "14155735"
type ?ARL:ReportTitle "Quarterly Ohio"
check ?ARL:SELECTEDJOBS
type ?ARL:JobFrom "OH"
expect value ARL:JobTo "OH"
press ?OK
expect rows ?BROWSE:1 5
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ULONG id = formatId(TaxReportKind, "Quarterly Ohio");
  ASSERT_NE(id, 0u);
  std::string saved = dump("ARLIMITS", "ARL:LimitID=" + std::to_string(id));
  EXPECT_NE(saved.find("\tJD\tTax Report\tQuarterly Ohio\t"), std::string::npos) << saved;
}

// Print of a combined format runs the combined report, shown in the
// previewer; the copy of a format keeps its customer rows.
TEST_F(TaxFormats, PrintRunsTheTypesReportAndDuplicateCopiesTheCustomerList) {
  ULONG original = addFormat("Use tax", "C");
  std::string print = "select ?BROWSE:1 5\nexpect row ?BROWSE:1 5 \"Use tax\"\npress ?Print\n";
  Run printed = run("BrowseARTaxLimits", 0,
                    print + "window \"Generating Report\"\npreview close\n");
  EXPECT_EQ(printed.result.status, 0) << printed.result.failure;
  Run r = run("BrowseARTaxLimits", 0, R"S(
select ?BROWSE:1 5
press ?Duplicate
expect rows ?BROWSE:1 6
expect row ?BROWSE:1 1 "Copy of Use tax"
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ULONG copy = formatId(TaxReportKind, "Copy of Use tax");
  ASSERT_NE(copy, 0u);
  EXPECT_EQ(lineCount(dump("LIMLIST", "LL:LimitID=" + std::to_string(copy))), 1 + 3);
  EXPECT_EQ(lineCount(dump("LIMLIST", "LL:LimitID=" + std::to_string(original))), 1 + 3);
}

}  // namespace TaxFormatTestInternal
}  // namespace kv
