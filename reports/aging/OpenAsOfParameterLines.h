// The open-as-of report's parameters block: the format's selection restated
// in the lines and texts of the aging report's block, under the open-as-of
// menu's name, with the receipt exclusions before the invoice ones. It has
// no line for what the open-as-of report does not select by: the state,
// voided transactions, the project manager, the manager restriction,
// retention payment invoices, miscellaneous receipts, an overdue range, the
// customer type, invoice numbers and the sales representative.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "reports/aging/AgingParameterLines.h"

namespace kv {

std::vector<std::string> OpenAsOfParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                                const ParameterSources& sources);

}  // namespace kv
