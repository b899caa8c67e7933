// Where a workbook made for the user to open goes: the temporary folder,
// under a name that does not take the place of one still open elsewhere.
#pragma once

#include <filesystem>
#include <string>

namespace kv {

// The remembered temporary folder (GLO:TEMPPATH), else the system's.
std::filesystem::path WorkbookFolder();

// The first of name.xlsx, name(1).xlsx ... name(20).xlsx in `folder` that
// is not there or can be deleted; name(20).xlsx when none can. A workbook
// another program holds open cannot be deleted and is left as it is.
std::filesystem::path FreeWorkbookName(const std::filesystem::path& folder, const std::string& name);

}  // namespace kv
