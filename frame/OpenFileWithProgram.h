// OpenFileWithProgram: opens a file in a program the caller names, the way
// OpenDocument (platform/ui/DocumentOpener.h) opens one in the program the
// desktop associates with it, and under the same setting: the program is
// started with the file as its one argument, never through a shell; in a
// recording run nothing starts and the observers are told
// {"kind":"open","file":...,"program":...}.
#pragma once

#include <string>

#include "platform/ui/DocumentOpener.h"

namespace kv {

OpenResult OpenFileWithProgram(const std::string& program, const std::string& file);

}  // namespace kv
