// BrowseTaxCodes: the pick list of the sales-tax codes (ARTCODE) that the
// customer, ship-to, invoice and order forms offer when a typed code is not
// found or the look-up button is pressed.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen code in the ARTCODE buffer, Close with 2. Called with any
// other request the Select button is hidden and Close answers 1.
#include "frame/PickListWindow.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace BrowseTaxCodesInternal {

struct BrowseRow {
  STRING<10> TAXCODE;
  STRING<30> DESCRIPTION;
  REAL TOTALRATE = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(TAXCODE), fieldRef(DESCRIPTION), fieldRef(TOTALRATE)}; }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowseTaxCodes", window, ARTCODE) {}

private:
  void SetUpList() override {
    Browse.AddSortOrder(ARTCODERecord::KEYTAXCODE);
    Locator.Init(fieldRef(ART.TAXCODE));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(ART.TAXCODE), fieldRef(Queue.TAXCODE));
    Browse.AddField(fieldRef(ART.DESCRIPTION), fieldRef(Queue.DESCRIPTION));
    Browse.AddField(fieldRef(ART.TOTALRATE), fieldRef(Queue.TOTALRATE));
  }

  IncrementalLocatorClass Locator;
};

}  // namespace BrowseTaxCodesInternal

void BrowseTaxCodes() {
  using namespace BrowseTaxCodesInternal;
  RunPickList<ThisWindow>("zunm2$zunm2", "P1$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BrowseTaxCodes);

}  // namespace kv
