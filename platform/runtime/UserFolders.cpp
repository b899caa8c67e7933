/*
 * Paths are worked out afresh at each call from environment variables, the account entry and the
 * desktop's settings file. OwnFilesFolder builds on DocumentsFolder, which falls back to
 * HomeFolder; the folder named need not exist until MakeFolder is called.
 */
#include "platform/runtime/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace kv {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return "/";
}

namespace {

std::filesystem::path settingsFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return config;
  return HomeFolder() / ".config";
}

// "$HOME/Dokumente" (the line's value, quotes taken off) with $HOME
// replaced; nullopt when it names no absolute folder.
std::optional<std::filesystem::path> userDirValue(std::string value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  // The rest after $HOME starts with a slash, and joining an absolute path would replace the home
  // folder, so relative_path takes the slash off.
  if (value.rfind("$HOME", 0) == 0) return HomeFolder() / std::filesystem::path(value.substr(5)).relative_path();
  if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  return std::nullopt;
}

// XDG_DOCUMENTS_DIR of user-dirs.dirs, which the desktop writes.
std::optional<std::filesystem::path> documentsOfUserDirs() {
  std::ifstream in(settingsFolder() / "user-dirs.dirs");
  std::string line;
  static const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    // The first line with the key decides; if its value is unusable, DocumentsFolder goes on to
    // the environment variable.
    if (line.rfind(key, 0) == 0) return userDirValue(line.substr(key.size()));
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path DocumentsFolder() {
  if (std::optional<std::filesystem::path> named = documentsOfUserDirs()) return *named;
  if (const char* named = std::getenv("XDG_DOCUMENTS_DIR"); named && *named == '/') return named;
  return HomeFolder() / "Documents";
}

std::filesystem::path OwnFilesFolder() { return DocumentsFolder() / "Korvane"; }

bool MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The folder is tested itself because create_directories also returns false when it already
  // exists; a plain file of that name gives false.
  return std::filesystem::is_directory(folder, error);
}

}  // namespace kv
