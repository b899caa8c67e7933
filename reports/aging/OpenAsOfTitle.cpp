#include "reports/aging/OpenAsOfTitle.h"

#include <cstdlib>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/FiscalPeriods.h"

namespace kv {

std::string OpenAsOfViewTitle() {
  RELATE::ARLIMITS.Open();
  RELATE::GLFISCAL.Open();
  CLEAR(ARLIMITS);
  ARL.LimitID = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
  GET(ARLIMITS, ARL.KEYLIMITID);
  ULONG period = ERRORCODE() == 0 ? static_cast<ULONG>(ARL.HISTORICALFP) : 0;
  std::string label = PeriodDescription(period).substr(0, 5);
  RELATE::GLFISCAL.Close();
  RELATE::ARLIMITS.Close();
  return "Receivables Open As Of Fiscal Period " + std::to_string(period) + ", " + label;
}

}  // namespace kv
