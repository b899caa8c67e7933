// The base of the job-billing windows whose list tags rows (the jobs to
// bill, the customers to bill, the costs marked billed): Space on the list
// and a click in its first column (the tag) change the highlighted row's
// tag; each window keeps its own tags and says what a change means.
//
// The lists are held whole in memory. A click on the heading of a column
// the window lets sort orders the rows by that column ("[+]"), again the
// other way ("[-]"), a third time back to the list's own order.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Value.h"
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

  // The columns (1-based) whose heading sorts the list; none by default.
  void sortableColumns(std::vector<int> columns) { Sortable = std::move(columns); }
  // Fills the list again, in the heading's order when one sorts it.
  virtual void refill() = 0;
  // Puts the filled rows in the heading's order: the values of the column's
  // queue field, as the runtime compares them.
  template <class Row>
  void sortByHeading(Queue<Row>& rows) {
    if (SortColumn == 0) return;
    std::vector<Row> all;
    std::vector<Value> keys;
    for (std::size_t r = 1; r <= rows.records(); ++r) {
      all.push_back(rows.row(r));
      keys.push_back(all.back().kvFields().at(static_cast<std::size_t>(SortColumn - 1)).get());
    }
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const int c = Value::compare(keys[a], keys[b]);
      return SortDescending ? c > 0 : c < 0;
    });
    rows.Free();
    for (std::size_t i : order) {
      static_cast<Row&>(rows) = all[i];
      rows.Add();
    }
  }

  Window& Form;
  const std::string ListUse;

private:
  void takeHeading(int column);

  std::vector<int> Sortable;
  int SortColumn = 0;  // 0: the list's own order
  bool SortDescending = false;
  std::vector<std::string> Headings;  // as designed
};

// The row (1-based) whose ID field holds the ID, or 0.
template <class Row, class Id>
int RowWithID(const Queue<Row>& rows, Id Row::*field, Id id) {
  for (std::size_t r = 1; r <= rows.records(); ++r) {
    if (rows.row(r).*field == id) return static_cast<int>(r);
  }
  return 0;
}

}  // namespace kv
