// Helpers of the report tests: a scratch folder, layouts read from text, and
// the text items of page files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pages/TextDump.h"
#include "platform/ui/Layout.h"

namespace kv::testing {

class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-reports-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// The text items of page files, every one of them.
inline std::vector<pages::TextItem> textOf(const std::vector<std::string>& files) {
  std::vector<std::filesystem::path> paths(files.begin(), files.end());
  pages::TextDumpResult dump = pages::collectText(paths);
  if (!dump) throw std::runtime_error(dump.error);
  return dump.items;
}

// The items whose text is `text`, leading blanks aside (number pictures
// pad on the left).
inline std::vector<pages::TextItem> itemsNamed(const std::vector<pages::TextItem>& items, const std::string& text) {
  std::vector<pages::TextItem> found;
  for (const pages::TextItem& item : items) {
    std::size_t start = item.text.find_first_not_of(' ');
    if (start != std::string::npos && item.text.substr(start) == text) found.push_back(item);
  }
  return found;
}

inline void removeFiles(const std::vector<std::string>& files) {
  std::error_code ignored;
  for (const std::string& f : files) std::filesystem::remove(f, ignored);
}

}  // namespace kv::testing
