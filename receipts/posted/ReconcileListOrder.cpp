/*
 * Keeps the list's sort state and its heading texts in step. A click first settles column and
 * direction, then rewrites the titles and marks the sorted one; the sort columns are later derived
 * from that state alone. A blank job heading is itself the sign that jobs are not shown, so it
 * must stay blank through every click.
 */
#include "receipts/posted/ReconcileListOrder.h"

#include <iterator>

namespace kv {

namespace ReconcileListOrderInternal {

const char* const titles[] = {"", "Receipt #", "Cust ID", "Name", "Job ID", "Receipt Date", "Amount",
                              "Customer Balance"};
constexpr int columns = 8;
constexpr int receiptColumn = 2;
constexpr int jobColumn = 5;
constexpr int dateColumn = 6;

bool datedSecond(int column) { return column == 3 || column == 4 || column == 5; }

}  // namespace ReconcileListOrderInternal

ReconcileListOrder ReconcileListOrderAtOpening(bool generic) {
  using namespace ReconcileListOrderInternal;
  ReconcileListOrder order;
  order.headings.assign(std::begin(titles), std::end(titles));
  if (generic) order.headings[jobColumn - 1] = "";
  return order;
}

bool ClickReconcileHeading(ReconcileListOrder& order, int column, bool shift) {
  using namespace ReconcileListOrderInternal;
  if (column < 1 || column > columns || order.headings.size() != columns) return false;
  bool jobsShown = !order.headings[jobColumn - 1].empty();
  if (shift) {
    order.column = 2;
    order.descending = false;
  } else {
    if (column == 1 || (column == jobColumn && !jobsShown)) return false;
    // The heading's own text decides the direction, so it is read before the loop below resets it:
    // "Amount" becomes "Amount[+]", then "Amount[-]", then "Amount[+]" again.
    order.descending = order.headings[column - 1] == std::string(titles[column - 1]) + "[+]";
    order.column = column;
  }
  for (int c = 2; c <= columns; ++c) {
    if (c == jobColumn && !jobsShown) continue;
    order.headings[c - 1] = titles[c - 1];
  }
  if (!shift) order.headings[column - 1] += order.descending ? "[-]" : "[+]";
  return true;
}

std::vector<ReconcileSortColumn> ReconcileSortColumns(const ReconcileListOrder& order) {
  using namespace ReconcileListOrderInternal;
  if (order.column == receiptColumn) return {};
  std::vector<ReconcileSortColumn> columns = {{order.column, order.descending}};
  // Column 4 descending gives {4, true}, {6, false}.
  if (datedSecond(order.column)) columns.push_back({dateColumn, false});
  return columns;
}

}  // namespace kv
