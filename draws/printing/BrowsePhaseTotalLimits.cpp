// BrowsePhaseTotalLimits: "Draw Phase Status Report", the list of the saved
// phase status formats; Print runs the phase status report under the
// highlighted format. A favourite chosen elsewhere shows that format alone.
// A locked format is another user's to delete only while that user exists.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowsePhaseTotalLimitsInternal {

bool runPhaseStatus() { return CallProcedure("PrintPhaseTotals"); }

// The favourite's name is this list's own, so that the favourites menu
// opens this list again rather than the job status formats.
const FormatFamily phaseStatusFamily{
    .procedure = "BrowsePhaseTotalLimits",
    .kind = PhaseStatusKind,
    .form = "UpdatePhaseTotalLimits",
    .favoriteName = "Draw Phase Status Report",
    .helpTopic = "html/AR_Job_Status.htm",
    .runReport = runPhaseStatus,
    .viewMode = 0,
    .beforeOpening = nullptr,
    .lockOutlivesOwner = false,
};

}  // namespace BrowsePhaseTotalLimitsInternal

void BrowsePhaseTotalLimits() {
  using namespace BrowsePhaseTotalLimitsInternal;
  RunFormatList(phaseStatusFamily, "zunar$zunaraia", "BROWSEPHASETOTALLIMITS$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowsePhaseTotalLimits);

}  // namespace kv
