#include "frame/MakeTempPageFileName.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

std::string pageFileFolder() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = TRIM(folder && *folder ? folder : "/tmp");
  if (path.back() != '/') path += '/';
  return path;
}

// Characters 5 to 8 of the time of day written as 8 digits, then the page.
std::string baseName(int page) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "%08ld", static_cast<long>(CLOCK()));
  char name[32];
  std::snprintf(name, sizeof name, "%.4s%04d", clock + 4, page);
  return name;
}

}  // namespace

std::string MakeTempPageFileName(int page) {
  std::string stem = pageFileFolder() + baseName(page);
  for (int attempt = 1;; ++attempt) {
    std::string name = stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".wmf";
    // Made only when no file of that name exists, so that no other report's
    // page is ever overwritten.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) throw std::runtime_error("cannot make a page file in " + pageFileFolder());
  }
}

}  // namespace kv
