// GetCardAmount: the keypad alone, for the amount of a card tender. The
// amount starts as DECIMALVARIABLE holds it and comes back there after
// "OK" or F10; closed any other way (Cancel, the close box, F7, the
// calculator key) the window gives zero, which the caller takes for no
// amount.
#include "cards/CardAmountKeypad.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace GetCardAmountInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("GetCardAmount"), Form(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    GLO.AuthCode = "";
    accepted_ = false;
    SetGiftCardTitle(Form);
    OpenFrameWindow(Form);
    PlaceAmountWindow(Form);
    AlertFrameKeys();
    Form.alert(KeyCode::F10);
    SELECT(Form.number("?DECIMALVARIABLE"));
    return Level::Benign;
  }

  // F10 accepts the amount; the other keys the frame alerts close the
  // window without it.
  int TAKEEVENT() override {
    if (EVENT() == Event::AlertKey) {
      if (KEYCODE() == KeyCode::F10) accepted_ = true;
      POST(Event::CloseWindow);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int accepted = ACCEPTED();
    if (PressAmountKey(Form, accepted)) return Level::Benign;
    if (accepted == Form.number("?OK")) {
      accepted_ = true;
      POST(Event::CloseWindow);
    } else if (accepted == Form.number("?Cancel")) {
      POST(Event::CloseWindow);
    }
    return Level::Benign;
  }

  int Kill() override {
    if (!accepted_) DECIMALVARIABLE = Decimal();
    SETRESPONSE(accepted_ ? RequestCompleted : RequestCancelled);
    return FrameWindowManager::Kill();
  }

private:
  Window& Form;
  bool accepted_ = false;
};

}  // namespace GetCardAmountInternal

void GetCardAmount() {
  using namespace GetCardAmountInternal;
  Window form("zunar$zunarcc", "GetCardAmount$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(GetCardAmount);

}  // namespace kv
