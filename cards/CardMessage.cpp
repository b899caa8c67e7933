// CardMessage: the window "Credit Card Approval" that tells the outcome of
// a credit-card transaction. CardApproved 1: the amount (DECIMALVARIABLE)
// with the processor's reference (GLO:REFNO) and authorisation code
// (GLO:AuthCode); 0: the decline, the amount twice as text and none of the
// reference fields.
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace CardMessageInternal {

// Controls of the window "CardMessage$WINDOW".
constexpr int Background = 1;
constexpr int DeclineLine1 = 2;
constexpr int DeclineLine2 = 3;
constexpr int ApprovalControls[] = {4, 5, 6, 7, 8, 9};
constexpr int OkButton = 10;

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("CardMessage"), Form(window) {
    RemembersPosition = true;
    Names.bindVariable("DECLINELINE1", Line1);
    Names.bindVariable("DECLINELINE2", Line2);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (CardApproved == 0) showDecline();
    OpenFrameWindow(Form, &Names);
    if (CardApproved == 0) {
      Form[Background].icon = "ccdback.bmp";
      Form[DeclineLine1].hidden = false;
      Form[DeclineLine2].hidden = false;
      for (int control : ApprovalControls) Form[control].hidden = true;
    }
    AlertFrameKeys();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == OkButton) POST(Event::CloseWindow);
    return Level::Benign;
  }

private:
  void showDecline() {
    std::string amount = CLIP(EDITCURRENCY(Decimal(DECIMALVARIABLE), "Amount", ""));
    Line1 = "Amount: " + amount;
    Line2 = "This transaction in the amount of " + amount + " was declined by the server.";
  }

  Window& Form;
  Bindings Names;
  STRING<60> Line1;
  STRING<120> Line2;
};

}  // namespace CardMessageInternal

void CardMessage() {
  using namespace CardMessageInternal;
  Window form("zunar$zunarcc", "CardMessage$WINDOW");
  ThisWindow manager(form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(CardMessage);

}  // namespace kv
