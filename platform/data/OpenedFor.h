// Data files opened for one piece of work and closed again when it ends.
//
// The one way a procedure or a rule opens files for a while: an OpenedFor
// opens its files in order through their managers and closes what it opened,
// last first, when it goes (or at close()). A manager counts opens, so a
// file that was open before stays open after.
//
// A failed open is told as every file error is: by default through the
// manager's own message (File Access Error ...), which the trace of a run
// records, and a file that cannot be opened at all ends the run with a
// failure status. The files after a failed one are not opened, and
// opened() is false: the work does not go on as if the file were there. A
// check that guards a delete or a write opens its files with
// Failure::Kept instead: nothing is shown, the error is kept in failure()
// for the check to refuse with and its caller to tell.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/data/FileErrors.h"

namespace kv {

class FILEMANAGER;
class RELATIONMANAGER;

class OpenedFor {
public:
  enum class Failure { Told, Kept };

  explicit OpenedFor(FILEMANAGER& file, Failure failure = Failure::Told);
  explicit OpenedFor(std::initializer_list<FILEMANAGER*> files, Failure failure = Failure::Told);
  explicit OpenedFor(const std::vector<FILEMANAGER*>& files, Failure failure = Failure::Told);
  // Through their relation managers, with the related files when a manager
  // was asked for them (SETOPENRELATED); their failures are always told.
  explicit OpenedFor(RELATIONMANAGER& file);
  explicit OpenedFor(std::initializer_list<RELATIONMANAGER*> files);
  explicit OpenedFor(const std::vector<RELATIONMANAGER*>& files);
  ~OpenedFor();
  OpenedFor(const OpenedFor&) = delete;
  OpenedFor& operator=(const OpenedFor&) = delete;

  // Whether every file was opened.
  bool opened() const { return opened_; }
  // The error of the open that failed (Failure::Kept); no error otherwise.
  const ErrorSnapshot& failure() const { return failure_; }
  // Closes what was opened now rather than at the end of the scope.
  void close();

private:
  void open(const std::vector<FILEMANAGER*>& files, Failure failure);
  void open(const std::vector<RELATIONMANAGER*>& files);

  std::vector<FILEMANAGER*> files_;
  std::vector<RELATIONMANAGER*> relations_;
  bool opened_ = true;
  ErrorSnapshot failure_;
};

}  // namespace kv
