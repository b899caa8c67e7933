// BrowseAPVendor: the pick list of the payables vendors (APVENDOR), from
// which the customer form copies a name and address ("Copy From...").
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen vendor in the APVENDOR buffer, Close with 2. Called with
// any other request the Select button is hidden and Close answers 1. Keys
// typed on the list find a vendor by its name.
#include "frame/PickListWindow.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace BrowseAPVendorInternal {

struct BrowseRow {
  STRING<50> VENDORNAME;
  ULONG VENDORID = 0;
  STRING<30> CITY;
  STRING<2> STATE;
  STRING<20> PHONE;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(VENDORNAME), fieldRef(VENDORID), fieldRef(CITY), fieldRef(STATE), fieldRef(PHONE)};
  }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowseAPVendor", window, APVENDOR) {}

private:
  void SetUpList() override {
    Browse.AddSortOrder(APVENDORRecord::KEYVENDORNAME);
    Locator.Init(fieldRef(APV.VendorName));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(APV.VendorName), fieldRef(Queue.VENDORNAME));
    Browse.AddField(fieldRef(APV.VendorID), fieldRef(Queue.VENDORID));
    Browse.AddField(fieldRef(APV.City), fieldRef(Queue.CITY));
    Browse.AddField(fieldRef(APV.State), fieldRef(Queue.STATE));
    Browse.AddField(fieldRef(APV.Phone), fieldRef(Queue.PHONE));
  }

  IncrementalLocatorClass Locator;
};

}  // namespace BrowseAPVendorInternal

void BrowseAPVendor() {
  using namespace BrowseAPVendorInternal;
  RunPickList<ThisWindow>("zunap$zunap", "P1$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BrowseAPVendor);

}  // namespace kv
