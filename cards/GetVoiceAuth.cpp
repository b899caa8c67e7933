// GetVoiceAuth: the window "Voice Authorization" that asks for the code the
// card issuer gave by telephone. The code is left in GLO:AuthCode after
// "OK"; "Cancel" leaves it empty, whatever it held before.
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace GetVoiceAuthInternal {

// Controls of the window "GetVoiceAuth$WINDOW".
constexpr int CodeEntry = 2;
constexpr int OkButton = 3;
constexpr int CancelButton = 4;

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("GetVoiceAuth"), Form(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    RememberEntries({"?GLO:AuthCode"});
    AlertFrameKeys();
    SELECT(CodeEntry);
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == OkButton) {
      Update();
      SETRESPONSE(RequestCompleted);
      POST(Event::CloseWindow);
    } else if (ACCEPTED() == CancelButton) {
      GLO.AuthCode = "";
      SETRESPONSE(RequestCancelled);
      POST(Event::CloseWindow);
    }
    return Level::Benign;
  }

  // Closed any other way than "OK" (the window's close box, Esc), the
  // window gave no code.
  int Kill() override {
    if (Response != RequestCompleted) GLO.AuthCode = "";
    return FrameWindowManager::Kill();
  }

private:
  Window& Form;
};

}  // namespace GetVoiceAuthInternal

void GetVoiceAuth() {
  using namespace GetVoiceAuthInternal;
  Window form("zunar$zunarcc", "GetVoiceAuth$WINDOW");
  ThisWindow manager(form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(GetVoiceAuth);

}  // namespace kv
