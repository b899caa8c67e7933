// Which report a sales and use tax format runs, for its list and its form.
#pragma once

#include <string_view>

namespace kv {

// "PrintARTax" for the types "I", "S" and "R"; "PrintSalesAndUseTax" for
// any other, a blank one included.
std::string_view TaxReportProcedure(std::string_view reportType);

// Runs the report of the format in the ARLIMITS buffer; true when it ran.
bool RunTaxReport();

}  // namespace kv
