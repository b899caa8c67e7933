// The data layer's writes, transactions and commits that did not hold.
//
// Each failed ADD, PUT, DELETE, EMPTY, numbering of a new record, LOGOUT and
// COMMIT is kept among the process's write failures (WriteFailures.h) as it
// happens, with the error that stopped it, so that a run of any procedure
// that had one ends in failure and its trace says what failed, whatever the
// procedure does next. The message box is left to the caller, which knows
// what the user was doing: the file manager's standard messages or the
// procedure's own.
//
// A refusal is not a failure: a record that would repeat a unique key, or
// that another station changed or removed meanwhile, leaves the data as it
// was; the user is told and may go on and try again.
#pragma once

#include <string_view>

namespace kv {

// Whether an error code refuses a write rather than failing it.
bool IsWriteRefusal(int code);

// Keeps the current error (FileErrors.h) as a failed write unless it is a
// refusal or there is none. `what` says what could not be done and names
// the file: "A record of ARCust could not be changed".
void NoteFailedWrite(std::string_view what);

}  // namespace kv
