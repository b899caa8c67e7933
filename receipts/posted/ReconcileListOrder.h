// The order of the list of posted receipts to reconcile and the marks its
// headings carry: a click on a heading sorts by that column, ascending
// ("[+]") and on a second click descending ("[-]"); a Shift+click goes
// back to the receipt number.
#pragma once

#include <string>
#include <vector>

#include "receipts/posted/PostedReconciliation.h"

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

// The rows in the order. The customer, the name and the job take the
// receipt date, ascending, as their second key.
void SortReconcileRows(std::vector<ReconcileRow>& rows, const ReconcileListOrder& order);

}  // namespace kv
