// The folders of the user's own files on this machine: where the files a
// clerk keeps go when nobody chose a place, so that they can be found again
// (never the temporary folder, which the system empties).
//
// - DocumentsFolder(): the desktop's documents folder, as the desktop names
//   it (XDG_DOCUMENTS_DIR in user-dirs.dirs of the user's settings folder,
//   ~/.config, else the environment variable of that name), else
//   ~/Documents;
// - OwnFilesFolder(): "Korvane" in it, the folder of the files the system
//   writes unasked: PDF files when no PDF folder is set, the messages of the
//   mail outbox, the spreadsheets it opens.
#pragma once

#include <filesystem>

namespace kv {

// The user's home folder: $HOME, else the account's, else the root.
std::filesystem::path HomeFolder();
std::filesystem::path DocumentsFolder();
std::filesystem::path OwnFilesFolder();

// The folder, made with its parents when it is not there; false when it
// cannot be made.
bool MakeFolder(const std::filesystem::path& folder);

}  // namespace kv
