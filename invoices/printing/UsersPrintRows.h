// This user's print rows as a whole: a fill replaces them all and the print
// driver clears them all, so that a user's rows are all of one fill or none.
#pragma once

namespace kv {

// Deletes this user's print lines and headers (ARDETPRT, ARINVPRT, both
// open) within the caller's transaction. False, told, when a delete
// failed (a file that cannot be read among the causes); the caller then
// rolls back.
bool DeleteUsersPrintRows();

}  // namespace kv
