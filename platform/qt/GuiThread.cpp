/*
 * Work reaches the GUI thread as calls queued on the application object or on a given QObject.
 * runOnGui waits for its turn and hands an exception back to the caller, while postToGui returns
 * without waiting.
 */
#include "platform/qt/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <stdexcept>

namespace kv::desktop {

namespace {

QCoreApplication& application() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) throw std::logic_error("the desktop front-end needs a running QApplication");
  return *app;
}

}  // namespace

bool onGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void runOnGui(const std::function<void()>& work) {
  if (onGuiThread()) {
    work();
    return;
  }
  // An exception must not unwind through Qt's event loop: it is carried back
  // to the thread that asked.
  std::exception_ptr failure;
  // The caller is held until the lambda has run, which is why it can capture work and failure by
  // reference. On the GUI thread itself this blocking call would wait for itself forever, hence
  // the direct call above.
  QMetaObject::invokeMethod(
      &application(),
      [&] {
        try {
          work();
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
}

void postToGui(std::function<void()> work) {
  QMetaObject::invokeMethod(&application(), std::move(work), Qt::QueuedConnection);
}

}  // namespace kv::desktop

namespace kv::desktop {

void postToGui(QObject* context, std::function<void()> work) {
  QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

}  // namespace kv::desktop
