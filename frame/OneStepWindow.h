// A window that does one piece of work as it opens and then closes itself:
// the card windows that talk to a device or a payment service while the
// window shows that they are at work.
#pragma once

#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

class OneStepWindow : public FrameWindowManager {
public:
  OneStepWindow(std::string_view procedure, Window& window) : FrameWindowManager(procedure), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::OpenWindow) {
      runStep();
      POST(Event::CloseWindow);
    }
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

protected:
  // The work the window is opened for.
  virtual void runStep() = 0;

  Window& Form;
};

}  // namespace kv
