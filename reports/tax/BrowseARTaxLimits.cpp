// BrowseARTaxLimits: "A/R Tax Report", the list of the saved sales and use
// tax formats. Print runs the report the highlighted format's type names:
// the summary with invoice detail, the state listing and the sales register
// through PrintARTax, every other type the combined sales and use tax
// report. A locked format is another user's to delete only while that user
// exists.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"
#include "reports/tax/TaxReportRun.h"

namespace kv {

namespace BrowseARTaxLimitsInternal {

const FormatFamily taxFamily{
    .procedure = "BrowseARTaxLimits",
    .kind = TaxReportKind,
    .form = "UpdateARTaxLimits",
    .favoriteName = "A/R Sales Tax Summary",
    .helpTopic = "html/AR_Sales_Tax_Summary.htm",
    .runReport = RunTaxReport,
    .viewMode = 0,
    .beforeOpening = nullptr,
    .lockOutlivesOwner = false,
};

}  // namespace BrowseARTaxLimitsInternal

void BrowseARTaxLimits() {
  using namespace BrowseARTaxLimitsInternal;
  RunFormatList(taxFamily, "zunar$zunarrpt", "BROWSEARTAXLIMITS$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARTaxLimits);

}  // namespace kv
