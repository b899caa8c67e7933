// SELECTJOBBYNAME of the job-cost library: the jobs that a typed job ID or
// name matched, as the lines "ID - Name" of RXQUEUE, in a small list just
// below the field the user typed in (GLO:INCREMENT holds that screen
// position as x + y / 1000). The chosen line is left in the RXQUEUE buffer,
// which is blank when none was chosen.
#include <cmath>

#include "frame/FrameWindowManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SelectJobByNameInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SelectJobByName"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    placeBelowTheField();
    list = window->number("?JOBLIST");
    selectButton = window->number("?SELECT");
    AddItem(window->number("?CLOSE"), RequestCancelled);
    Control& lines = (*window)[list];
    lines.alerts.insert(KeyCode::MouseLeft2);
    lines.queue = &RXQUEUE;
    lines.selected = RXQUEUE.Records() > 0 ? 1 : 0;
    RXQUEUE.Line = "";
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
  void placeBelowTheField() {
    double across = std::floor(GLO.INCREMENT);
    Form.x = static_cast<int>(across);
    Form.y = static_cast<int>(std::lround((GLO.INCREMENT - across) * 1000));
  }

  void choose() {
    int row = (*window)[list].selected;
    if (row < 1 || row > RXQUEUE.Records()) return;
    RXQUEUE.Get(row);
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  int list = 0, selectButton = 0;
};

}  // namespace SelectJobByNameInternal

void SelectJobByName() {
  using namespace SelectJobByNameInternal;
  Window Form("zunjc$zunjc", "P1$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SelectJobByName);

}  // namespace kv
