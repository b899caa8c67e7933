#include "platform/runtime/Processes.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace kv {

std::string ThisHostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

long ThisProcessID() { return static_cast<long>(::getpid()); }

bool ProcessIsGone(long pid) {
  if (pid <= 0) return false;
  // Signal 0 only asks whether the process exists; EPERM means it does.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace kv
