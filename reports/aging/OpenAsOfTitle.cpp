/*
 * Builds the view's title from the HISTORICALFP of the format that REPORTFILTER names; the period
 * stays 0, and a title is still returned, when either file does not open or the format is not
 * found.
 */
#include "reports/aging/OpenAsOfTitle.h"

#include <cstdlib>

#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/FiscalPeriods.h"

namespace kv {

std::string OpenAsOfViewTitle() {
  OpenedFor formats(RELATE::ARLIMITS);
  OpenedFor periods(RELATE::GLFISCAL);
  ULONG period = 0;
  if (formats.opened() && periods.opened()) {
    CLEAR(ARLIMITS);
    // Text with no leading number converts to 0, so the read then looks for format 0.
    ARL.LimitID = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
    GET(ARLIMITS, ARL.KEYLIMITID);
    if (ERRORCODE() == 0) period = static_cast<ULONG>(ARL.HISTORICALFP);
  }
  std::string label = PeriodDescription(period).substr(0, 5);
  return "Receivables Open As Of Fiscal Period " + std::to_string(period) + ", " + label;
}

}  // namespace kv
