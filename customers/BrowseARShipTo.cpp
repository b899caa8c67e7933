// BrowseARShipTo: "Select an Alternate Ship-to Address", the selector of a
// customer's ship-to addresses that invoice, order and quote entry use.
//
// GLOBALREPORTLIMIT names the customer (0: the customer of the unposted
// invoice in the ARINVB buffer) and stays as the caller set it. With
// GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1 and the
// chosen address in the ARSHIPTO buffer, Close with 2. Called with any other
// request the Select button is hidden and Close answers 1. The list pages by
// key, reading only the rows it shows.
#include "frame/FileByLabel.h"
#include "frame/PickListWindow.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace BrowseARShipToInternal {

struct BrowseRow {
  STRING<40> Name;
  STRING<40> Address1;
  STRING<25> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<10> TaxCode;
  // Carried, not shown.
  STRING<40> Address2;
  ULONG RECORDID = 0;
  ULONG CUSTOMERID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Name),    fieldRef(Address1), fieldRef(City),     fieldRef(State),     fieldRef(Zip),
            fieldRef(TaxCode), fieldRef(Address2), fieldRef(RECORDID), fieldRef(CUSTOMERID)};
  }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowseARShipTo", window, ARSHIPTO) { UsesStartPosition = true; }

private:
  bool OpenFiles() override {
    ARINVB.Open(true);
    ListFile.relate().SETOPENRELATED();
    return PickList::OpenFiles();
  }

  void CloseFiles() override {
    PickList::CloseFiles();
    ARINVB.Close();
  }

  void SetUpList() override {
    // The customer whose addresses are offered.
    CustomerLimit = GLOBALREPORTLIMIT != 0 ? static_cast<ULONG>(GLOBALREPORTLIMIT)
                                           : static_cast<ULONG>(ARINVB.Get("CustomerID").toInt64());
    Browse.AddSortOrder(ARSHIPTORecord::KEYCUSTOMERID);
    Browse.AddRange("ARS:CUSTOMERID", fieldRef(CustomerLimit));
    Locator.Init(fieldRef(ARS.CUSTOMERID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(ARS.Name), fieldRef(Queue.Name));
    Browse.AddField(fieldRef(ARS.Address1), fieldRef(Queue.Address1));
    Browse.AddField(fieldRef(ARS.City), fieldRef(Queue.City));
    Browse.AddField(fieldRef(ARS.State), fieldRef(Queue.State));
    Browse.AddField(fieldRef(ARS.Zip), fieldRef(Queue.Zip));
    Browse.AddField(fieldRef(ARS.TaxCode), fieldRef(Queue.TaxCode));
    Browse.AddField(fieldRef(ARS.Address2), fieldRef(Queue.Address2));
    Browse.AddField(fieldRef(ARS.RECORDID), fieldRef(Queue.RECORDID));
    Browse.AddField(fieldRef(ARS.CUSTOMERID), fieldRef(Queue.CUSTOMERID));
  }

  StepLocatorClass Locator;
  ULONG CustomerLimit = 0;
  FileByLabel ARINVB{"ARINVB"};
};

}  // namespace BrowseARShipToInternal

void BrowseARShipTo() {
  using namespace BrowseARShipToInternal;
  RunPickList<ThisWindow>("zunar$zunarinv", "P498$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARShipTo);

}  // namespace kv
