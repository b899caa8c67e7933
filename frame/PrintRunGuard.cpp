/*
 * Opens a lock file named after the kind of print and the user, and tries to lock it without
 * waiting. The descriptor records the outcome: it stays open while the lock is held and is -1
 * otherwise.
 */
#include "frame/PrintRunGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/data/DataFolder.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string PrintRunningText(const std::string& user, const PrintRunKind& kind) {
  return "User " + user + " is already printing " + kind.documents + " in another window or session.|" +
         "Wait until that print has ended, then print again.";
}

PrintRunGuard::PrintRunGuard(const std::string& user, const PrintRunKind& kind) {
  // Trailing blanks and letter case do not count: "ann " and "ANN" both lock
  // InvoicePrint-ANN.lock.
  std::filesystem::path file =
      std::filesystem::path(DataFolder()) / (std::string(kind.lockName) + "-" + UPPER(CLIP(user)) + ".lock");
  descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor_ < 0) {
    MESSAGE(std::string(std::strerror(errno)) + " opening " + file.string() + "|Nothing was printed.", kind.title,
            Icon::Hand);
    return;
  }
  // Each open is a lock of its own, so a second window of this process is
  // refused as a second process is.
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
  ::close(descriptor_);
  // Makes held() answer false and keeps the destructor from closing a number that may by then
  // belong to another file.
  descriptor_ = -1;
  MESSAGE(PrintRunningText(CLIP(user), kind), kind.title, Icon::Exclamation);
}

PrintRunGuard::~PrintRunGuard() {
  if (descriptor_ < 0) return;
  ::flock(descriptor_, LOCK_UN);
  ::close(descriptor_);
}

}  // namespace kv
