// The history report's parameters block: the format's selection restated
// in the lines and texts of the aging report's block, in the history
// report's own order, with no state or customer-type line, the void limit
// right after the excluded kinds, the dates always as a range, and the
// manager restriction last.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "reports/aging/AgingParameterLines.h"

namespace kv {

std::vector<std::string> HistoryParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                               const ParameterSources& sources);

}  // namespace kv
