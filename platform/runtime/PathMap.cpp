#include "platform/runtime/PathMap.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/UserFolders.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

fs::path environmentFolder(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
}

fs::path currentFolder() {
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return ec ? fs::path("/") : here;
}

// Absolute and without "." or ".." parts or a trailing slash, so that roots
// compare as text.
fs::path normalRoot(const fs::path& root) {
  if (root.empty()) return root;
  fs::path normal = fs::absolute(root).lexically_normal();
  std::string text = normal.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return fs::path(text);
}

bool sameLettersIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The entry of `folder` whose name is `name` but for letter case; the exact
// spelling first, else the first in byte order.
std::optional<std::string> entryIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return name;
  std::optional<std::string> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (sameLettersIgnoringCase(candidate, name) && (!found || candidate < *found)) found = candidate;
  }
  return found;
}

// `rest` (slashes, no blanks at the end) below `root`: "." parts dropped,
// ".." parts stepping back but never above the root, each part matched
// against the disk without regard to case.
fs::path resolveWithin(const fs::path& root, std::string_view rest) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = std::min(rest.find('/', start), rest.size());
    std::string part(rest.substr(start, end - start));
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  fs::path result = root;
  for (const std::string& part : parts) {
    std::optional<std::string> onDisk = entryIgnoringCase(result, part);
    result /= onDisk ? *onDisk : part;
  }
  return result;
}

bool startsWithFolder(std::string_view text, std::string_view folder) {
  return text.size() >= folder.size() && text.substr(0, folder.size()) == folder &&
         (text.size() == folder.size() || text[folder.size()] == '/');
}

// The longest of `roots` that `text` begins with, as a folder.
std::optional<std::string> longestRootOf(std::string_view text, const std::vector<fs::path>& roots) {
  std::optional<std::string> best;
  for (const fs::path& root : roots) {
    std::string folder = root.string();
    if (folder.size() > 1 && startsWithFolder(text, folder) && (!best || folder.size() > best->size())) best = folder;
  }
  return best;
}

bool isDriveName(std::string_view text) {
  return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

std::mutex processMutex;
std::optional<PathRoots> processRoots;

}  // namespace

PathRoots PathRoots::fromEnvironment() {
  PathRoots roots;
  roots.settings = environmentFolder("KORVANE_SETTINGS");
  if (roots.settings.empty()) roots.settings = HomeFolder() / ".config" / "korvane";
  roots.data = environmentFolder("KORVANE_DATA");
  roots.control = environmentFolder("KORVANE_CONTROL");
  if (roots.control.empty()) roots.control = roots.settings;
  roots.drives = environmentFolder("KORVANE_DRIVES");
  if (roots.drives.empty()) roots.drives = roots.settings / "drives";
  std::error_code ec;
  roots.temp = fs::temp_directory_path(ec);
  return roots;
}

PathMap::PathMap(PathRoots roots) : roots_(std::move(roots)) {
  for (fs::path* root : {&roots_.current, &roots_.data, &roots_.settings, &roots_.control, &roots_.drives, &roots_.temp})
    *root = normalRoot(*root);
}

fs::path PathMap::map(std::string_view windowsName) const { return mapName(windowsName, false); }

fs::path PathMap::mapProfile(std::string_view windowsName) const { return mapName(windowsName, true); }

fs::path PathMap::mapName(std::string_view windowsName, bool profile) const {
  std::string name(clipView(windowsName));
  const bool native = !name.empty() && name.front() == '/';
  std::replace(name.begin(), name.end(), '\\', '/');
  const fs::path current = roots_.current.empty() ? currentFolder() : roots_.current;
  const fs::path data = roots_.data.empty() ? current : roots_.data;

  if (name.rfind("~/", 0) == 0) return fs::path(HomeFolder() / name.substr(2)).lexically_normal();
  if (native) {
    // A native name under a root, as the session's folders build them, stays
    // there, read as a native name (its ".." parts taken first); the longest
    // root wins, so that a root inside another (drives inside settings) keeps
    // its own names. One that begins under a root but steps out of it stays
    // in that root. Any other native name is a place the user or the company
    // chose, and is used as it stands.
    const std::vector<fs::path> roots{current, data, roots_.settings, roots_.control, roots_.drives, roots_.temp};
    const std::string normal = fs::path(name).lexically_normal().string();
    for (const std::string& text : {normal, name}) {
      if (std::optional<std::string> root = longestRootOf(text, roots)) {
        return resolveWithin(fs::path(*root), std::string_view(text).substr(root->size()));
      }
    }
    return fs::path(normal);
  }
  if (!name.empty() && name.front() == '/') return resolveWithin(roots_.settings, name);
  if (isDriveName(name)) {
    std::string drive(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    return resolveWithin(roots_.drives / drive, std::string_view(name).substr(2));
  }
  if (profile && name.find('/') == std::string::npos) return resolveWithin(roots_.settings, name);
  return resolveWithin(current, name);
}

PathMap PathMap::process() {
  std::lock_guard lock(processMutex);
  if (!processRoots) processRoots = PathRoots::fromEnvironment();
  return PathMap(*processRoots);
}

void PathMap::setProcessRoots(PathRoots roots) {
  std::lock_guard lock(processMutex);
  processRoots = std::move(roots);
}

void PathMap::resetProcessRoots() {
  std::lock_guard lock(processMutex);
  processRoots.reset();
}

fs::path MapPath(std::string_view windowsName) { return PathMap::process().map(windowsName); }

fs::path MapProfilePath(std::string_view windowsName) { return PathMap::process().mapProfile(windowsName); }

std::string LocalFileName(std::string_view windowsName) {
  // A blank name stays blank: it names no file, not the current folder.
  if (windowsName.find_first_not_of(' ') == std::string_view::npos) return {};
  return MapPath(windowsName).string();
}

}  // namespace kv
