// GetCashCount: the window "Cash Deposit", which splits one checking
// account's cash into currency, in whole dollars, and coin. Its caller puts
// the cash, a proposed split, the account and a cancelled mark of 1 into
// CashCount; "&OK" (also F10) takes a split whose currency is whole dollars
// and whose parts make the total, and clears the mark. "&Cancel" leaves the
// mark as it was.
#include <string>

#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/posted/DepositTickets.h"

namespace kv {

namespace GetCashCountInternal {

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("GetCashCount"), Form(window), Navigation(navigation) {
    Names.bindVariable("CASHAMOUNT", CashCount.CashAmount);
    Names.bindVariable("CURRENCY", CashCount.Currency);
    Names.bindVariable("COIN", CashCount.Coin);
    F10AcceptsOk = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form, &Names);
    Form.title = "Deposit for Account " + CLIP(CashCount.CashAccount.view());
    OkControl = Form.number("?OK");
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("GetCashCount");
    SetUpNavigation(Navigation, {});
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (ACCEPTED() == Form.number("?OK")) {
      takeSplit();
      return Level::Benign;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  void takeSplit() {
    CashCountRefusal refusal = CheckCashCount(CashCount.CashAmount, CashCount.Currency, CashCount.Coin);
    if (!refusal.title.empty()) {
      MESSAGE(refusal.text, refusal.title, Icon::Exclamation);
      if (refusal.title == "Invalid Currency Amount") SELECT(Form.number("?CURRENCY"));
      return;
    }
    CashCount.Cancelled = 0;
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  NextTabStopClass& Navigation;
  Bindings Names;
};

}  // namespace GetCashCountInternal

void GetCashCount() {
  using namespace GetCashCountInternal;
  NextTabStopClass navigation;
  Window Form("zunar$zunarrcp", "GETCASHCOUNT$WINDOW");
  ThisWindow manager(Form, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(GetCashCount);

}  // namespace kv
