/*
 * Maps a column number to a comparison of two rows, and adds up the money columns. keyOf is the
 * single table behind both HistoryColumnSorts and SortHistoryRows, so a column added there becomes
 * clickable and sortable together. The sorting itself is done by SortViewRowsBy, which also
 * receives the direction.
 */
#include "reports/aging/HistoryViewSort.h"

#include <functional>
#include <tuple>

#include "platform/runtime/Strings.h"
#include "reports/aging/AgingViewSort.h"

namespace kv {

namespace HistoryViewSortInternal {

using Less = std::function<bool(const HistoryViewRow&, const HistoryViewRow&)>;

template <class Key>
Less by(Key key) {
  // The key function is captured by value because the returned comparison outlives this call.
  return [key](const HistoryViewRow& a, const HistoryViewRow& b) { return key(a) < key(b); };
}

// The column's key; nullptr for the flag column.
Less keyOf(int column) {
  switch (column) {
    case 1: return by([](const HistoryViewRow& r) { return std::tie(r.customerId, r.table, r.date); });
    // The tuple must own the uppercased name, which is computed for the comparison; std::tie, as
    // used for the customer ID, would hold only references.
    case 2: return by([](const HistoryViewRow& r) { return std::make_tuple(UPPER(r.customerName), r.table, r.date); });
    case 3: return by([](const HistoryViewRow& r) { return r.invRcptNo; });
    case 4: return by([](const HistoryViewRow& r) { return r.rep; });
    case 5: return by([](const HistoryViewRow& r) { return r.date; });
    case 6: return by([](const HistoryViewRow& r) { return r.dueDate; });
    case 7: return by([](const HistoryViewRow& r) { return r.fiscalPeriod; });
    case 8: return by([](const HistoryViewRow& r) { return r.job; });
    case 9: return by([](const HistoryViewRow& r) { return r.amount; });
    case 10: return by([](const HistoryViewRow& r) { return r.discRet; });
    case 12: return by([](const HistoryViewRow& r) { return r.received; });
    case 13: return by([](const HistoryViewRow& r) { return r.remaining; });
    case 14: return by([](const HistoryViewRow& r) { return r.checkNo; });
    case 15: return by([](const HistoryViewRow& r) { return r.type; });
    case 16: return by([](const HistoryViewRow& r) { return r.ref; });
    // Catches the flag column and numbers outside the list; the empty function is what
    // HistoryColumnSorts compares with nullptr.
    default: return nullptr;
  }
}

}  // namespace HistoryViewSortInternal

bool HistoryColumnSorts(int column) { return HistoryViewSortInternal::keyOf(column) != nullptr; }

void SortHistoryRows(std::vector<HistoryViewRow>& rows, int column, bool ascending) {
  SortViewRowsBy(rows, HistoryViewSortInternal::keyOf(column), ascending);
}

void SortHistoryRowsByCustomer(std::vector<HistoryViewRow>& rows) { SortHistoryRows(rows, 1, true); }

HistoryViewTotals HistoryViewTotalsOf(const std::vector<HistoryViewRow>& rows) {
  HistoryViewTotals t;
  for (const HistoryViewRow& r : rows) {
    t.amount += r.amount;
    // Discounts and retentions go into one sum, as drFlag is not looked at.
    t.discRet += r.discRet;
    t.received += r.received;
    t.remaining += r.remaining;
  }
  return t;
}

}  // namespace kv
