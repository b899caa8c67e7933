/*
 * Ties a caller's queue to a window's list; the list keeps a pointer to the queue, so the queue
 * must outlive the window's use of it.
 */
#include "frame/QueueListWindow.h"

#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"

namespace kv {

void QueueListWindow::openOnList(Window& window, QueueBase& rows, std::string_view helpTopic,
                                 const Bindings* names) {
  List = window.number("?LIST");
  FirstField = List;
  OpenFrameWindow(window, names);
  window[List].queue = &rows;
  window[List].alerts.insert(KeyCode::MouseLeft2);
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(helpTopic);
}

}  // namespace kv
