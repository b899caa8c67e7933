// PickINMasterEdit: "Changing Quantity", the quantity of one item the item
// search has collected for the sale screen. It works on the row of
// ItemsToInsert the caller has fetched, showing its item, description,
// location and area; OK (or F10) writes the row back as it then stands and
// answers GLOBALRESPONSE 1. Closing in any other way leaves the row as it
// was and answers 2. The quantity is taken as typed.
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/PointOfSaleItems.h"

namespace kv {

namespace PickINMasterEditInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window)
      : FrameWindowManager("PickINMasterEdit"), QuickWindow(window), Items(PointOfSaleItems::ItemsToInsert()) {
    F10AcceptsOk = true;
    Row = Items;
    Names.bindVariable("MSQ:ItemID", Row.ItemID);
    Names.bindVariable("MSQ:Description", Row.Description);
    Names.bindVariable("MSQ:QUANTITY", Row.QUANTITY);
    Names.bindVariable("MSQ:Location", Row.Location);
    Names.bindVariable("MSQ:Bin", Row.Bin);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OkControl = QuickWindow.number("?OK");
    FirstField = QuickWindow.number("?MSQ:QUANTITY");
    OpenFrameWindow(QuickWindow, &Names);
    AlertFrameKeys();
    SetUpHelp("PickINMasterEdit");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == OkControl) {
      static_cast<PointOfSaleItems::ItemToInsert&>(Items) = Row;
      Items.Put();
      SETRESPONSE(RequestCompleted);
    }
    return Level::Benign;
  }

private:
  Window& QuickWindow;
  ::kv::Queue<PointOfSaleItems::ItemToInsert>& Items;
  PointOfSaleItems::ItemToInsert Row;
  Bindings Names;
};

}  // namespace PickINMasterEditInternal

void PickINMasterEdit() {
  using namespace PickINMasterEditInternal;
  Window window("zunar$zunarpos", "PickINMasterEdit$WINDOW");
  ThisWindow form(window);
  GLOBALRESPONSE = static_cast<BYTE>(form.Run());
}

KV_EXPORTED_PROCEDURE(PickINMasterEdit);

}  // namespace kv
