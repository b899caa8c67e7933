/*
 * Holds the view mode and, after a report request, resets it and the preview switch.
 */
#include "reports/formats/ViewMode.h"

#include "platform/runtime/Globals.h"

namespace kv {

BYTE AgingHistoryViewMode = ViewMode::Print;

void AfterReportRequest(bool reportRan) {
  if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
  if (!reportRan) AgingHistoryViewMode = ViewMode::Print;
}

}  // namespace kv
