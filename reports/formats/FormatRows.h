// What the format lists and forms do to whole formats beyond the form's own
// save: the list rows that hang on a format (LIMLIST), copying a format with
// its rows, and the users' favourites (MEMLIMIT). The files are open.
#pragma once

#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// Deletes every LIMLIST row of the format (source "ARLimits"), in one
// transaction, or in the caller's when one is running (the caller then
// rolls back on a failure). False, having told the user which file and
// why, when the rows could not be read or deleted; nothing is deleted then.
bool DeleteFormatRows(ULONG limitId);

// Copies the format in the ARLIMITS buffer: the next free ID, the title
// "Copy of " and the old title cut to 40 characters, the user as owner,
// today as modify date, unlocked, every other field as it is; and each of
// its list rows under the new ID with a row ID of its own. The record and
// its rows are written in one transaction: on any failure nothing is
// written and the user is told. Answers the copy's ID, 0 on failure; the
// buffer then holds the copy (or, on failure, the format as loaded).
ULONG DuplicateFormat();

// Gives the format in the ARLIMITS buffer, stored without an ID, the next
// free ID and writes it back. False, having told the user, when it could
// not.
bool GiveFormatAnId();

enum class FavoriteResult { Added, AlreadyAdded, Failed };

// Adds the format in the ARLIMITS buffer to the user's favourites under the
// report family's name, telling the user what came of it.
FavoriteResult AddFavoriteReport(std::string_view reportName);

}  // namespace kv
