// ChoiceListWindow: the window manager of a small window whose list offers
// rows for the user to choose one (the jobs a search matched, a customer's
// billings, the sales representatives). The Select button, Enter on the
// list and a double click on a row all choose the highlighted row.
#pragma once

#include <string_view>

#include "frame/FrameWindowManager.h"

namespace kv {

class ChoiceListWindow : public FrameWindowManager {
public:
  using FrameWindowManager::FrameWindowManager;

  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;

protected:
  // Takes the list and its Select button from the open window, by their
  // USE names; a double click on the list then presses Select.
  void SetUpChoice(std::string_view listUse, std::string_view selectUse);
  // The user chose the highlighted row of the list.
  virtual void Choose() = 0;

  int ChoiceList = 0;
  int SelectButton = 0;
};

}  // namespace kv
