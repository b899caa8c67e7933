// The title of the aging view after an open-as-of run: "Receivables Open
// As Of Fiscal Period " with the period number of the format run (its ID
// in REPORTFILTER), ", " and the period's five-character label.
#pragma once

#include <string>

namespace kv {

// Reads ARLIMITS and GLFISCAL, opening and closing them itself.
std::string OpenAsOfViewTitle();

}  // namespace kv
