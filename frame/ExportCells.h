// The cells of a report's export lines. A spreadsheet that opens the
// exported text takes a cell beginning with "=", "+", "-" or "@" for a
// formula and runs it: a description or a name the user typed must never
// do that, so a text cell so beginning is written with a leading
// apostrophe, which the spreadsheet shows as text. Numbers and dates the
// report formats itself ("-5.00") are written as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// A text cell as the export writes it: clipped, and with a leading
// apostrophe when it would read as a formula.
std::string ExportTextCell(std::string_view text);

// The cells joined by tabs, each already a text cell (ExportTextCell) or a
// number as the report formats it.
std::string ExportLine(const std::vector<std::string>& cells);

// Adds the line to the export lines (RXQUEUE).
void AddExportLine(const std::vector<std::string>& cells);

}  // namespace kv
