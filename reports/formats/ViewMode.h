// AgingHistoryViewMode: whether the aging, history and open-as-of reports
// fill the on-screen view instead of printing. One byte for the whole
// process: the lists and forms set it just before they call a report, and
// the view puts it back to 0 when it opens.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

namespace ViewMode {
inline constexpr BYTE Print = 0;
inline constexpr BYTE History = 1;
inline constexpr BYTE Aging = 2;
inline constexpr BYTE OpenAsOf = 3;
}  // namespace ViewMode

extern BYTE AgingHistoryViewMode;

// After a report was asked for from a list or form: a run meant to go
// straight to the printer lasts one run, so GLO:PRINTPREVIEW is turned back
// on; and when no report ran, the view mode is put back to printing, since
// no view will open to do it.
void AfterReportRequest(bool reportRan);

}  // namespace kv
