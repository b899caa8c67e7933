// SELECTJOBBYNAME: the small window that offers the jobs a typed job ID or
// name matched (the lines of RXQUEUE, "ID - name") right below the field
// they were typed in, for the user to choose one. The chosen line is left
// in the RXQUEUE buffer; the buffer is blank when the user chose none, so
// that the caller leaves its field for the user to type again.
#include <cmath>

#include "frame/FrameWindowManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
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

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SELECTJOBBYNAME"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    placeAtIncrement(Form);
    OpenFrameWindow(Form);
    list = window->number("?JOBLIST");
    selectButton = window->number("?SELECT");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    (*window)[list].alerts.insert(KeyCode::MouseLeft2);
    Control& rows = (*window)[list];
    rows.queue = &RXQUEUE;
    rows.selected = RXQUEUE.Records() > 0 ? 1 : 0;
    AlertFrameKeys();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == selectButton || ACCEPTED() == list) choose();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == list && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      POST(Event::Accepted, selectButton);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  void choose() {
    int row = (*window)[list].selected;
    if (row < 1 || row > RXQUEUE.Records()) return;
    RXQUEUE.Get(row);
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  int list = 0, selectButton = 0;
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
