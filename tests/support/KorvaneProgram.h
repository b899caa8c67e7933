// Running this build's korvane program from a test, as a user runs it from
// a shell, and reading what `korvane dump` shows.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kv::testsupport {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit
  std::string out;
  std::string err;
};

// Runs korvane with `args` in the folder `folder` (which keeps its standard
// output and error as out.txt and err.txt), with the settings folder
// `folder`/settings and documents recorded rather than opened; `environment`
// sets further variables for the run.
ProgramRun RunKorvane(const std::filesystem::path& folder, const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& environment = {});

// Runs the `korvane` shell script of the source tree, the door a user goes
// through, in `folder` as RunKorvane does. The script runs the program of
// the source tree's development build (build/dev).
ProgramRun RunKorvaneDriver(const std::filesystem::path& folder, const std::vector<std::string>& args);

// Runs a program of the source tree, named by its path below the source
// root (`tools/demo-tour/run.sh`), in `folder` as RunKorvane does.
ProgramRun RunSourceTreeProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                                const std::vector<std::string>& args,
                                const std::vector<std::pair<std::string, std::string>>& environment = {});

// One record of a dump: the field names of its heading line and the values.
using DumpRow = std::map<std::string, std::string>;

// The records of the text `korvane dump` writes: a heading line of field
// names, then a line a record, the values separated by tabs.
std::vector<DumpRow> ParseDump(const std::string& text);

// The whole text of a file; "" when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace kv::testsupport
