// The invoice receipt form's Attachments and Notes tabs: their events go to
// the receipt forms' shared tabs first; a note added, changed or deleted
// shows in the tab's caption.
#include "platform/dictionary/ARRCPTB.h"
#include "platform/ui/Events.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/UpdateARRecpt.h"

namespace kv {

int UpdateARRecptWindow::TAKEEVENT() {
  int level = Tabs.TakeEvent(ARRB.CUSTOMERID, LOCALCUSTOMER.view());
  if (level >= 0) return level;
  level = FrameWindowManager::TAKEEVENT();
  if (EVENT() == Event::Accepted) {
    for (const char* button : {"?INSERT:3", "?CHANGE:3", "?DELETE:3", "?CHANGE:2"}) {
      if (FIELD() == control(button)) Tabs.ShowTabCaptions();
    }
  }
  return level;
}

}  // namespace kv
