// The library's own routine for opening one data file: recovery of a file
// another process holds, creation of a missing one and the rebuilding of
// damaged keys, with the file-error messages of FileErrorWarning.
#pragma once

#include "platform/data/File.h"
#include "platform/runtime/Types.h"

namespace kv {

// On return the file is open, or the application has ended (HALT). The
// caller may test ERRORCODE() afterwards: 52 means the file was open
// already, so the caller must not close it. `shared` opens it for reading
// and writing by everyone (access mode 66), else with `accessMode`.
void OpenDataFile(File& file, BYTE createWhenMissing, BYTE missingIsError, BYTE accessMode, BYTE shared);

// Creates the missing file and opens it with `accessMode`; true when it is
// open. A failure shows its message and ends the application.
bool CreateAndOpenFile(File& file, int accessMode);

}  // namespace kv
