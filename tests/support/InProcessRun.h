// A korvane command run inside the test program.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/KorvaneProgram.h"

namespace kv::testsupport {

// Runs `korvane ARGS` (`--today 2026-01-15 run UpdateARInv --data DIR
// --script FILE --trace FILE`) as RunKorvane runs the program in `folder`,
// but in this process: the settings folder `folder`/settings, the clock
// fixed by --today and --now and documents recorded rather than opened for
// the command's length, `environment` set while it runs, and what the
// program would print to its standard output and error kept. Starting the
// program costs about a second of a processor under the sanitizers. A
// procedure runs on a thread of its own, with its own record buffers, as
// `korvane run` runs it. The session's globals (the user signed on, the
// company, the preferences, the data folder) are put back as they were when
// the command ends, so that each command starts as a program would.
ProgramRun KorvaneInProcess(const std::filesystem::path& folder, const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace kv::testsupport
