// BrowseGLFiscal: the pick list of the general ledger's fiscal periods
// (GLFISCAL), latest first, that the report formats offer for their period
// entries.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen period in the GLFISCAL buffer, Close with 2. Called with
// any other request the Select button is hidden and Close answers 1.
#include "frame/PickListWindow.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace BrowseGLFiscalInternal {

struct BrowseRow {
  USHORT FISCALPERIOD = 0;
  STRING<15> DESCRIPTION;
  DATE STARTDATE;
  DATE ENDDATE;
  STRING<1> STATUS;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(FISCALPERIOD), fieldRef(DESCRIPTION), fieldRef(STARTDATE), fieldRef(ENDDATE), fieldRef(STATUS)};
  }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowseGLFiscal", window, GLFISCAL) {}

private:
  void SetUpList() override {
    Browse.AddSortOrder(GLFISCALRecord::KEYFISCALPERIODDOWN);
    Browse.AddField(fieldRef(GLF.FiscalPeriod), fieldRef(Queue.FISCALPERIOD));
    Browse.AddField(fieldRef(GLF.Description), fieldRef(Queue.DESCRIPTION));
    Browse.AddField(fieldRef(GLF.StartDate), fieldRef(Queue.STARTDATE));
    Browse.AddField(fieldRef(GLF.EndDate), fieldRef(Queue.ENDDATE));
    Browse.AddField(fieldRef(GLF.Status), fieldRef(Queue.STATUS));
  }
};

}  // namespace BrowseGLFiscalInternal

void BrowseGLFiscal() {
  using namespace BrowseGLFiscalInternal;
  RunPickList<ThisWindow>("zungl$zungl", "P2$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BrowseGLFiscal);

}  // namespace kv
