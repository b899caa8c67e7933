// A desktop front-end under test: the Qt driver on the offscreen platform,
// procedures on threads of their own, and helpers that wait, while Qt's
// events go on, for what the procedures show.
#pragma once

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/qt/DesktopDriver.h"
#include "platform/qt/WindowWidget.h"
#include "platform/ui/UiSession.h"

namespace kv::desktop {

// Turns Qt's events until `done` holds; false when it still does not after
// `milliseconds`.
bool waitFor(const std::function<bool()>& done, int milliseconds = 10000);

// A top-level widget of this type and object name that is shown, or nullptr.
template <typename Widget>
Widget* shownWidget(const char* objectName) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* widget = qobject_cast<Widget*>(top);
    if (widget && widget->isVisible() && widget->objectName() == QLatin1String(objectName)) return widget;
  }
  return nullptr;
}

class DesktopTest : public ::testing::Test {
protected:
  DesktopTest() : session(driver) {}
  // Whatever a test left open is closed down, as when the program ends,
  // before the test's members go.
  void TearDown() override;

  // Runs `body` as a procedure: on a thread of its own, its UI the driver's.
  void start(std::function<void()> body);
  bool finished() const { return running == 0; }
  // Waits until every open window waits for the user and shows its state.
  bool settle();
  // The newest window with this label or title, once it shows.
  WindowWidget* windowFor(std::string_view labelOrTitle);
  // A control's widget, cast, in the newest window with this label.
  template <typename Widget>
  Widget* control(std::string_view window, std::string_view use) {
    WindowWidget* shown = windowFor(window);
    return shown ? qobject_cast<Widget*>(shown->controlWidget(use)) : nullptr;
  }

  DesktopDriver driver;
  UiSession session;
  std::atomic<int> running{0};
  std::vector<std::thread> procedures;
};

}  // namespace kv::desktop
