// BROWSEJCCOST: the pick list of one job's cost codes (JCCOST), the job
// named in JOBFIELD, from which a miscellaneous receipt takes the cost code
// it is credited to.
//
// With GLOBALREQUEST 4 Select ends with GLOBALRESPONSE 1 and the chosen
// cost line in the JCCOST buffer, Close with 2.
#include "frame/PickListWindow.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace BROWSEJCCOSTInternal {

struct BrowseRow {
  STRING<14> COSTCODE;
  STRING<4> COSTTYPE;
  STRING<100> DESCRIPTION;
  STRING<10> JOBID;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(COSTCODE), fieldRef(COSTTYPE), fieldRef(DESCRIPTION), fieldRef(JOBID)};
  }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BROWSEJCCOST", window, JCCOST) {}

private:
  void SetUpList() override {
    Job = JOBFIELD.view();
    Browse.AddSortOrder(JCCOSTRecord::KEYJOBCODETYPE);
    Browse.AddRange("JCC:JobID", fieldRef(Job));
    Browse.AddField(fieldRef(JCC.CostCode), fieldRef(Queue.COSTCODE));
    Browse.AddField(fieldRef(JCC.CostType), fieldRef(Queue.COSTTYPE));
    Browse.AddField(fieldRef(JCC.Description), fieldRef(Queue.DESCRIPTION));
    Browse.AddField(fieldRef(JCC.JobID), fieldRef(Queue.JOBID));
  }

  STRING<10> Job;
};

}  // namespace BROWSEJCCOSTInternal

void BROWSEJCCOST() {
  using namespace BROWSEJCCOSTInternal;
  RunPickList<ThisWindow>("zunjc$zunjc", "P3$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BROWSEJCCOST);

}  // namespace kv
