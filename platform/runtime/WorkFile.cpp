/*
 * Reads and writes go through pread and pwrite on the descriptor of a tmpfile stream, so each call
 * names its own byte place and moves no shared file position. The first failure in either
 * direction sets that direction's flag, and later calls that way return false at once without
 * telling again.
 */
#include "platform/runtime/WorkFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace WorkFileInternal {

constexpr const char* Caption = "Work File";

std::string systemError() { return std::strerror(errno); }

}  // namespace WorkFileInternal

WorkFile::WorkFile(std::string holds) : holds_(std::move(holds)) {
  file_ = std::tmpfile();
  if (!file_) tell("made", WorkFileInternal::systemError());
}

// Closing a tmpfile stream also deletes the file.
WorkFile::~WorkFile() {
  if (file_) std::fclose(file_);
}

void WorkFile::tell(const char* what, const std::string& why) {
  TellWriteFailure("The work file of " + holds_ + " could not be " + what + ": " + why, WorkFileInternal::Caption);
}

bool WorkFile::write(std::uint64_t at, const void* bytes, std::size_t size) {
  if (!writable()) return false;
  const char* from = static_cast<const char*>(bytes);
  int fd = fileno(file_);
  // pwrite may take only a part: of 8192 bytes for place 100, a first 4096 leave 4096 to go to
  // place 4196.
  for (std::size_t done = 0; done < size;) {
    ssize_t wrote = ::pwrite(fd, from + done, size - done, static_cast<off_t>(at + done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      writeFailed_ = true;
      tell("written", wrote < 0 ? WorkFileInternal::systemError() : std::string("the disk took nothing"));
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool WorkFile::read(std::uint64_t at, void* bytes, std::size_t size) {
  if (!readable()) return false;
  char* to = static_cast<char*>(bytes);
  int fd = fileno(file_);
  for (std::size_t done = 0; done < size;) {
    ssize_t got = ::pread(fd, to + done, size - done, static_cast<off_t>(at + done));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the end of the file and sets no errno, so it gets its own words.
    if (got <= 0) {
      readFailed_ = true;
      tell("read", got < 0 ? WorkFileInternal::systemError() : std::string("the file ends early"));
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace kv
