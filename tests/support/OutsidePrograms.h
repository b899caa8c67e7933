// The outside programs the tests check our files with, and the Debian package
// that brings each, so that a machine without one tells what to install
// instead of failing on empty output.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kv::testsupport {

struct OutsideProgram {
  std::string_view program;
  std::string_view package;
};

inline const std::vector<OutsideProgram>& outsidePrograms() {
  static const std::vector<OutsideProgram> programs = {
      {"wmf2svg", "libwmf-bin"}, {"pdftotext", "poppler-utils"}, {"pdfinfo", "poppler-utils"},
      {"pdftoppm", "poppler-utils"}, {"qpdf", "qpdf"}, {"openssl", "openssl"}, {"sqlite3", "sqlite3"},
  };
  return programs;
}

inline bool onPath(std::string_view program) {
  std::string command = "command -v '" + std::string(program) + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// "" when the program a command line starts with is there (or is none of
// ours); else what to install.
inline std::string missingProgramMessage(std::string_view commandLine) {
  std::string_view first = commandLine.substr(0, commandLine.find(' '));
  for (const OutsideProgram& p : outsidePrograms()) {
    if (p.program == first && !onPath(p.program))
      return std::string(p.program) + " is not installed: install the Debian package " + std::string(p.package) +
             " (tools/debian-packages.txt lists what the tests need)";
  }
  return "";
}

}  // namespace kv::testsupport
