#include "receipts/posted/ReconcileListOrder.h"

#include <algorithm>

namespace kv {

namespace ReconcileListOrderInternal {

const char* const titles[] = {"", "Receipt #", "Cust ID", "Name", "Job ID", "Receipt Date", "Amount",
                              "Customer Balance"};
constexpr int columns = 8;
constexpr int jobColumn = 5;

// Negative, zero or positive as `a` comes before, with or after `b` in the
// column, ascending.
int compareIn(int column, const ReconcileRow& a, const ReconcileRow& b) {
  auto order = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
  switch (column) {
    case 3: return order(a.customer, b.customer);
    case 4: return order(a.customerName, b.customerName);
    case 5: return order(a.job, b.job);
    case 6: return order(a.date, b.date);
    case 7: return order(a.amount, b.amount);
    case 8: return order(a.customerBalance, b.customerBalance);
    default: return order(a.receipt, b.receipt);
  }
}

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

void SortReconcileRows(std::vector<ReconcileRow>& rows, const ReconcileListOrder& order) {
  using namespace ReconcileListOrderInternal;
  std::stable_sort(rows.begin(), rows.end(), [&order](const ReconcileRow& a, const ReconcileRow& b) {
    int by = compareIn(order.column, a, b);
    if (by != 0) return order.descending ? by > 0 : by < 0;
    if (datedSecond(order.column)) return a.date < b.date;
    return false;
  });
}

}  // namespace kv
