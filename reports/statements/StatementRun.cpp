/*
 * Keeps one process-wide set of values for the statement run, and starts the run driver on the
 * format in the ARL buffer. The driver is given only its name, so the format ID and the other
 * settings travel in globals that must be set before the call. The two text helpers use none of
 * that state: they work on their arguments alone.
 */
#include "reports/statements/StatementRun.h"

#include <algorithm>
#include <string>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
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

std::string StatementSubjectFor(std::string_view subject, std::string_view companyName) {
  constexpr std::string_view Placeholder = "[COMPANY]";
  constexpr std::size_t Length = 70;
  std::string text(subject.substr(0, std::min(subject.size(), Length)));
  // The position found in the upper-case copy is used on the text as typed: "Statement from
  // [Company]" with "Acme  " becomes "Statement from Acme". The second cut is needed because the
  // name may be longer than the eleven characters it replaces.
  std::size_t at = UPPER(text).find(Placeholder);
  if (at != std::string::npos) text = text.substr(0, at) + CLIP(companyName) + text.substr(at + Placeholder.size());
  return text.substr(0, std::min(text.size(), Length));
}

StatementFormLocation SplitStatementFormPath(std::string_view path) {
  std::string clipped = CLIP(path);
  std::size_t slash = clipped.rfind('\\');
  StatementFormLocation location;
  if (slash != std::string::npos) location.folder = clipped.substr(0, slash + 1);
  location.file = slash == std::string::npos ? clipped : clipped.substr(slash + 1);
  location.folder = location.folder.substr(0, std::min<std::size_t>(location.folder.size(), 128));
  location.file = location.file.substr(0, std::min<std::size_t>(location.file.size(), 80));
  return location;
}

bool RunStatements() {
  StatementFormat format(ARL);
  StatementEmailRun = format.SendViaEmail();
  REPORTFILTER = std::to_string(format.Id());
  DECIMALVARIABLE = Decimal(0);
  return CallProcedure("PRINTARSTATEMENTSERVER");
}

}  // namespace kv
