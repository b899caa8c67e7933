// The base of the job-billing windows whose list tags rows (the jobs to
// bill, the customers to bill, the costs marked billed): Space on the list
// and a click in its first column (the tag) change the highlighted row's
// tag; each window keeps its own tags and says what a change means.
//
// The lists page by key (TaggedBrowse): they hold the rows they show, so
// a file of any size opens at once. A click on the heading of a column the
// window lets sort orders the rows by that column ("[+]"), again the other
// way ("[-]"), a third time back to the list's own order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Window.h"

namespace kv {

// The list of a tagging window: Space reaches the window (it tags, it is
// never typed into the list's search), a heading sorts only the columns
// the window lets sort, and every cell of an odd row lies on the green bar.
class TaggedBrowse : public BROWSECLASS {
public:
  // The columns (1-based) whose heading sorts the list; none by default.
  void SortableColumns(std::vector<int> columns);
  int TakeEvent() override;
  int TAKEKEY() override;
  CellColors ROWCOLORS(int row, int column) const override;

private:
  std::vector<int> sortable_;
};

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
  // Space on the list reaches the window.
  void alertSpace();

  Window& Form;
  const std::string ListUse;
};

}  // namespace kv
