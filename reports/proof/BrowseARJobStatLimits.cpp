// BrowseARJobStatLimits: "Job Status Report", the list of the saved job
// status formats; Print runs the job status report under the highlighted
// format. A favourite chosen elsewhere shows that format alone. A locked
// format is another user's to delete only while that user exists.
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"

namespace kv {

namespace BrowseARJobStatLimitsInternal {

bool runJobStatus() { return CallProcedure("PrintARJobStatus"); }

const FormatFamily jobStatusFamily{
    .procedure = "BrowseARJobStatLimits",
    .kind = JobStatusKind,
    .form = "UpdateARJobStatLimits",
    .favoriteName = "A/R Job Status Report",
    .helpTopic = "html/AR_Job_Status.htm",
    .runReport = runJobStatus,
    .viewMode = 0,
    .beforeOpening = nullptr,
    .lockOutlivesOwner = false,
};

}  // namespace BrowseARJobStatLimitsInternal

void BrowseARJobStatLimits() {
  using namespace BrowseARJobStatLimitsInternal;
  RunFormatList(jobStatusFamily, "zunar$zunarrpt", "BROWSEARJOBSTATLIMITS$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARJobStatLimits);

}  // namespace kv
