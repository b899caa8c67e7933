// DisplayReceipt: "Receipt Preview", the point of sale's receipt lines in a
// fixed-pitch font: the 40-character lines when MOD:ReceiptWidth holds 40,
// else the 20-character lines. The lists hold the text of the last register
// receipt made (CashRegisterReceipt); the window shows them as they stand
// and fills nothing; Close (F10) ends it.
#include "frame/FrameWindowManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/SaleHandOver.h"

namespace kv {

namespace DisplayReceiptInternal {

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, ReceiptPreviewLines& lines)
      : FrameWindowManager("DisplayReceipt"), QuickWindow(window), Lines(lines) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    const int narrow = QuickWindow.number("?ReceiptLine20");
    const int wide = QuickWindow.number("?ReceiptLine40");
    const bool showWide = CLIP(Lines.ReceiptWidth.view()) == "40";
    FirstField = showWide ? wide : narrow;
    AddItem(QuickWindow.number("?Close"), RequestCompleted);
    OpenFrameWindow(QuickWindow);
    QuickWindow[narrow].queue = &Lines.ReceiptLine20Q;
    QuickWindow[wide].queue = &Lines.ReceiptLine40Q;
    QuickWindow[narrow].hidden = showWide;
    QuickWindow[wide].hidden = !showWide;
    SetUpResizer();
    AlertFrameKeys();
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ReceiptPreviewLines& Lines;
};

}  // namespace DisplayReceiptInternal

void DisplayReceipt() {
  using namespace DisplayReceiptInternal;
  Window QuickWindow("zunar$zunarpos", "DisplayReceipt$WINDOW");
  ThisWindow manager(QuickWindow, ModuleReceiptLines());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(DisplayReceipt);

}  // namespace kv
