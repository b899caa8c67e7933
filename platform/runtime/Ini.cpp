#include "platform/runtime/Ini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WholeFile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The file as lines without their line ends, plus what it takes to write it
// back byte for byte.
struct IniText {
  std::vector<std::string> lines;
  std::string lineEnd = "\r\n";
  bool endsWithLineEnd = true;
};

IniText readIniText(const fs::path& path) {
  IniText text;
  std::ifstream in(path, std::ios::binary);
  if (!in) return text;
  std::ostringstream content;
  content << in.rdbuf();
  const std::string all = content.str();
  if (all.empty()) return text;
  std::size_t firstEnd = all.find('\n');
  text.lineEnd = (firstEnd != std::string::npos && firstEnd > 0 && all[firstEnd - 1] == '\r') ? "\r\n" : "\n";
  text.endsWithLineEnd = all.back() == '\n';
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.lines.push_back(std::move(line));
    start = end + 1;
  }
  return text;
}

std::string joinIniText(const IniText& text) {
  std::string out;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    out += text.lines[i];
    if (i + 1 < text.lines.size() || text.endsWithLineEnd) out += text.lineEnd;
  }
  return out;
}

std::string_view trimBlanksAndTabs(std::string_view s) {
  std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  return UPPER(trimBlanksAndTabs(a)) == UPPER(trimBlanksAndTabs(b));
}

// "[name]" gives name; a header without its closing bracket names the rest of the line.
std::optional<std::string_view> sectionNameOf(std::string_view line) {
  std::string_view t = trimBlanksAndTabs(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  t.remove_prefix(1);
  return trimBlanksAndTabs(t.substr(0, t.find(']')));
}

struct EntryLine {
  std::string_view name;
  std::string_view value;
};

std::optional<EntryLine> entryOf(std::string_view line) {
  std::string_view t = trimBlanksAndTabs(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  std::size_t equals = t.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return EntryLine{trimBlanksAndTabs(t.substr(0, equals)), trimBlanksAndTabs(t.substr(equals + 1))};
}

std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return std::string(value.substr(1, value.size() - 2));
  return std::string(value);
}

// Lines [header, end) of the first section of that name; end is the next
// section's header or the end of the file.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<SectionSpan> findSection(const std::vector<std::string>& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto found = sectionNameOf(lines[i]);
    if (!found || !sameName(*found, name)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !sectionNameOf(lines[end])) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> findEntry(const std::vector<std::string>& lines, SectionSpan span, std::string_view name) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    auto entry = entryOf(lines[i]);
    if (entry && sameName(entry->name, name)) return i;
  }
  return std::nullopt;
}

// Where a new entry of the section goes: after its last entry, or right
// after its header, so that comments and blank lines that lead into the next
// section stay with it.
std::size_t newEntryLine(const std::vector<std::string>& lines, SectionSpan span) {
  std::size_t at = span.header + 1;
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    if (entryOf(lines[i])) at = i + 1;
  }
  return at;
}

std::string sectionRefusal(std::string_view section) {
  if (trimBlanksAndTabs(section).empty()) return "a section name is needed";
  if (section.find_first_of("]\r\n") != std::string_view::npos) return "the section name may not hold ] or a line break";
  return "";
}

std::string entryRefusal(std::string_view entry) {
  std::string_view t = trimBlanksAndTabs(entry);
  if (t.empty()) return "an entry name is needed";
  if (entry.find_first_of("=\r\n") != std::string_view::npos) return "the entry name may not hold = or a line break";
  if (t.front() == '[' || t.front() == ';') return "the entry name may not begin with [ or ;";
  return "";
}

