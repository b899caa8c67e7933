/*
 * Chooses a place for a finished workbook, saves it there and tells the user how it went; it also
 * opens and closes the data files given to it. SaveWorkbookToOpen chains the folder, the free name
 * and the save. The opening and closing functions work as a pair through the caller's list of
 * opened files.
 */
#include "platform/kits/WorkbookFile.h"

#include "platform/data/FileStatements.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/UserFolders.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace WorkbookFileInternal {

constexpr int otherNames = 20;

}  // namespace WorkbookFileInternal

std::filesystem::path WorkbookFolder() {
  std::string remembered = CLIP(GLO.TEMPPATH.view());
  if (!remembered.empty()) return MapPath(remembered);
  std::filesystem::path folder = OwnFilesFolder();
  return MakeFolder(folder) ? folder : std::filesystem::path(".");
}

std::filesystem::path FreeWorkbookName(const std::filesystem::path& folder, const std::string& name) {
  using WorkbookFileInternal::otherNames;
  for (int i = 0; i <= otherNames; ++i) {
    std::filesystem::path file = folder / (name + (i == 0 ? "" : "(" + std::to_string(i) + ")") + ".xlsx");
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) return file;
    // An earlier workbook of this name is deleted to free the name. When that fails the next
    // number is tried: with Bill.xlsx held, Bill(1).xlsx.
    if (std::filesystem::remove(file, error) && !error) return file;
  }
  return folder / (name + "(" + std::to_string(otherNames) + ").xlsx");
}

bool OpenWorkbookSources(std::span<File* const> files, std::vector<File*>& opened, std::string_view caption) {
  for (File* file : files) {
    // A file already open stays out of `opened`, so CloseWorkbookSources leaves it open for
    // whoever opened it.
    if (IsOpen(*file)) continue;
    OPEN(*file);
    if (ERRORCODE() != 0) {
      MESSAGE("The file " + std::string(file->name()) + " could not be opened: " + ERROR(), caption,
              Icon::Exclamation);
      // Files opened before the failing one are still open and listed, so the caller must still
      // close them.
      return false;
    }
    opened.push_back(file);
  }
  return true;
}

void CloseWorkbookSources(std::vector<File*>& opened) {
  for (File* file : opened) CLOSE(*file);
  // Emptied so that a second call closes nothing twice.
  opened.clear();
}

std::optional<std::filesystem::path> SaveWorkbookToOpen(const Workbook& book, const std::string& name,
                                                        std::string_view caption) {
  std::filesystem::path file = FreeWorkbookName(WorkbookFolder(), name);
  std::string error;
  if (!book.save(file.string(), error)) {
    TellWriteFailure(error, caption);
    return std::nullopt;
  }
  TellFileWritten(file.string());
  return file;
}

}  // namespace kv
