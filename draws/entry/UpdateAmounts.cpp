// UpdateAmounts: "Calculate Percent / Amount Complete". The draw form's
// automatic amounts ask here how to work out the work completed (percent
// complete, cost to date or marked-up cost), whether a lower figure may
// replace the completed one, and for which lines. "&Proceed" keeps the
// choices for the form; "&Cancel" leaves them unused.
#include "draws/entry/DrawAmountsCalculation.h"
#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateAmountsInternal {

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, DrawAmountsChoice& choice)
      : FrameWindowManager("UpdateAmounts"), Form(window), Choice(choice) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("PERCENTORAMOUNT", Choice.PERCENTORAMOUNT);
    Names.bindVariable("MOD:OVERWRITECOST", Choice.OVERWRITECOST);
    Names.bindVariable("MOD:CALCULATEALL", Choice.CALCULATEALL);
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("UpdateAmounts");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() != Form.number("?PROCEED")) return Level::Benign;
    Update();
    Choice.AmountsProceed = 1;
    SETRESPONSE(RequestCompleted);
    return Level::Benign;
  }

private:
  Window& Form;
  DrawAmountsChoice& Choice;
  Bindings Names;
};

}  // namespace UpdateAmountsInternal

void UpdateAmounts() {
  using namespace UpdateAmountsInternal;
  Window form("zunar$zunaraia", "UPDATEAMOUNTS$WINDOW");
  ThisWindow manager(form, ThisThreadDrawAmountsChoice());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateAmounts);

}  // namespace kv
