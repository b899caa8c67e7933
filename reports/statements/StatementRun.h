// The hand-over from the statement format list and form to the statement
// run driver.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

// Whether the statement run mails the statements: the last Print or Save
// and Print set it from its format. One byte for the whole process.
extern BYTE StatementEmailRun;

// Starts the run on the format in the ARLIMITS buffer for every customer it
// selects: REPORTFILTER the format's ID, DECIMALVARIABLE 0, and the
// format's "Send via Email". True when the run driver ran.
bool RunStatements();

}  // namespace kv
