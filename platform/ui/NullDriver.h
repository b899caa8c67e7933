// The driver of batch runs: nobody is there, so every question gets its
// default answer. Windows close as soon as they ask for the user (a window
// with a timer, such as a report's progress window, runs its timer instead);
// message boxes answer their default button; dialogs are cancelled.
#pragma once

#include <mutex>
#include <string>

#include "platform/ui/UiDriver.h"

namespace kv {

class NullDriver : public UiDriver {
public:
  UserAction nextAction(const WindowView& window, int timer) override;
  int message(const MessageRequest& request) override;
  int popup(const PopupRequest& request) override { return 0; }
  std::vector<std::string> fileDialog(const FileDialogRequest& request) override { return {}; }
  std::optional<long> calendar(const CalendarRequest& request) override { return std::nullopt; }
  std::optional<std::string> calculator(const CalculatorRequest& request) override { return std::nullopt; }
  PreviewAnswer preview(const PreviewRequest& request) override { return PreviewAnswer::Close; }
  SpellingAnswer spelling(const SpellingRequest& request) override { return {SpellingAnswer::Kind::Stop, {}}; }
  std::string clipboard() override;
  void setClipboard(const std::string& text) override;

private:
  std::mutex mutex_;
  std::string clipboard_;
  std::string lastWindow_;
  int closeAttempts_ = 0;
};

}  // namespace kv
