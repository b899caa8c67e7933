/*
 * Runs each procedure on its own thread and reports how it failed, if it did. start first joins
 * threads that have finished, then adds the new one; the destructor joins the rest.
 */
#include "platform/qt/ProcedureRunner.h"

#include <QCoreApplication>

#include "platform/data/Halt.h"
#include "platform/qt/GuiThread.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/ui/EscapedOverflow.h"

namespace kv::desktop {

ProcedureRunner::~ProcedureRunner() {
  std::lock_guard lock(mutex_);
  for (Running& running : threads_) running.thread.join();
}

void ProcedureRunner::joinEnded() {
  std::erase_if(threads_, [](Running& running) {
    if (!*running.done) return false;
    running.thread.join();
    return true;
  });
}

// The thread keeps a reference to procedure, so the caller's object must outlive the run.
void ProcedureRunner::start(const ProcedureInfo& procedure, int request) {
  ++running_;
  std::lock_guard lock(mutex_);
  joinEnded();
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([this, &procedure, request, done] {
    ScopedUiSession scope(session_);
    try {
      GLOBALREQUEST = static_cast<BYTE>(request);
      procedure.body();
    } catch (const ApplicationHalt& halt) {
      // The status is copied out because the exception no longer exists when the GUI thread runs
      // the posted call.
      int status = halt.exitStatus();
      if (onHalt) postToGui(QCoreApplication::instance(), [this, status] { onHalt(status); });
    } catch (const DecimalOverflow& overflow) {
      TellEscapedOverflow(overflow, nullptr);
    } catch (const std::exception& e) {
      MESSAGE(procedure.name + " stopped: " + e.what(), "Error", Icon::Hand);
    }
    // done is set last, so a join in joinEnded waits only for the thread's final exit.
    --running_;
    *done = true;
  });
  threads_.push_back({std::move(thread), done});
}

}  // namespace kv::desktop
