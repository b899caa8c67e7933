// SELECTJOBBYNAME: the small window that offers the jobs a typed job ID or
// name matched (the lines of RXQUEUE, "ID - name") right below the field
// they were typed in, for the user to choose one. The chosen line is left
// in the RXQUEUE buffer; the buffer is blank when the user chose none, so
// that the caller leaves its field for the user to type again.
#include <cmath>

#include "frame/ChoiceListWindow.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"
#include "siblings/JobSearch.h"

namespace kv {

namespace SELECTJOBBYNAMEInternal {

// GLO:INCREMENT packs the screen position as x + y / 1000.
void placeAtIncrement(Window& window) {
  double packed = static_cast<double>(GLO.INCREMENT);
  if (packed <= 0) return;
  double whole = std::floor(packed);
  window.x = static_cast<int>(whole);
  window.y = static_cast<int>(std::lround((packed - whole) * 1000.0));
}

class ThisWindow : public ChoiceListWindow {
public:
  explicit ThisWindow(Window& window) : ChoiceListWindow("SELECTJOBBYNAME"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    placeAtIncrement(Form);
    OpenFrameWindow(Form);
    SetUpChoice("?JOBLIST", "?SELECT");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    Control& rows = (*window)[ChoiceList];
    rows.queue = &RXQUEUE;
    rows.selected = RXQUEUE.Records() > 0 ? 1 : 0;
    AlertFrameKeys();
    return Level::Benign;
  }

private:
  void Choose() override {
    int row = (*window)[ChoiceList].selected;
    if (row < 1 || row > RXQUEUE.Records()) return;
    RXQUEUE.Get(row);
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
};

}  // namespace SELECTJOBBYNAMEInternal

void SELECTJOBBYNAME() {
  using namespace SELECTJOBBYNAMEInternal;
  RXQUEUE.Line = "";
  Window Form("zunjc$zunjc", "P2$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
  if (GLOBALRESPONSE != RequestCompleted) RXQUEUE.Line = "";
}

KV_INTERNAL_PROCEDURE(SELECTJOBBYNAME);

}  // namespace kv
