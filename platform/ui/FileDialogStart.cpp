/*
 * Chooses the path a save dialog opens on. The suggestion is mapped to a local path and split into
 * folder and name; a folder that is missing or the system's own gives way to the remembered one,
 * then to the documents folder. The remembered folder travels through one INI entry, checked both
 * when written and when read, since it may vanish in between.
 */
#include "platform/ui/FileDialogStart.h"

#include <vector>

#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/UserFolders.h"

namespace kv {

namespace {

constexpr std::string_view settingsFile = "\\zunar.INI";
constexpr std::string_view section = "Files";
constexpr std::string_view entry = "LastFolder";

// Compares the text of the paths without touching the disk, so the caller must normalize path
// first. "/a/b/c" in "/a/b" leaves "c" and counts; "/a/x" leaves "../x" and does not; the folder
// itself leaves "." and counts.
bool within(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::filesystem::path relative = path.lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

// A folder the system keeps for itself, where no clerk looks for a file;
// the current folder is the program's, not the user's.
bool systemsOwn(const std::filesystem::path& folder) {
  const PathMap map = PathMap::process();
  const PathRoots& roots = map.roots();
  std::error_code error;
  std::filesystem::path current = roots.current.empty() ? std::filesystem::current_path(error) : roots.current;
  std::filesystem::path normal = folder.lexically_normal();
  for (const std::filesystem::path& own : {roots.temp, roots.settings, roots.drives, OwnFilesFolder()}) {
    if (within(normal, own)) return true;
  }
  // Only the current folder itself is refused here, not the folders below it.
  return normal == current.lexically_normal();
}

bool isFolder(const std::filesystem::path& folder) {
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(folder, error);
}

}  // namespace

std::filesystem::path LastChosenFolder() {
  std::filesystem::path kept(TRIM(GETINI(section, entry, "", settingsFile)));
  return kept.is_absolute() && isFolder(kept) ? kept : std::filesystem::path();
}

void RememberChosenFolder(std::string_view chosenFile) {
  std::filesystem::path folder = std::filesystem::path(std::string(chosenFile)).parent_path();
  if (!folder.is_absolute() || !isFolder(folder)) return;
  PUTINI(section, entry, folder.string(), settingsFile);
}

std::string SaveDialogStart(std::string_view suggested) {
  std::filesystem::path mapped(LocalFileName(suggested));
  std::filesystem::path folder = mapped, name;
  if (!mapped.empty() && !isFolder(mapped)) {
    folder = mapped.parent_path();
    name = mapped.filename();
  }
  if (!isFolder(folder) || systemsOwn(folder)) {
    folder = LastChosenFolder();
    if (folder.empty()) {
      folder = DocumentsFolder();
      MakeFolder(folder);
    }
  }
  return name.empty() ? folder.string() : (folder / name).string();
}

}  // namespace kv
