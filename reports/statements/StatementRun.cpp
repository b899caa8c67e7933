#include "reports/statements/StatementRun.h"

#include <string>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

BYTE StatementEmailRun = 0;

bool RunStatements() {
  StatementFormat format(ARL);
  StatementEmailRun = format.SendViaEmail();
  REPORTFILTER = std::to_string(format.Id());
  DECIMALVARIABLE = Decimal(0);
  return CallProcedure("PRINTARSTATEMENTSERVER");
}

}  // namespace kv
