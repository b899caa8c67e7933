// Where a workbook made for the user to open goes: the folder of the files
// the system writes unasked (platform/runtime/UserFolders.h), under a name
// that does not take the place of one still open elsewhere;
// and the steps a procedure that writes one takes around its sheets.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/File.h"
#include "platform/kits/Workbook.h"

namespace kv {

// The remembered current folder (GLO:TEMPPATH), else "Korvane" in the
// user's documents folder.
std::filesystem::path WorkbookFolder();

// The first of name.xlsx, name(1).xlsx ... name(20).xlsx in `folder` that
// is not there or can be deleted; name(20).xlsx when none can. A workbook
// another program holds open cannot be deleted and is left as it is.
std::filesystem::path FreeWorkbookName(const std::filesystem::path& folder, const std::string& name);

// Opens each of `files` that is not open yet and adds it to `opened`; false,
// the user told under `caption`, when one cannot be opened.
bool OpenWorkbookSources(std::span<File* const> files, std::vector<File*>& opened, std::string_view caption);

// Closes the files OpenWorkbookSources opened.
void CloseWorkbookSources(std::vector<File*>& opened);

// Saves `book` under the first free name of `name` in the workbook folder
// and returns where; nothing, the user told under `caption`, when it cannot
// be written.
std::optional<std::filesystem::path> SaveWorkbookToOpen(const Workbook& book, const std::string& name,
                                                        std::string_view caption);

}  // namespace kv
