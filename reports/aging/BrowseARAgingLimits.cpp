// BrowseARAgingLimits: "AR Aging & History Reports", the list of the saved
// aging and history formats. A format's report type chooses the report:
// "H" the history report, "A" the aging report; View runs either into the
// on-screen view (history mode, or aging mode for an aging format).
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"
#include "reports/formats/ViewMode.h"

namespace kv {

namespace BrowseARAgingLimitsInternal {

bool runAgingOrHistory() {
  std::string type = ARL.REPORTTYPE.str();
  if (type == "H") return CallProcedure("PrintARHistory");
  if (type != "A") return false;
  if (AgingHistoryViewMode == ViewMode::History) AgingHistoryViewMode = ViewMode::Aging;
  return CallProcedure("PrintARAging");
}

const FormatFamily agingFamily{
    .procedure = "BrowseARAgingLimits",
    .kind = AgingHistoryKind,
    .form = "UpdateARAgingLimits",
    .favoriteName = "A/R Aging/History Report",
    .helpTopic = "html/AR_Aging_and_History_Reports.htm",
    .runReport = runAgingOrHistory,
    .viewMode = ViewMode::History,
};

}  // namespace BrowseARAgingLimitsInternal

void BrowseARAgingLimits() {
  using namespace BrowseARAgingLimitsInternal;
  RunFormatList(agingFamily, "zunar$zunarrpt", "P1$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARAgingLimits);

}  // namespace kv
