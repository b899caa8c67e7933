// Where a save dialog starts, so that a clerk keeps files where they are
// found again: in a folder the suggestion names that the user chose (one
// that exists outside the system's own folders), else in the folder the user
// chose in the last save dialog (kept in the settings folder's zunar.INI,
// section [Files], entry LastFolder), else in the user's documents folder;
// with the suggested file's name alone. The system's own folders are the
// temporary folder, the settings folder and its drives, the current folder
// and the folder of the files written unasked (platform/runtime/UserFolders.h).
// A Windows-style suggestion ("C:\Reports\x.pdf", "...\x.pdf") is mapped as
// every file name is (platform/runtime/PathMap.h) before it is looked at.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

// The path the dialog starts with: a folder and the suggested name in it
// (the folder alone when nothing is suggested).
std::string SaveDialogStart(std::string_view suggested);

// Keeps the folder of the file the user chose in a save dialog.
void RememberChosenFolder(std::string_view chosenFile);

// The folder kept by RememberChosenFolder; empty when none is kept or it is
// no longer there.
std::filesystem::path LastChosenFolder();

}  // namespace kv
