/*
 * Holds a list of faults waiting to strike and at most one watch of write points. The FailNext
 * family appends to the list through add; TakeFault removes the first match and sets the error
 * state from it. The list and the watch each have their own mutex and atomic flag, so with nothing
 * set a call costs one relaxed load.
 */
#include "platform/data/FaultInjection.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"

namespace kv {

namespace {

struct Fault {
  const File* file;  // nullptr: any file (commits)
  FileOperation operation;
  int code;
  std::string driverCode;
  std::string driverMessage;
  bool inTransaction;  // only an operation inside a transaction takes it
  int passOver = 0;    // matching operations that hold before this one fails
};

std::mutex faultMutex;
std::vector<Fault> faults;
// Lets every file operation skip the lock while no fault is set.
std::atomic<bool> anyFault{false};

void add(Fault fault) {
  std::lock_guard lock(faultMutex);
  faults.push_back(std::move(fault));
  anyFault = true;
}

// The watch of write points; the flag lets every write skip the lock while
// none is set.
std::mutex watchMutex;
void (*writePointWatch)(const WritePoint&, void*) = nullptr;
void* writePointContext = nullptr;
std::atomic<bool> anyWatch{false};

// The callback runs with watchMutex held, so threads reach it one at a time, and once
// StopWatchingWritePoints returns the old context is no longer used. For the same reason the
// callback must not change the watch or pass a write point itself. The pointer is tested again
// because the watch may have ended after the flag was read.
void tellWatch(const WritePoint& point) {
  std::lock_guard lock(watchMutex);
  if (writePointWatch) writePointWatch(point, writePointContext);
}

}  // namespace

void WatchWritePoints(void (*watch)(const WritePoint& point, void* context), void* context) {
  std::lock_guard lock(watchMutex);
  writePointWatch = watch;
  writePointContext = context;
  anyWatch = watch != nullptr;
}

void StopWatchingWritePoints() { WatchWritePoints(nullptr, nullptr); }

void NoteWritePoint(FileOperation operation, const File* file) {
  if (!anyWatch.load(std::memory_order_relaxed)) return;
  tellWatch({operation, file ? std::string(file->name()) : std::string()});
}

void NoteCommitPoint(const std::string& files) {
  if (!anyWatch.load(std::memory_order_relaxed)) return;
  tellWatch({FileOperation::Commit, files});
}

void FailNext(const File& file, FileOperation operation, int code, const std::string& driverCode,
              const std::string& driverMessage) {
  add({&file, operation, code, driverCode, driverMessage, false});
}

void FailNextInTransaction(const File& file, FileOperation operation, int code, const std::string& driverCode,
                           const std::string& driverMessage) {
  add({&file, operation, code, driverCode, driverMessage, true});
}

void FailNthInTransaction(int n, FileOperation operation, int code, const std::string& driverCode,
                          const std::string& driverMessage) {
  // With n = 3, passOver is 2: two matching operations hold and the third fails.
  add({nullptr, operation, code, driverCode, driverMessage, true, n - 1});
}

void FailNextCommit(int code) { add({nullptr, FileOperation::Commit, code, {}, {}, false}); }

void ClearFaults() {
  std::lock_guard lock(faultMutex);
  faults.clear();
  anyFault = false;
}

bool TakeFault(const File* file, FileOperation operation) {
  if (!anyFault.load(std::memory_order_relaxed)) return false;
  Fault fault;
  const bool inTransaction = InTransaction();
  {
    std::lock_guard lock(faultMutex);
    auto it = std::find_if(faults.begin(), faults.end(), [&](const Fault& f) {
      return f.operation == operation && (f.file == file || f.file == nullptr) && (inTransaction || !f.inTransaction);
    });
    if (it == faults.end()) return false;
    // A fault still counting answers for this operation: it counts down, the operation holds, and
    // later faults in the list are not looked at.
    if (it->passOver > 0) {
      --it->passOver;
      return false;
    }
    // Moved out before the erase, so the error state can be set after the lock is released.
    fault = std::move(*it);
    faults.erase(it);
    anyFault = !faults.empty();
  }
  if (fault.code == ErrorCode::DriverError) {
    SetDriverError(fault.driverCode.empty() ? "0" : fault.driverCode,
                   fault.driverMessage.empty() ? "injected driver fault" : fault.driverMessage, file);
  } else {
    SetError(fault.code, file);
  }
  return true;
}

}  // namespace kv
