#include "platform/runtime/WriteFailures.h"

#include <mutex>

#include "platform/runtime/Message.h"

namespace kv {

namespace {

std::mutex failuresMutex;
std::vector<std::string> failures;
std::function<void(const std::string&)> failureNotice;

}  // namespace

void TellWriteFailure(std::string_view text, std::string_view caption) {
  // The note comes first: a message box that nobody answers ends a scripted
  // run, and the failure must still reach the trace.
  NoteWriteFailure(text);
  MESSAGE(text, caption, Icon::Hand);
}

void NoteWriteFailure(std::string_view text) {
  std::function<void(const std::string&)> notice;
  {
    std::lock_guard lock(failuresMutex);
    failures.emplace_back(text);
    notice = failureNotice;
  }
  if (notice) notice(std::string(text));
}

std::vector<std::string> WriteFailures() {
  std::lock_guard lock(failuresMutex);
  return failures;
}

std::size_t WriteFailureCount() {
  std::lock_guard lock(failuresMutex);
  return failures.size();
}

void SetWriteFailureNotice(std::function<void(const std::string& text)> notice) {
  std::lock_guard lock(failuresMutex);
  failureNotice = std::move(notice);
}

}  // namespace kv
