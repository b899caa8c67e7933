// The base of the job-billing windows whose list tags rows (the jobs to
// bill, the customers to bill, the costs marked billed): Space on the list
// and a click in its first column (the tag) change the highlighted row's
// tag; each window keeps its own tags and says what a change means.
#pragma once

#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Window.h"

namespace kv {

class TaggedListWindow : public FrameWindowManager {
public:
  TaggedListWindow(std::string_view procedure, Window& form, std::string list)
      : FrameWindowManager(procedure), Form(form), ListUse(std::move(list)) {}

  int TAKEFIELDEVENT() override;
  int TAKENEWSELECTION() override;

protected:
  // Tags or untags the highlighted row: `byKey` for Space, false for a
  // click in the tag column.
  virtual void toggleTag(bool byKey) = 0;
  // The list shows the rows, and Space reaches the window, not the locator.
  void attachList(QueueBase& rows);
  Control& tagList() { return Form[ListUse]; }

  Window& Form;
  const std::string ListUse;
};

}  // namespace kv
