#include "jobbilling/TaggedListWindow.h"

#include "platform/data/Levels.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void TaggedListWindow::attachList(QueueBase& rows) {
  Control& shown = tagList();
  shown.queue = &rows;
  shown.alerts.insert(KeyCode::Space);
}

int TaggedListWindow::TAKEFIELDEVENT() {
  if (FIELD() == Form.number(ListUse) && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Space) {
    toggleTag(true);
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

int TaggedListWindow::TAKENEWSELECTION() {
  if (FIELD() == Form.number(ListUse) && Form.clickedColumn() == 1) toggleTag(false);
  return FrameWindowManager::TAKENEWSELECTION();
}

}  // namespace kv
