// What the proof listing formats of the invoice and the receipt batches
// select alike, and how their listings restate it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// Whether the format's customer range (both ends included) or list takes
// the customer; any other choice takes every customer.
bool ProofCustomerSelected(const ARLIMITSRecord& format, const FormatListRows& lists, ULONG customer);

// The selection restated for the page footer and the export: the menu
// path, the title, the customer and job ranges or lists (a long list line
// cut at a blank and ended with "..."), the reference range, and the
// document type ("T" trade only, "P" billings only); a selection of
// everything adds no line.
std::vector<std::string> ProofSelectionLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                             std::string_view menuPath, std::string_view type);

}  // namespace kv
