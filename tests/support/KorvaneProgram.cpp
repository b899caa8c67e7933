/*
 * Runs a program as a child process in a test's folder and hands back its exit status with what it
 * wrote to standard output and error. The public run functions differ only in which program they
 * name; the shared runner forks, redirects both streams to files in the folder, waits, then reads
 * the files back. A dump's text from such a run can then be split into rows keyed by the heading's
 * field names.
 */
#include "tests/support/KorvaneProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TestEnvironment.h"

namespace kv::testsupport {

namespace {

// Empty cells are kept, also at the end, so that a cell's position matches its heading: "a\t\tb\t"
// gives "a", "", "b", "".
std::vector<std::string> tabSeparated(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

// `folder` should be an absolute path: the child uses paths built from it after changing into it.
// Each run truncates out.txt and err.txt, so runs sharing a folder must not overlap.
ProgramRun runProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                      const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
  std::filesystem::path out = folder / "out.txt";
  std::filesystem::path err = folder / "err.txt";
  pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("KORVANE_SETTINGS", (folder / "settings").c_str(), 1);
    ::setenv("KORVANE_DOCUMENT_OPENER", "record", 1);
    // Set last, so a caller's value replaces either of the two above.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(o, 1);
    ::dup2(e, 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
}

}  // namespace

ProgramRun RunKorvane(const std::filesystem::path& folder, const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
  return runProgram(korvaneProgram(), folder, args, environment);
}

ProgramRun RunKorvaneDriver(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  return runProgram(sourceDir() / "korvane", folder, args, {});
}

ProgramRun RunSourceTreeProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                                const std::vector<std::string>& args,
                                const std::vector<std::pair<std::string, std::string>>& environment) {
  return runProgram(sourceDir() / program, folder, args, environment);
}

std::vector<DumpRow> ParseDump(const std::string& text) {
  std::vector<DumpRow> rows;
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> heading;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells = tabSeparated(line);
    if (heading.empty()) {
      heading = cells;
      continue;
    }
    DumpRow row;
    // A short line leaves its last fields out of the row; cells beyond the heading are dropped.
    for (std::size_t i = 0; i < heading.size() && i < cells.size(); ++i) row[heading[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// A file that can't be opened reads as "".
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kv::testsupport
