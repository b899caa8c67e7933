// GetPartsMessageAR: the bundle prompt. The line form found a bundle item
// (in the INMASTER buffer) and listed its components in the shared bundle
// request; this window shows them, asks how many bundles to invoice and
// whether to add the components as lines now. "&Yes" sets the request (the
// trade invoice form then adds the lines); "&No" and the close box leave it
// unset. The number of bundles goes back in the request too.
#include "frame/FrameWindowManager.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace GetPartsMessageARInternal {

struct PartRow {
  STRING<15> ItemID;
  STRING<50> Description;
  DECIMAL<15, 2> Quantity;
  std::vector<FieldRef> kvFields() { return {fieldRef(ItemID), fieldRef(Description), fieldRef(Quantity)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("GetPartsMessageAR"), Form(window) {
    Names.bindVariable("BUNDLECOUNT", Count);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    InvoiceEntryShared& shared = SharedInvoiceEntry();
    shared.BundleRequest = false;
    Count = Decimal(1);
    for (const BundleComponent& component : shared.BundleComponents) {
      Parts.ItemID = std::string(component.ItemID.view().substr(0, 15));
      Parts.Description = component.Description;
      Parts.Quantity = component.QuantityPerBundle;
      Parts.Add();
    }
    if (RELATE::INMASTER.Open() == Level::Benign) inventoryOpened_ = true;
    OpenFrameWindow(Form, &Names);
    Control& list = (*window)[window->number("?PARTSLIST")];
    list.queue = &Parts;
    list.selected = Parts.records() > 0 ? 1 : 0;
    (*window)[window->number("?COUNTPROMPT")].text =
        "Indicate how many Item " + CLIP(INM.ItemID.view()) + " bundles are to be invoiced.";
    AddItem(window->number("?NO"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("GetPartsMessageAR");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (ACCEPTED() == window->number("?YES")) {
      InvoiceEntryShared& shared = SharedInvoiceEntry();
      Update();
      shared.BundleRequest = true;
      shared.BundleCount = Count;
      SETRESPONSE(RequestCompleted);
      return Level::Benign;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    SharedInvoiceEntry().BundleCount = Count;
    if (inventoryOpened_) RELATE::INMASTER.Close();
    inventoryOpened_ = false;
    return Level::Benign;
  }

private:
  Window& Form;
  Bindings Names;
  Queue<PartRow> Parts;
  DECIMAL<15, 2> Count;
  bool inventoryOpened_ = false;
};

}  // namespace GetPartsMessageARInternal

void GetPartsMessageAR() {
  using namespace GetPartsMessageARInternal;
  Window Form("zunar$zunarinv", "GETPARTSMESSAGEAR$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(GetPartsMessageAR);

}  // namespace kv
