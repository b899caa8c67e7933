// HandOffToMailProgram: leaves mail to the outside mail program. The
// hand-off file is written, copied to the user's own "EmailClient.txt"
// under the profile folder, and the program the set-up names
// (ConfiguredMailProgram) is started with that copy as its one argument,
// never through a shell and never from the current folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// `file` is the hand-off file (a Windows name, mapped); `caption` titles
// every message. True when the program was asked to start; each failure
// before that has been told.
bool HandOffToMailProgram(const std::vector<std::string>& lines, const std::string& file,
                          std::string_view iniFolder, std::string_view caption);

}  // namespace kv
