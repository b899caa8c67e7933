// The sibling libraries that this library initialises and shuts down:
// ZUNDATA, ZUNMISC, ZUNM2, ZUNAP, ZUNGL, ZUNIN, ZUNJC, ZUNEQ and ZUNPR.
//
// Here each is a small object with the two entries the library calls,
// INIT (with the error manager and the settings manager, either may be null)
// and KILL. Each guards itself: only its first INIT and its first KILL act,
// as the libraries of the application do, so that several callers may
// initialise it. Every call, acting or not, is written to a call log, which
// support and the tests read to see who was initialised when, and with what.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace kv {

class ERRORCLASS;
class INICLASS;

// One call of a sibling's INIT or KILL.
struct SiblingCall {
  enum class Entry { Init, Kill };
  std::string library;  // "ZUNMISC"
  Entry entry = Entry::Init;
  bool acted = false;  // false: the library's guard had already seen this entry
  // As INIT received them (null for KILL).
  const ERRORCLASS* errors = nullptr;
  const INICLASS* settings = nullptr;
};

// The calls of the siblings, in the order they came; safe from several threads.
class SiblingCallLog {
public:
  void record(SiblingCall call);
  std::vector<SiblingCall> calls() const;
  void clear();

private:
  mutable std::mutex mutex_;
  std::vector<SiblingCall> calls_;
};

class SiblingLibrary {
public:
  SiblingLibrary(std::string name, SiblingCallLog& log) : name_(std::move(name)), log_(&log) {}
  SiblingLibrary(const SiblingLibrary&) = delete;
  SiblingLibrary& operator=(const SiblingLibrary&) = delete;

  const std::string& name() const { return name_; }

  // The library's INIT: the first call keeps the two managers for the
  // library's own messages and settings; later calls change nothing.
  void INIT(ERRORCLASS* errors, INICLASS* settings);
  // The library's KILL: the first call shuts the library down (it forgets
  // the managers); later calls change nothing. A KILL does not re-arm INIT.
  void KILL();

  bool initialised() const;
  bool killed() const;
  // The managers the library works with: those of its first INIT until its
  // KILL, null otherwise.
  ERRORCLASS* errors() const;
  INICLASS* settings() const;

private:
  std::string name_;
  SiblingCallLog* log_;
  mutable std::mutex mutex_;
  bool initDone_ = false;
  bool killDone_ = false;
  ERRORCLASS* errors_ = nullptr;
  INICLASS* settings_ = nullptr;
};

// The process's sibling libraries and the log of their calls.
SiblingCallLog& SiblingCalls();
SiblingLibrary& ZUNDATA();
SiblingLibrary& ZUNMISC();
SiblingLibrary& ZUNM2();
SiblingLibrary& ZUNAP();
SiblingLibrary& ZUNGL();
SiblingLibrary& ZUNIN();
SiblingLibrary& ZUNJC();
SiblingLibrary& ZUNEQ();
SiblingLibrary& ZUNPR();

}  // namespace kv
