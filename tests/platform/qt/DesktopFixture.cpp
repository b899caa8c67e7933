/*
 * Lets a test on the GUI thread work with procedures on other threads. Each started procedure is
 * counted until its body ends, and the waiting helpers keep Qt's events turning so that procedures
 * can get their windows served. At the end, procedures still open are closed down and joined
 * before the driver goes.
 */
#include "DesktopFixture.h"

#include <QElapsedTimer>

namespace kv::desktop {

bool waitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Pauses briefly so that the procedure threads get time to run between two checks.
    QTest::qWait(2);
  }
  return true;
}

void DesktopTest::TearDown() {
  if (!finished()) {
    driver.closeDown();
    waitFor([this] { return finished(); });
  }
  // join() turns no events, so procedures that need the GUI thread must have ended in the wait
  // above.
  for (std::thread& procedure : procedures) procedure.join();
  procedures.clear();
  // What the procedures left for the GUI thread runs while the driver is there.
  QCoreApplication::processEvents();
  // processEvents() alone does not carry out deleteLater() requests made at this level, so they
  // are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DesktopTest::start(std::function<void()> body) {
  // Counted before the thread exists, so finished() cannot be true between the start and the
  // body's first step.
  ++running;
  procedures.emplace_back([this, body] {
    try {
      ScopedUiSession scope(session);
      body();
    } catch (const std::exception& e) {
      // An exception leaving a thread would end the whole program; here it fails the test, and the
      // count below still falls.
      ADD_FAILURE() << "the procedure failed: " << e.what();
    }
    --running;
  });
}

bool DesktopTest::settle() { return waitFor([this] { return driver.settled(); }); }

WindowWidget* DesktopTest::windowFor(std::string_view labelOrTitle) {
  WindowWidget* found = nullptr;
  waitFor([&] {
    found = driver.window(labelOrTitle);
    return found && found->isVisible();
  });
  return found;
}

}  // namespace kv::desktop
