#include "reports/statements/StatementRun.h"

#include <string>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

BYTE StatementEmailRun = 0;
LONG StatementPrintDate = 0;
STRING<70> StatementEmailSubject;
STRING<200> StatementEmailBody;
STRING<1> StatementProcess;
STRING<50> StatementEmailAddress;
STRING<50> StatementEmailName;
STRING<50> StatementCompanyName;
std::array<STRING<50>, 4> StatementCompanyLines;
BYTE StatementPastDueStamp = 0;
USHORT StatementPastDueDays = 0;

bool RunStatements() {
  StatementFormat format(ARL);
  StatementEmailRun = format.SendViaEmail();
  REPORTFILTER = std::to_string(format.Id());
  DECIMALVARIABLE = Decimal(0);
  return CallProcedure("PRINTARSTATEMENTSERVER");
}

}  // namespace kv
