// The order of the list of posted receipts to reconcile and the marks its
// headings carry: a click on a heading sorts by that column, ascending
// ("[+]") and on a second click descending ("[-]"); a Shift+click goes
// back to the receipt number.
#pragma once

#include <string>
#include <vector>


namespace kv {

struct ReconcileListOrder {
  int column = 2;  // the receipt number
  bool descending = false;
  std::vector<std::string> headings;  // the eight headings as shown
};

// The order as the list opens: by receipt number, plain headings. Without
// jobs (`generic`) the "Job ID" heading is blank.
ReconcileListOrder ReconcileListOrderAtOpening(bool generic);

// A click on the heading of `column` (from 1). False when the click sorts
// nothing: the mark column, and a blank "Job ID" heading.
bool ClickReconcileHeading(ReconcileListOrder& order, int column, bool shift);

// A column the rows sort by (from 1), and whether it sorts downward.
struct ReconcileSortColumn {
  int column;
  bool descending;
  bool operator==(const ReconcileSortColumn&) const = default;
};

// The columns the rows sort by in the order, first to last: the clicked
// column and, after the customer, the name or the job, the receipt date
// ascending. None for the receipt number, which is the order of the
// receipts' key (read backwards when descending); rows equal in every
// column keep the receipt number's order.
std::vector<ReconcileSortColumn> ReconcileSortColumns(const ReconcileListOrder& order);

}  // namespace kv
