/*
 * Shows the caller's rows in the list and turns key, click and button events into calls of the two
 * hooks the derived window supplies. SetUpRecipientList must run first, because the event methods
 * compare against the control numbers it finds.
 */
#include "frame/RecipientTickListWindow.h"

#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void RecipientTickListWindow::SetUpRecipientList(Window& form, QueueBase& rows) {
  List = form.number("?RECIPIENTLIST");
  ProceedButton = form.number("?PROCEED");
  Control& list = form[List];
  list.queue = &rows;
  // Rows count from 1; 0 leaves an empty list without a highlighted row.
  list.selected = rows.records() > 0 ? 1 : 0;
  list.alerts.insert(KeyCode::Space);
  // Copied into the colouring function, so a later change of the setting does not reach a list
  // already set up.
  const long shade = GLO.LISTBOXGREENBAR;
  list.cellColors = [shade](int row, int) { return row % 2 == 1 ? CellColors{-1, shade} : CellColors{}; };
}

int RecipientTickListWindow::TAKEACCEPTED() {
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  if (ACCEPTED() == ProceedButton) ProceedWithRecipients();
  return Level::Benign;
}

int RecipientTickListWindow::TAKEFIELDEVENT() {
  if (EVENT() == Event::AlertKey && FIELD() == List && KEYCODE() == KeyCode::Space) {
    Control& list = (*window)[List];
    const int at = list.selected;
    ToggleRecipient(at);
    // Of 5 rows, Space on row 4 moves to row 5, and on row 5 it stays there.
    if (list.queue != nullptr && at < static_cast<int>(list.queue->records())) list.selected = at + 1;
    DISPLAY(List);
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

int RecipientTickListWindow::TAKENEWSELECTION() {
  if (FIELD() == List && window->clickedColumn() == 1) toggleAndShow((*window)[List].selected);
  return FrameWindowManager::TAKENEWSELECTION();
}

void RecipientTickListWindow::toggleAndShow(int at) {
  ToggleRecipient(at);
  DISPLAY(List);
}

}  // namespace kv
