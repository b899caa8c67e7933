// The driver of scripted runs: the user's actions and answers come from a
// script (Script.h), and every step that does not hold stops the run with a
// ScriptFailure naming its line.
//
// The context steps (global, fetch) are not the driver's: the runner applies
// them before the procedure starts. The driver begins at the first other step.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ui/Script.h"
#include "platform/ui/UiDriver.h"

namespace kv {

class ScriptedDriver : public UiDriver {
public:
  // Reads a global or a record field of the calling thread by name, as
  // display text; nullopt when there is no such name.
  using ValueReader = std::function<std::optional<std::string>(std::string_view name)>;

  ScriptedDriver(Script script, ValueReader readValue);

  UserAction nextAction(const WindowView& window, int timer) override;
  int message(const MessageRequest& request) override;
  int popup(const PopupRequest& request) override;
  std::vector<std::string> fileDialog(const FileDialogRequest& request) override;
  std::optional<long> calendar(const CalendarRequest& request) override;
  std::optional<std::string> calculator(const CalculatorRequest& request) override;
  PreviewAnswer preview(const PreviewRequest& request) override;
  int previewCopies() override { return previewCopies_; }
  SpellingAnswer spelling(const SpellingRequest& request) override;
  std::string clipboard() override;
  void setClipboard(const std::string& text) override;

  // After the procedure has returned with its response: checks what is left
  // (expect closed, expect value) and fails on any step never reached.
  void finish(int response);

  // How long one step may wait for a window's timer to make it hold (a
  // minute unless set).
  void setTimerWait(std::chrono::milliseconds wait) { timerWait_ = wait; }

private:
  const ScriptStep* current() const;
  void advance() { ++next_; }
  // The next step, which must answer a dialog of this kind; fails otherwise.
  const ScriptStep& dialogStep(ScriptStep::Verb verb, const std::string& dialog);
  // Checks an expectation step against the window; false when it does not
  // hold yet and the window's timer may still change it.
  bool check(const ScriptStep& step, const WindowView& window, bool canWait);
  void checkValue(const ScriptStep& step);
  UserAction actionFor(const ScriptStep& step, const WindowView& window);
  // Whether the window's timer may still be let run for the current step: a
  // step waits on a timer for a limited time only, after which it is taken
  // as on a window without one (and fails when it does not hold), so that a
  // script that went wrong on a window with a timer ends instead of waiting
  // for ever.
  bool mayWaitOnTimer(int timer);

  Script script_;
  ValueReader readValue_;
  std::size_t next_ = 0;
  int askedAfterEnd_ = 0;
  std::size_t waitingStep_ = static_cast<std::size_t>(-1);  // the step that waits on a timer
  std::chrono::steady_clock::time_point waitingSince_;
  std::chrono::milliseconds timerWait_{std::chrono::minutes(1)};
  std::mutex clipboardMutex_;
  std::string clipboard_;
  int previewCopies_ = 0;  // the copies of the last "preview print N"; 0 as offered
};

}  // namespace kv
