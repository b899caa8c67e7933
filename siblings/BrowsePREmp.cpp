// BrowsePREmp: the pick list of the payroll's employees (PREMP), from which
// the customer form copies a name and address ("Copy From...").
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen employee in the PREMP buffer, Close with 2. Called with
// any other request the Select button is hidden and Close answers 1. Keys
// typed on the list find an employee by the whole name.
#include "frame/PickListWindow.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace BrowsePREmpInternal {

struct BrowseRow {
  STRING<50> FULLNAME;
  ULONG EMPLOYEEID = 0;
  STRING<30> CITY;
  STRING<20> PHONE;

  std::vector<FieldRef> kvFields() { return {fieldRef(FULLNAME), fieldRef(EMPLOYEEID), fieldRef(CITY), fieldRef(PHONE)}; }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowsePREmp", window, PREMP) {}

private:
  void SetUpList() override {
    Browse.AddSortOrder(PREMPRecord::KEYEMPLOYEENAME);
    Locator.Init(fieldRef(PRE.FullName));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(PRE.FullName), fieldRef(Queue.FULLNAME));
    Browse.AddField(fieldRef(PRE.EmployeeID), fieldRef(Queue.EMPLOYEEID));
    Browse.AddField(fieldRef(PRE.City), fieldRef(Queue.CITY));
    Browse.AddField(fieldRef(PRE.Phone), fieldRef(Queue.PHONE));
  }

  IncrementalLocatorClass Locator;
};

}  // namespace BrowsePREmpInternal

void BrowsePREmp() {
  using namespace BrowsePREmpInternal;
  RunPickList<ThisWindow>("zunpr$zunpr", "P1$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BrowsePREmp);

}  // namespace kv
