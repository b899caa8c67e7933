/*
 * Reads and writes whole files held as strings. Writing goes to a temporary file first, which
 * takes the final name only after its data has been written, synced and closed; on a failure after
 * its creation the temporary file is removed.
 */
#include "platform/pdf/PdfFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace kv::pdf {

namespace {

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than offered, so the loop goes on from where the last one
    // stopped; one interrupted by a signal is tried again.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Status WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& message) {
  if (path.empty()) {
    message = "no file name";
    return status::WriteFailed;
  }
  // The temporary file lies in the same directory because rename cannot move a file across file
  // systems.
  std::string pattern = path + ".part-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    message = "cannot create " + path + ": " + std::strerror(errno);
    return status::WriteFailed;
  }
  // mkstemp makes the file readable by its owner only; a PDF is an ordinary
  // document, so it gets the permissions any new file of the user gets.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // The close and remove calls below can overwrite errno, so the cause of a failed write or sync
  // is kept for the message.
  int savedErrno = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(name.data(), path.c_str()) == 0) return status::Ok;
  if (ok) savedErrno = errno;
  std::remove(name.data());
  message = "cannot write " + path + ": " + std::strerror(savedErrno);
  return status::WriteFailed;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

}  // namespace kv::pdf
