/*
 * Turns a format's report type into the name of the procedure that prints it, and calls that
 * procedure for the buffered format.
 */
#include "reports/tax/TaxReportRun.h"

#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string_view TaxReportProcedure(std::string_view reportType) {
  std::string type = TRIM(reportType);
  if (type == "I" || type == "S" || type == "R") return "PrintARTax";
  return "PrintSalesAndUseTax";
}

bool RunTaxReport() { return CallProcedure(TaxReportProcedure(ARL.REPORTTYPE.view())); }

}  // namespace kv
