/*
 * Appends time-stamped trace lines to a log file and counts the closings of a callback window. One
 * mutex guards the count and the log path and keeps the lines of different threads whole. Callers
 * share one kit, built at its first use.
 */
#include "platform/kits/NetworkKit.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/runtime/PathMap.h"

namespace kv {

namespace {

std::string localTimestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

}  // namespace

void NetworkKit::NetDebugTrace(std::string_view line) {
  // Fetched before the lock is taken, because traceLog() locks the same mutex and a std::mutex
  // locked twice by one thread deadlocks.
  std::filesystem::path log = traceLog();
  std::lock_guard lock(mutex_);
  std::error_code ignored;
  if (log.has_parent_path()) std::filesystem::create_directories(log.parent_path(), ignored);
  std::ofstream out(log, std::ios::app | std::ios::binary);
  out << localTimestamp() << " [" << getpid() << "] " << line << '\n';
}

void NetworkKit::NetCloseCallBackWindow() {
  std::lock_guard lock(mutex_);
  ++closings_;
}

int NetworkKit::callbackWindowClosings() const {
  std::lock_guard lock(mutex_);
  return closings_;
}

std::filesystem::path NetworkKit::traceLog() const {
  {
    std::lock_guard lock(mutex_);
    if (!traceLog_.empty()) return traceLog_;
  }
  // Asked at every line, so that the log follows the settings folder the
  // session has set.
  return MapProfilePath("\\NetTrace.log");
}

NetworkKit& ProcessNetworkKit() {
  static NetworkKit kit;
  return kit;
}

}  // namespace kv
