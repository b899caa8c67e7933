/*
 * Makes uniquely named temporary files and tells the user's session how the writing of an output
 * file ended. A path reported as written is checked first, and one that holds no regular file goes
 * to the failure message, which probes the path for a reason.
 */
#include "platform/reportengine/ReportFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/runtime/WriteFailures.h"
#include "platform/ui/UiSession.h"

namespace kv {

std::string TemporaryFileName(std::string_view prefix, std::string_view suffix) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return {};
  std::string pattern = (folder / (std::string(prefix) + "-XXXXXX" + std::string(suffix))).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps replaces the X's in place and creates the file in the same step, so it needs a
  // writable, zero-ended buffer and the length of what follows the X's: 4 for a suffix ".tmp".
  int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  close(fd);
  return name.data();
}

void TellFileWritten(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    TellFileNotWritten("The file", path);
    return;
  }
  CurrentUi().notify(TraceRecord("file").addFileName("path", path));
}

std::string WhyNotWritable(const std::string& path) {
  std::error_code error;
  std::filesystem::path file(path);
  std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  if (!std::filesystem::exists(folder, error)) return "the folder " + folder.string() + " does not exist";
  if (!std::filesystem::is_directory(folder, error)) return folder.string() + " is not a folder";
  if (std::filesystem::is_directory(file, error)) return "it is a folder";
  bool existed = std::filesystem::exists(file, error);
  // Opened without truncating, and a file made only for the test goes again.
  int fd = open(path.c_str(), O_WRONLY | (existed ? 0 : O_CREAT | O_EXCL), 0644);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  // The file was opened with O_EXCL if it was not there before, so what is removed here was made
  // by this test.
  if (!existed) std::filesystem::remove(file, error);
  return "the writer gave up on it";
}

void TellFileNotWritten(std::string_view what, const std::string& path) {
  TellWriteFailure(std::string(what) + " " + path + " could not be written: " + WhyNotWritable(path) + ".",
                   "File Not Written");
}

}  // namespace kv
