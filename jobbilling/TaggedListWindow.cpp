/*
 * Turns Space on the list and a click in its first column into toggleTag, which the derived window
 * supplies, and keeps the browse base class from acting on Space or on headings that may not sort.
 */
#include "jobbilling/TaggedListWindow.h"

#include <algorithm>

#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void TaggedBrowse::SortableColumns(std::vector<int> columns) {
  sortable_ = std::move(columns);
  if (!sortable_.empty()) InitSortHeader();
}

int TaggedBrowse::TakeEvent() {
  Window* shown = CurrentWindow();
  // A press on a heading outside sortable_ stops here; while sortable_ is empty that is every
  // heading.
  if (shown && shown->event() == Event::HeaderPressed &&
      std::find(sortable_.begin(), sortable_.end(), shown->headerColumn()) == sortable_.end()) {
    return Level::Benign;
  }
  return BROWSECLASS::TakeEvent();
}

int TaggedBrowse::TAKEKEY() {
  Window* shown = CurrentWindow();
  if (shown && shown->keyCode() == KeyCode::Space) return Level::Benign;
  return BROWSECLASS::TAKEKEY();
}

CellColors TaggedBrowse::ROWCOLORS(int row, int) const {
  return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
}

void TaggedListWindow::alertSpace() { Form[ListUse].alerts.insert(KeyCode::Space); }

int TaggedListWindow::TAKEFIELDEVENT() {
  // Returning Notify here means the frame's own field handling does not run for this key.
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
