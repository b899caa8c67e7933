#include "platform/ui/NullDriver.h"

#include <stdexcept>

namespace kv {

namespace {
// A window that will not close after this many asks in a row is a fault of
// its procedure; a batch run must not hang on it.
constexpr int maxCloseAttempts = 6;
}  // namespace

UserAction NullDriver::nextAction(const WindowView& window, int timer) {
  if (timer > 0) return {UserAction::Kind::Timer};
  std::lock_guard lock(mutex_);
  std::string identity = window.module + "/" + window.label;
  closeAttempts_ = identity == lastWindow_ ? closeAttempts_ + 1 : 1;
  lastWindow_ = identity;
  if (closeAttempts_ > maxCloseAttempts) {
    throw std::runtime_error("the window " + window.label + " (" + window.title + ") does not close");
  }
  // Half-way, the application closing down is the stronger request.
  if (closeAttempts_ > maxCloseAttempts / 2) return {UserAction::Kind::CloseDown};
  return {UserAction::Kind::Close};
}

int NullDriver::message(const MessageRequest& request) { return DefaultAnswer(request); }

std::string NullDriver::clipboard() {
  std::lock_guard lock(mutex_);
  return clipboard_;
}

void NullDriver::setClipboard(const std::string& text) {
  std::lock_guard lock(mutex_);
  clipboard_ = text;
}

}  // namespace kv
