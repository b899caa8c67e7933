// BillStoredMaterials: "Bill Stored Materials". The amount of stored
// material to bill on the draw application, kept for the posting; &OK keeps
// it, &Cancel or closing the window in any other way sets it to 0.
#include "draws/entry/DrawPosting.h"
#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BillStoredMaterialsInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("BillStoredMaterials"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("MOD:STOREDMATERIAL", ThisThreadDrawPosting().MOD.STOREDMATERIAL);
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BillStoredMaterials");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == Form.number("?OK")) {
      Update();
      SETRESPONSE(RequestCompleted);
    }
    return Level::Benign;
  }

private:
  Window& Form;
  Bindings Names;
};

}  // namespace BillStoredMaterialsInternal

void BillStoredMaterials() {
  using namespace BillStoredMaterialsInternal;
  Window form("zunar$zunaraia", "BILLSTOREDMATERIALS$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
  if (GLOBALRESPONSE != RequestCompleted) ThisThreadDrawPosting().MOD.STOREDMATERIAL = Decimal();
}

KV_EXPORTED_PROCEDURE(BillStoredMaterials);

}  // namespace kv
