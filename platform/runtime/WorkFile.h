// An unnamed temporary file that a run keeps its bulk work in (the rows of
// a report of a million lines), read and written at byte places by its
// descriptor. It goes away with the object, or with the process.
//
// Every failure to make, write or read it is told once (TellWriteFailure)
// with what the file held. After a failed write the file takes nothing
// more, and whoever keeps records in it keeps the rest in memory; what it
// took before can still be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kv {

class WorkFile {
public:
  // `holds` names what the file keeps, for the messages ("the aging
  // view's rows"). The file is made at once; a failure is told.
  explicit WorkFile(std::string holds);
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Whether the file still takes writes (false once one failed) and can
  // be read (false once a read failed).
  bool writable() const { return file_ != nullptr && !writeFailed_; }
  bool readable() const { return file_ != nullptr && !readFailed_; }

  // The whole of `bytes` at byte place `at`; false (told) when the file
  // did not take it all.
  bool write(std::uint64_t at, const void* bytes, std::size_t size);
  // `size` bytes from byte place `at`; false (told) when they could not
  // all be read.
  bool read(std::uint64_t at, void* bytes, std::size_t size);

private:
  void tell(const char* what, const std::string& why);

  std::string holds_;
  std::FILE* file_ = nullptr;
  bool writeFailed_ = false, readFailed_ = false;
};

}  // namespace kv
