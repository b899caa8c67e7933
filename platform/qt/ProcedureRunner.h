// Procedures started from the desktop, each on a thread of its own with its
// own record buffers and globals, its windows and questions going to the
// session's driver.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Procedures.h"
#include "platform/ui/UiSession.h"

namespace kv::desktop {

class ProcedureRunner {
public:
  explicit ProcedureRunner(UiSession& session) : session_(session) {}
  // Waits for the procedures still running; close them down first.
  ~ProcedureRunner();
  ProcedureRunner(const ProcedureRunner&) = delete;
  ProcedureRunner& operator=(const ProcedureRunner&) = delete;

  // Starts the procedure with GLOBALREQUEST set to `request`. A procedure
  // that fails tells the user in a message box; one that halts the
  // application hands its exit status to `onHalt` (on the GUI thread).
  void start(const ProcedureInfo& procedure, int request = 0);
  int running() const { return running_; }
  std::function<void(int exitStatus)> onHalt;

private:
  struct Running {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  // Joins the threads whose procedures have ended.
  void joinEnded();

  UiSession& session_;
  std::atomic<int> running_{0};
  std::mutex mutex_;
  std::vector<Running> threads_;
};

}  // namespace kv::desktop
