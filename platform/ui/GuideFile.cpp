#include "platform/ui/GuideFile.h"

#include <cstdlib>

namespace kv {

namespace {

// The guide in the source tree, from the folder of the running program
// upwards: a development build's programs lie in build/<preset>/ below it.
std::filesystem::path guideAboveTheProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  for (std::filesystem::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    std::filesystem::path guide = folder / "docs" / "guide.md";
    if (std::filesystem::is_regular_file(guide, error)) return guide;
    if (folder == folder.root_path()) break;
  }
  return {};
}

}  // namespace

std::filesystem::path GuideFile() {
  if (const char* setting = std::getenv("KORVANE_GUIDE"); setting && *setting) {
    std::error_code error;
    return std::filesystem::is_regular_file(setting, error) ? std::filesystem::path(setting) : std::filesystem::path();
  }
  return guideAboveTheProgram();
}

}  // namespace kv
