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
  if (FIELD() == Form.number(ListUse) && EVENT() == Event::HeaderPressed) {
    takeHeading(Form.headerColumn());
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

void TaggedListWindow::takeHeading(int column) {
  if (std::find(Sortable.begin(), Sortable.end(), column) == Sortable.end()) return;
  if (column != SortColumn) {
    SortColumn = column;
    SortDescending = false;
  } else if (!SortDescending) {
    SortDescending = true;
  } else {
    SortColumn = 0;
  }
  Control& list = tagList();
  if (Headings.empty()) {
    for (const auto& designed : list.layout().columns) Headings.push_back(designed.heading);
  }
  list.headings = Headings;
  if (SortColumn != 0 && static_cast<std::size_t>(SortColumn) <= list.headings.size()) {
    list.headings[static_cast<std::size_t>(SortColumn - 1)] += SortDescending ? "[-]" : "[+]";
  }
  refill();
}

int TaggedListWindow::TAKENEWSELECTION() {
  if (FIELD() == Form.number(ListUse) && Form.clickedColumn() == 1) toggleTag(false);
  return FrameWindowManager::TAKENEWSELECTION();
}

}  // namespace kv
