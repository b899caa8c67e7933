/*
 * Reserves temporary file names for reports and notifies the current thread's UI of files written.
 */
#include "platform/reports/ReportFiles.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/ui/UiSession.h"

namespace kv {

std::string TemporaryFileName(std::string_view prefix, std::string_view suffix) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return {};
  std::string pattern = (folder / (std::string(prefix) + "-XXXXXX" + std::string(suffix))).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps fills in the unique part in place, so it needs a writable, terminated copy, and the
  // suffix length to find the X's.
  int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  close(fd);
  return name.data();
}

void TellFileWritten(const std::string& path) { CurrentUi().notify(TraceRecord("file").add("path", path)); }

}  // namespace kv
