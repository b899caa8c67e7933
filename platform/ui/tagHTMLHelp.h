// tagHTMLHelp: the help of a window. F1 opens the help file at the window's
// topic; here that is told to the UI observers ({"kind":"help",...}). The
// library's windows show their help through a kit derived from this one,
// which opens the user's guide (frame/GuideHelp.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/WindowComponent.h"

namespace kv {

class Window;

class tagHTMLHelp : public WindowComponent {
public:
  void Init(Window& window, std::string_view helpFile, int options);
  void SetTopic(std::string_view topic) { topic_ = std::string(topic); }
  const std::string& Topic() const { return topic_; }
  void Kill() override { window_ = nullptr; }
  void SetAlerts() override;
  int TakeEvent() override;
  // Shows the help at the topic.
  virtual void ShowTopic();

private:
  Window* window_ = nullptr;
  std::string file_;
  std::string topic_;
};

}  // namespace kv