std::string withoutLineBreaks(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::mutex& mutexForFile(const fs::path& path) {
  static std::mutex registryMutex;
  static std::map<std::string, std::unique_ptr<std::mutex>> mutexes;
  std::error_code ec;
  fs::path key = fs::weakly_canonical(fs::absolute(path, ec), ec);
  std::lock_guard lock(registryMutex);
  auto& slot = mutexes[key.string()];
  if (!slot) slot = std::make_unique<std::mutex>();
  return *slot;
}

// Writers in other processes take turns through an advisory lock on the
// folder: the file itself is replaced on every write, so a lock on it would
// be a lock on a file that is about to disappear. Where the folder cannot be
// locked (some network file systems) the write still goes ahead; replacing
// the file in one step keeps it whole either way.
class FolderLock {
public:
  explicit FolderLock(const fs::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

private:
  int fd_ = -1;
};

std::string errnoText(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes `text` to a new file beside `target` and renames it over `target`.
// The new file takes the old one's permissions; a new file gets the usual
// ones (0666 less the umask). On failure `target` is left untouched.
bool replaceFile(const fs::path& target, const std::string& text, std::string& error) {
  // Renaming over a file needs only the folder's permission; a file that is
  // read-only to this user stays unwritten, as it would on the workstations.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
    error = errnoText("cannot write", target);
    return false;
  }
  fs::path temporary = TemporaryNameBeside(target);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errnoText("cannot create", temporary);
    return false;
  }
  struct stat old {};
  bool ok = writeAll(fd, text);
  if (ok && ::stat(target.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (!ok) error = errnoText("cannot write", temporary);
  ::close(fd);
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errnoText("cannot replace", target);
    ok = false;
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

// A link to the settings file is followed, so that the file it names is
// written and the link stays.
fs::path fileToWrite(const fs::path& path) {
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    fs::path target = fs::canonical(path, ec);
    if (!ec) return target;
  }
  return path;
}

enum class MissingFolder { Make, NothingToDo };

// Reads the file, lets `change` edit its lines and writes it back when the
// change says it changed something. Holds this process's mutex for the file
// and the folder lock throughout. A removal in a folder that does not exist
// has nothing to do and makes no folder.
template <class Change>
bool rewrite(const fs::path& path, MissingFolder missingFolder, std::string& error, Change change) {
  error.clear();
  fs::path target = fileToWrite(path);
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (missingFolder == MissingFolder::NothingToDo) return true;
    fs::create_directories(folder, ec);
    if (ec) {
      error = "cannot make the folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  std::lock_guard lock(mutexForFile(target));
  FolderLock folderLock(folder);
  IniText text = readIniText(target);
  if (!change(text)) return true;
  return replaceFile(folder / target.filename(), joinIniText(text), error);
}

}  // namespace

std::string IniFile::get(std::string_view section, std::string_view entry, std::string_view fallback) const {
  IniText text = readIniText(path_);
  if (auto span = findSection(text.lines, section)) {
    if (auto line = findEntry(text.lines, *span, entry)) return unquoted(entryOf(text.lines[*line])->value);
  }
  return CLIP(fallback);
}

bool IniFile::put(std::string_view section, std::string_view entry, std::string_view value) {
  error_ = sectionRefusal(section);
  if (error_.empty()) error_ = entryRefusal(entry);
  if (!error_.empty()) return false;
  const std::string newValue = withoutLineBreaks(value);
  return rewrite(path_, MissingFolder::Make, error_, [&](IniText& text) {
    auto span = findSection(text.lines, section);
    if (!span) {
      if (!text.lines.empty() && !trimBlanksAndTabs(text.lines.back()).empty()) text.lines.emplace_back();
      text.lines.push_back("[" + std::string(trimBlanksAndTabs(section)) + "]");
      text.lines.push_back(std::string(trimBlanksAndTabs(entry)) + "=" + newValue);
      text.endsWithLineEnd = true;
      return true;
    }
    if (auto line = findEntry(text.lines, *span, entry)) {
      std::string rewritten = std::string(entryOf(text.lines[*line])->name) + "=" + newValue;
      if (rewritten == text.lines[*line]) return false;
      text.lines[*line] = std::move(rewritten);
      return true;
    }
    std::size_t at = newEntryLine(text.lines, *span);
    if (at == text.lines.size()) text.endsWithLineEnd = true;
    text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at),
                      std::string(trimBlanksAndTabs(entry)) + "=" + newValue);
    return true;
  });
}

bool IniFile::remove(std::string_view section, std::string_view entry) {
  return rewrite(path_, MissingFolder::NothingToDo, error_, [&](IniText& text) {
    auto span = findSection(text.lines, section);
    if (!span) return false;
    auto line = findEntry(text.lines, *span, entry);
    if (!line) return false;
    text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
  });
}

bool IniFile::removeSection(std::string_view section) {
  return rewrite(path_, MissingFolder::NothingToDo, error_, [&](IniText& text) {
    auto span = findSection(text.lines, section);
    if (!span) return false;
    text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                     text.lines.begin() + static_cast<std::ptrdiff_t>(span->end));
    return true;
  });
}

std::string GETINI(std::string_view section, std::string_view entry, std::string_view fallback,
                   std::string_view file) {
  return IniFile(MapProfilePath(file)).get(section, entry, fallback);
}

bool PUTINI(std::string_view section, std::string_view entry, std::string_view value, std::string_view file) {
  return IniFile(MapProfilePath(file)).put(section, entry, value);
}

std::string SetUpIniFile() { return SetUpIniFileIn(INIPATH.view()); }

std::string SetUpIniFileIn(std::string_view folder) { return CLIP(folder) + "\\QXSetup.ini"; }

}  // namespace kv
