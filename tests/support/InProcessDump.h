// What `korvane dump` shows, read inside the test program.
#pragma once

#include <string>
#include <vector>

#include "tests/support/KorvaneProgram.h"

namespace kv::testsupport {

// Runs `korvane dump` with `args` (the label and options, without the word
// "dump") on a thread of its own: the thread opens its own connection and
// record buffers, as the program would, so the test's open files, buffers
// and error state stay as they were, but no program is started, which costs
// a second of a processor each time under the sanitizers. The data folder
// of the session is put back when the dump ends.
ProgramRun DumpInProcess(const std::vector<std::string>& args);

}  // namespace kv::testsupport
