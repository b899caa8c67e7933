#include "platform/kits/WorkbookFile.h"

#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace WorkbookFileInternal {

constexpr int otherNames = 20;

}  // namespace WorkbookFileInternal

std::filesystem::path WorkbookFolder() {
  std::string remembered = CLIP(GLO.TEMPPATH.view());
  if (!remembered.empty()) return MapPath(remembered);
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path(".") : folder;
}

std::filesystem::path FreeWorkbookName(const std::filesystem::path& folder, const std::string& name) {
  using WorkbookFileInternal::otherNames;
  for (int i = 0; i <= otherNames; ++i) {
    std::filesystem::path file = folder / (name + (i == 0 ? "" : "(" + std::to_string(i) + ")") + ".xlsx");
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) return file;
    if (std::filesystem::remove(file, error) && !error) return file;
  }
  return folder / (name + "(" + std::to_string(otherNames) + ").xlsx");
}

}  // namespace kv
