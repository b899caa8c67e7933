// Screenshots of a run: wraps another driver (a script's, or the desktop's)
// and saves a PNG of each window as the user sees it when it opens and
// whenever a step has changed it, and of each message box. The pictures are
// drawn by this front-end's widgets, offscreen, and numbered in the order
// they were taken: "001-P23-QUICKWINDOW-open.png", "002-message.png" ...
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/UiDriver.h"

class QImage;

namespace kv::desktop {

class WindowWidget;

class ScreenshotDriver : public UiDriver {
public:
  // Made on the GUI thread, whose event loop must run while procedures ask.
  ScreenshotDriver(UiDriver& inner, std::filesystem::path folder);
  ~ScreenshotDriver() override;

  void opened(const WindowView& window) override;
  void closed(const WindowView& window) override;
  void hidden(const WindowView& window, bool hidden) override { inner_.hidden(window, hidden); }
  void refreshed(const WindowView& window) override { inner_.refreshed(window); }
  UserAction nextAction(const WindowView& window, int timer) override;
  int message(const MessageRequest& request) override;
  int popup(const PopupRequest& request) override { return inner_.popup(request); }
  std::vector<std::string> fileDialog(const FileDialogRequest& request) override { return inner_.fileDialog(request); }
  std::optional<long> calendar(const CalendarRequest& request) override { return inner_.calendar(request); }
  std::optional<std::string> calculator(const CalculatorRequest& request) override { return inner_.calculator(request); }
  PreviewAnswer preview(const PreviewRequest& request) override { return inner_.preview(request); }
  SpellingAnswer spelling(const SpellingRequest& request) override { return inner_.spelling(request); }
  std::string clipboard() override { return inner_.clipboard(); }
  void setClipboard(const std::string& text) override { inner_.setClipboard(text); }
  void beep() override { inner_.beep(); }
  void notice(const NoticeRequest& request) override { inner_.notice(request); }
  bool showGuide(const std::string& guide, const std::string& anchor) override {
    return inner_.showGuide(guide, anchor);
  }

  // The files written so far, in order.
  std::vector<std::filesystem::path> pictures() const;

private:
  struct Shown {
    std::unique_ptr<WindowWidget> widget;
    std::string fingerprint;
  };
  void shoot(const WindowView& window, const char* moment);
  void save(const QImage& image, const std::string& name);
  static std::string keyOf(const WindowView& window);

  UiDriver& inner_;
  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::vector<std::filesystem::path> pictures_;
  std::map<std::string, Shown> shown_;  // by thread and label; GUI thread only
};

// What of a window a picture shows, as text: two views with the same
// fingerprint look the same.
std::string viewFingerprint(const WindowView& window);

}  // namespace kv::desktop
