// A window whose list (?LIST) shows rows the window fills in a queue, such
// as the invoices to attach to a draw or the stored materials to bill: the
// list takes the focus first and alerts a double click on a row; the
// frame's font, keys and help follow. A member fills the rows and says what
// a double click and its buttons do.
#pragma once

#include <string_view>

#include "frame/FrameWindowManager.h"

namespace kv {

class Bindings;
class QueueBase;
class Window;

class QueueListWindow : public FrameWindowManager {
protected:
  using FrameWindowManager::FrameWindowManager;

  // Opens `window` (with `names` bound) with `rows` in its list; F1 shows
  // `helpTopic`.
  void openOnList(Window& window, QueueBase& rows, std::string_view helpTopic, const Bindings* names = nullptr);

  int List = 0;
};

}  // namespace kv
