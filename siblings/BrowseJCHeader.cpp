// BrowseJCHeader: the pick list of the jobs (JCHEADER), from which the
// invoice forms and the lien release take a job.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen job in the JCHEADER buffer, Close with 2. Called with any
// other request the Select button is hidden and Close answers 1. Keys typed
// on the list find a job by its ID.
#include "frame/PickListWindow.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Procedures.h"
#include "siblings/JobSearch.h"

namespace kv {

namespace BrowseJCHeaderInternal {

struct BrowseRow {
  STRING<10> JOBID;
  STRING<50> JOBNAME;
  ULONG CUSTOMERID = 0;
  STRING<30> CITY;
  STRING<2> STATE;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(JOBID), fieldRef(JOBNAME), fieldRef(CUSTOMERID), fieldRef(CITY), fieldRef(STATE)};
  }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowseJCHeader", window, JCHEADER) {}

private:
  void SetUpList() override {
    Browse.AddSortOrder(JCHEADERRecord::KEYJOBID);
    Locator.Init(fieldRef(JCH.JobID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(JCH.JobID), fieldRef(Queue.JOBID));
    Browse.AddField(fieldRef(JCH.JobName), fieldRef(Queue.JOBNAME));
    Browse.AddField(fieldRef(JCH.CustomerID), fieldRef(Queue.CUSTOMERID));
    Browse.AddField(fieldRef(JCH.City), fieldRef(Queue.CITY));
    Browse.AddField(fieldRef(JCH.State), fieldRef(Queue.STATE));
  }

  IncrementalLocatorClass Locator;
};

}  // namespace BrowseJCHeaderInternal

void BrowseJCHeader() {
  using namespace BrowseJCHeaderInternal;
  RunPickList<ThisWindow>("zunjc$zunjc", "P1$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BrowseJCHeader);

}  // namespace kv
