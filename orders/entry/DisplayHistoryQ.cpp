// DisplayHistoryQ: "Item Purchase History", what the customer paid for an
// item on earlier invoices (PurchaseHistory.h), with the customer and the
// item as captions. It changes nothing but the colours of its rows.
#include "frame/FrameWindowManager.h"
#include "orders/entry/PurchaseHistory.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace DisplayHistoryQInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("DisplayHistoryQ"), Form(window) {
    F10AcceptsOk = true;
    RemembersPosition = true;
    Names.bindVariable("CUSTDISPLAY", CUSTDISPLAY);
    Names.bindVariable("ITEMDISPLAY", ITEMDISPLAY);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form, &Names);
    Control& list = Form[Form.number("?HISTORYLIST")];
    list.queue = &PurchaseHistoryList;
    list.selected = PurchaseHistoryList.Records() > 0 ? 1 : 0;
    // The first, third, fifth ... rows are painted; the others keep no colour.
    list.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    AddItem(Form.number("?Close"), RequestCompleted);
    // F10 presses Close, the window's only button.
    OkControl = Form.number("?Close");
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    return Level::Benign;
  }

private:
  Window& Form;
  Bindings Names;
};

}  // namespace DisplayHistoryQInternal

void DisplayHistoryQ() {
  using namespace DisplayHistoryQInternal;
  Window window("zunar$zunarso", "P7$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(DisplayHistoryQ);

}  // namespace kv
