// The UI driver for a person at the desktop: every window of every procedure
// thread is a Qt window, and the user's actions on it are the answers.
//
// The driver is asked from procedure threads and never lets them touch a
// widget: it hands each window's state to the GUI thread and waits for what
// the user does there. The GUI thread never waits for a procedure, so a
// procedure that is busy or blocked on a question holds up no other window.
// A procedure's windows are modal to the window below them on the same
// thread; the windows of other procedures stay free to use.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/qt/ShownWindow.h"
#include "platform/ui/UiDriver.h"

class QObject;
class QWidget;

namespace kv::desktop {

class GuideWindow;
class WindowWidget;

class DesktopDriver : public UiDriver {
public:
  // Made and destroyed on the GUI thread; what it still had to show when it
  // goes is dropped.
  DesktopDriver();
  ~DesktopDriver() override;
  DesktopDriver(const DesktopDriver&) = delete;
  DesktopDriver& operator=(const DesktopDriver&) = delete;

  // ---- asked from procedure threads ----
  void opened(const WindowView& window) override;
  void closed(const WindowView& window) override;
  void hidden(const WindowView& window, bool hidden) override;
  void refreshed(const WindowView& window) override;
  UserAction nextAction(const WindowView& window, int timer) override;
  int message(const MessageRequest& request) override;
  int popup(const PopupRequest& request) override;
  std::vector<std::string> fileDialog(const FileDialogRequest& request) override;
  std::optional<long> calendar(const CalendarRequest& request) override;
  std::optional<std::string> calculator(const CalculatorRequest& request) override;
  PreviewAnswer preview(const PreviewRequest& request) override;
  // The copies set in the calling thread's last preview left with Print.
  int previewCopies() override;
  SpellingAnswer spelling(const SpellingRequest& request) override;
  void beep() override;
  // A box of its own, beside the windows, with a button to the file's folder.
  void notice(const NoticeRequest& request) override;
  // The driver's guide window, at the section.
  bool showGuide(const std::string& guide, const std::string& anchor) override;
  std::string clipboard() override;
  void setClipboard(const std::string& text) override;

  // ---- on the GUI thread ----
  // The application closes down: each window is told so, and each open
  // dialog is answered as cancelled.
  void closeDown();
  // The close-down was refused (a window must stay): dialogs are asked again.
  void carryOn();
  // The open windows, the newest last.
  std::vector<WindowWidget*> windows() const;
  // The guide window, made when first asked for (on the GUI thread).
  GuideWindow& guideWindow();
  // The newest open window with this label ("P23$QUICKWINDOW") or title.
  WindowWidget* window(std::string_view labelOrTitle) const;
  // True when the newest window of every procedure thread waits for the
  // user with nothing left to do and shows its latest state.
  bool settled() const;

private:
  struct Slot;
  struct Dialog;

  std::shared_ptr<Slot> slotFor(const WindowView& window, bool remove);
  std::shared_ptr<Slot> topSlot();
  // Opens a dialog on the GUI thread and waits for its answer; `cancelled`
  // is the answer when the application closes down first.
  template <typename Answer>
  Answer ask(std::function<QWidget*(QWidget* parent, std::function<void(Answer)> answer)> open, Answer cancelled);
  void present(const std::shared_ptr<Slot>& slot);
  void queueState(const std::shared_ptr<Slot>& slot, const WindowView& window);

  std::unique_ptr<QObject> context_;  // what the GUI thread does for this driver lives as long as it
  mutable std::mutex mutex_;
  std::map<std::thread::id, std::vector<std::shared_ptr<Slot>>> stacks_;
  // Each procedure thread reads back the copies of its own preview.
  std::map<std::thread::id, int> previewCopies_;
  std::vector<std::shared_ptr<Dialog>> dialogs_;
  bool closingDown_ = false;
  // GUI thread only: the windows shown, in the order they opened.
  std::vector<std::shared_ptr<Slot>> shown_;
  // GUI thread only: the guide, which goes with the driver.
  std::unique_ptr<GuideWindow> guide_;
};

}  // namespace kv::desktop
