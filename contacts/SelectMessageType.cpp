// SelectMessageType: see SelectMessageType.h. The arrow keys move between
// the two buttons; Esc closes the window without a choice.
#include "contacts/SelectMessageType.h"

#include "frame/FrameWindowManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// One value for the process: the caller reads it on its thread right after
// the window closes.
std::string SelectedMessageType;

namespace SelectMessageTypeInternal {

// The choice travels two ways: the letter goes into SelectedMessageType, and the response that
// ends the window becomes GLOBALRESPONSE.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SelectMessageType"), TypeWindow(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(TypeWindow);
    letterButton = window->number("?LETTER");
    emailButton = window->number("?EMAIL");
    // Alerted keys arrive as AlertKey events, which TAKEWINDOWEVENT handles; a key added there
    // must be alerted here too.
    for (int key : {KeyCode::Up, KeyCode::Down, KeyCode::Esc}) window->alert(key);
    ApplyUserFont();
    AlertFrameKeys();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == letterButton) choose("L");
    else if (field == emailButton) choose("E");
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::AlertKey) {
      int key = KEYCODE();
      // Esc sets only the response and leaves SelectedMessageType alone, so the caller's own value
      // survives a cancel.
      if (key == KeyCode::Esc) {
        SETRESPONSE(RequestCancelled);
        return Level::Notify;
      }
      if (key == KeyCode::Up || key == KeyCode::Down) {
        // With two buttons, Up and Down do the same: from the letter button the focus goes to
        // e-mail, and from anywhere else it goes to the letter button.
        SELECT(FOCUS() == letterButton ? emailButton : letterButton);
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

private:
  // Stores the type before it sets the response, so a completed window has "L" or "E" in place.
  void choose(const char* type) {
    SelectedMessageType = type;
    SETRESPONSE(RequestCompleted);
  }

  Window& TypeWindow;
  int letterButton = 0, emailButton = 0;
};

}  // namespace SelectMessageTypeInternal

void SelectMessageType() {
  using namespace SelectMessageTypeInternal;
  Window TypeWindow("zunar$zunarcma", "P400$WINDOW");
  ThisWindow manager(TypeWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(SelectMessageType);

}  // namespace kv
