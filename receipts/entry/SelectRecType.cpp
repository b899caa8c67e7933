// SelectRecType: "Receipt Type", asked when the receipts list adds a
// receipt. The answer goes to the list's ReceiptKindChoice: "I" a receipt
// that pays invoices and billings, "M" a miscellaneous receipt; blank when
// the window was closed any other way (Esc, the close box), and the list
// then adds nothing.
#include "frame/FrameWindowManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/ReceiptListShared.h"

namespace kv {

namespace SelectRecTypeInternal {

constexpr int InvoiceReceiptButton = 1;
constexpr int MiscReceiptButton = 2;

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("SelectRecType"), QuickWindow(window), Navigation(navigation) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = InvoiceReceiptButton;
    OpenFrameWindow(QuickWindow);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpNavigation(Navigation, {});
    CurrentReceiptList().ReceiptKindChoice.clear();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int control = ACCEPTED();
    if (control == InvoiceReceiptButton || control == MiscReceiptButton) {
      CurrentReceiptList().ReceiptKindChoice = control == InvoiceReceiptButton ? "I" : "M";
      Response = RequestCompleted;
      POST(Event::CloseWindow);
    }
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  NextTabStopClass& Navigation;
};

}  // namespace SelectRecTypeInternal

void SelectRecType() {
  using namespace SelectRecTypeInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarrcp", "SELECTRECTYPE$QUICKWINDOW");
  ThisWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SelectRecType);

}  // namespace kv
