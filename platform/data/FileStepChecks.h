// What a piece of work that writes several files does when one of its file
// statements fails (ERRORCODE() not 0 after it, or a manager's call that did
// not answer Level::Benign).
//
// A work that stops at its first failure throws FileStepFailed, carrying
// the error and what was being done ("Access Denied (5) Saving ARDetB"):
// the place that began the work rolls it back and tells it. A work that
// goes on to its end keeps a ToldFileSteps instead: each failure is told at
// once (the trace of a run, then a message box) and kept, so that at the
// end its user is offered only to undo it.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct FileStepFailed {
  std::string what;
};

// Throws FileStepFailed when the last file statement failed.
void ThrowOnFileError(std::string_view doing);
// The same when `level` (a manager's answer) is not Level::Benign either.
void ThrowOnFileError(int level, std::string_view doing);

class ToldFileSteps {
public:
  // Tells and keeps the failure of the last file statement, if it failed.
  void check(std::string_view doing);
  bool failed() const { return failed_; }

private:
  bool failed_ = false;
};

}  // namespace kv
