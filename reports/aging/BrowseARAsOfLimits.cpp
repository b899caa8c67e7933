// BrowseARAsOfLimits: "AR Open AS-OF Report", the list of the saved
// open-as-of formats. Print runs the open-as-of report on the highlighted
// format whatever its report type; View runs it into the on-screen view.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"
#include "reports/formats/ViewMode.h"

namespace kv {

namespace BrowseARAsOfLimitsInternal {

bool runOpenAsOf() { return CallProcedure("PrintAROpenAsOf"); }

const FormatFamily asOfFamily{
    .procedure = "BrowseARAsOfLimits",
    .kind = AsOfKind,
    .form = "UpdateARAsOfLimits",
    .favoriteName = "A/R Open AS-OF Report",
    .helpTopic = "html/AR_As_Of_Invoice_Analysis.htm",
    .runReport = runOpenAsOf,
    .viewMode = ViewMode::OpenAsOf,
};

}  // namespace BrowseARAsOfLimitsInternal

void BrowseARAsOfLimits() {
  using namespace BrowseARAsOfLimitsInternal;
  RunFormatList(asOfFamily, "zunar$zunarrpt", "P4$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARAsOfLimits);

}  // namespace kv
