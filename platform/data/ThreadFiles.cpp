/*
 * Gives each thread its own connections and file states, a state being made at its first use and
 * all of them torn down in order at the end. Writers get the state through a check that leaves the
 * thread's error set when it fails.
 */
#include "platform/data/ThreadFiles.h"

#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileState.h"

namespace kv {

// Claims are let go of through the connections, so they go first.
ThreadFiles::~ThreadFiles() {
  claimsUntilCommit.clear();
  files.clear();
  connections.clear();
}

ThreadFiles& ThreadFiles::current() {
  thread_local ThreadFiles threadFiles;
  return threadFiles;
}

FileState& StateOf(const File& file) {
  auto& files = ThreadFiles::current().files;
  // Ids index the vector directly: a first use of id 5 grows it to six slots, the skipped ones
  // null.
  if (files.size() <= file.id()) files.resize(file.id() + 1);
  std::unique_ptr<FileState>& state = files[file.id()];
  if (!state) state = std::make_unique<FileState>(file);
  return *state;
}

FileState* WritableStateOf(const File& file) {
  FileState& s = StateOf(file);
  ClearError();
  if (!s.open) {
    SetError(ErrorCode::FileNotOpen, &file);
    return nullptr;
  }
  if (s.readOnly) {
    SetError(ErrorCode::AccessDenied, &file);
    return nullptr;
  }
  return &s;
}

}  // namespace kv
