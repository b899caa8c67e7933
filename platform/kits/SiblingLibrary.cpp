/*
 * Keeps the start and shutdown state of the sibling libraries and a common log of the calls made
 * to them. INIT and KILL change a library's state under its own mutex, then add an entry to the
 * log, which has a mutex of its own.
 */
#include "platform/kits/SiblingLibrary.h"

namespace kv {

void SiblingCallLog::record(SiblingCall call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<SiblingCall> SiblingCallLog::calls() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the caller can walk it while other threads go on
  // recording.
  return calls_;
}

void SiblingCallLog::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void SiblingLibrary::INIT(ERRORCLASS* errors, INICLASS* settings) {
  bool acted = false;
  {
    std::lock_guard lock(mutex_);
    if (!initDone_) {
      initDone_ = true;
      acted = true;
      errors_ = errors;
      settings_ = settings;
    }
  }
  // Logged after the library's lock is released, so the two mutexes are never held together. A
  // repeated call logs the managers it was given, although the library keeps the first ones.
  log_->record({name_, SiblingCall::Entry::Init, acted, errors, settings});
}

void SiblingLibrary::KILL() {
  bool acted = false;
  {
    std::lock_guard lock(mutex_);
    if (!killDone_) {
      killDone_ = true;
      acted = true;
      errors_ = nullptr;
      settings_ = nullptr;
    }
  }
  log_->record({name_, SiblingCall::Entry::Kill, acted, nullptr, nullptr});
}

bool SiblingLibrary::initialised() const {
  std::lock_guard lock(mutex_);
  return initDone_;
}

bool SiblingLibrary::killed() const {
  std::lock_guard lock(mutex_);
  return killDone_;
}

ERRORCLASS* SiblingLibrary::errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

INICLASS* SiblingLibrary::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

SiblingCallLog& SiblingCalls() {
  static SiblingCallLog log;
  return log;
}

// Each sibling is made on first use, so that none depends on the order in
// which the program's static objects are built.
#define KV_SIBLING(NAME)                               \
  SiblingLibrary& NAME() {                             \
    static SiblingLibrary library{#NAME, SiblingCalls()}; \
    return library;                                    \
  }

// The macro's #NAME makes the function's name the library's name in the log.
KV_SIBLING(ZUNDATA)
KV_SIBLING(ZUNMISC)
KV_SIBLING(ZUNM2)
KV_SIBLING(ZUNAP)
KV_SIBLING(ZUNGL)
KV_SIBLING(ZUNIN)
KV_SIBLING(ZUNJC)
KV_SIBLING(ZUNEQ)
KV_SIBLING(ZUNPR)

#undef KV_SIBLING

}  // namespace kv
