// One print at a time per user and company. The print rows of a user are
// deleted before a fill and after a print, so a second print of the same
// user (another window, another session) would delete the rows the first is
// still printing. The guard is a lock on a file of the data folder, so it
// holds across processes and is let go when its process ends however it
// ends.
#pragma once

#include <string>

namespace kv {

class PrintRunGuard {
public:
  // Takes the lock of `user` in the current data folder, or tells the user
  // that a print of theirs is running; held() answers which.
  explicit PrintRunGuard(const std::string& user);
  ~PrintRunGuard();
  PrintRunGuard(const PrintRunGuard&) = delete;
  PrintRunGuard& operator=(const PrintRunGuard&) = delete;

  bool held() const { return descriptor_ >= 0; }

private:
  int descriptor_ = -1;
};

// The message shown when a print of the same user runs already.
std::string PrintRunningText(const std::string& user);

}  // namespace kv
