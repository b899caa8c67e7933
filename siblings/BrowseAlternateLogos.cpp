// BrowseAlternateLogos: the pick list of the alternate return addresses
// (logos) that a customer's invoices may print in place of the company's
// own. They are records of the saved-format file ARLIMITS of the kind
// AlternateLogoKind; a customer keeps the chosen record's number.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen record in the ARLIMITS buffer, Close with 2. Called with
// any other request the Select button is hidden and Close answers 1.
#include "frame/PickListWindow.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace BrowseAlternateLogosInternal {

struct BrowseRow {
  STRING<40> REPORTTITLE;
  ULONG LIMITID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(REPORTTITLE), fieldRef(LIMITID)}; }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowseAlternateLogos", window, ARLIMITS) {}

private:
  void SetUpList() override {
    Browse.AddSortOrder(ARLIMITSRecord::KEYREPORT);
    Browse.AddRange("ARL:REPORT", fieldRef(Kind));
    Locator.Init(fieldRef(ARL.ReportTitle));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(ARL.ReportTitle), fieldRef(Queue.REPORTTITLE));
    Browse.AddField(fieldRef(ARL.LimitID), fieldRef(Queue.LIMITID));
  }

  IncrementalLocatorClass Locator;
  STRING<30> Kind{AlternateLogoKind};
};

}  // namespace BrowseAlternateLogosInternal

void BrowseAlternateLogos() {
  using namespace BrowseAlternateLogosInternal;
  RunPickList<ThisWindow>("zunm2$zunm2", "P2$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BrowseAlternateLogos);

}  // namespace kv
