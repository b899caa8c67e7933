// The hand-over from the statement format list and form to the statement
// run driver.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

// Whether the statement run mails the statements: the last Print or Save
// and Print set it from its format. One byte for the whole process.
extern BYTE StatementEmailRun;

// The statement run's values, one set for the whole process: the date the
// statements bear and age from (0: the date window was cancelled), the
// subject and text of a mailed statement, the process of the last run,
// the recipient of a one-customer statement, and the letterhead of the
// work files' run.
extern LONG StatementPrintDate;
extern STRING<70> StatementEmailSubject;
extern STRING<200> StatementEmailBody;
extern STRING<1> StatementProcess;
extern STRING<50> StatementEmailAddress;
extern STRING<50> StatementEmailName;
extern STRING<50> StatementCompanyName;
extern std::array<STRING<50>, 4> StatementCompanyLines;
// The past-due stamp of the format whose statements were last exported:
// whether it prints and from how many days past due.
extern BYTE StatementPastDueStamp;
extern USHORT StatementPastDueDays;

// The subject of a mailed statement: the company's subject with its first
// "[COMPANY]", in any letter case, replaced by the company name without
// trailing blanks, cut to 70 characters. Further placeholders stay.
std::string StatementSubjectFor(std::string_view subject, std::string_view companyName);

// A form file's path split at its last backslash: the folder up to and
// including it (empty without one) and the name after it, cut to 128 and
// 80 characters.
struct StatementFormLocation {
  std::string folder, file;
};
StatementFormLocation SplitStatementFormPath(std::string_view path);

// Starts the run on the format in the ARLIMITS buffer for every customer it
// selects: REPORTFILTER the format's ID, DECIMALVARIABLE 0, and the
// format's "Send via Email". True when the run driver ran.
bool RunStatements();

}  // namespace kv
