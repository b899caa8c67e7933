// A portrait report turned to landscape for a format that asks for it: the
// page area trades 2.5 inches of height for 2.5 of width, the page footer
// moves up by as much, and every control spreads out by 1.3 across the
// page, so that the columns use the wider paper.
#pragma once

namespace kv {

class Report;

void TurnToLandscape(Report& report);

}  // namespace kv
