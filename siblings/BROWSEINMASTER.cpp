// BROWSEINMASTER: the pick list of the inventory items (INMASTER) that the
// invoice, order and register line forms offer when an item is looked up.
// It opens on the item the caller left in the INMASTER buffer, pages by
// item ID, and keys typed on the list find an item by its ID.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen item in the INMASTER buffer, Close with 2. Called with any
// other request the Select button is hidden and Close answers 1.
#include "frame/PickListWindow.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BROWSEINMASTERInternal {

struct BrowseRow {
  STRING<25> ITEMID;
  STRING<60> DESCRIPTION;
  STRING<8> UNITNAME;
  DECIMAL<15, 4> QUANTITYONHAND;
  DECIMAL<15, 3> WEIGHT;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(ITEMID), fieldRef(DESCRIPTION), fieldRef(UNITNAME), fieldRef(QUANTITYONHAND), fieldRef(WEIGHT)};
  }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BROWSEINMASTER", window, INMASTER) {}

private:
  void SetUpList() override {
    startItem_ = CLIP(INM.ItemID.view());
    Browse.AddSortOrder(INMASTERRecord::KEYITEMID);
    Locator.Init(fieldRef(INM.ItemID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(INM.ItemID), fieldRef(Queue.ITEMID));
    Browse.AddField(fieldRef(INM.Description), fieldRef(Queue.DESCRIPTION));
    Browse.AddField(fieldRef(INM.UnitName), fieldRef(Queue.UNITNAME));
    Browse.AddField(fieldRef(INM.QuantityOnHand), fieldRef(Queue.QUANTITYONHAND));
    Browse.AddField(fieldRef(INM.Weight), fieldRef(Queue.WEIGHT));
  }

  // The list opens on the caller's item, or the one after it.
  void WindowOpened() override {
    if (!startItem_.empty()) Browse.Locate(startItem_);
  }

  std::string startItem_;
  IncrementalLocatorClass Locator;
};

}  // namespace BROWSEINMASTERInternal

void BROWSEINMASTER() {
  using namespace BROWSEINMASTERInternal;
  RunPickList<ThisWindow>("zunin$zunin", "P1$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BROWSEINMASTER);

}  // namespace kv
