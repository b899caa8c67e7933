/*
 * Orders the aging view's rows by a chosen column and works out the next heading mark. A column
 * number is turned into a comparison by keyOf, and an empty comparison means that the column does
 * not sort. AgingColumnSorts and SortAgingRows both ask keyOf, so they cannot disagree about which
 * columns sort.
 */
#include "reports/aging/AgingViewSort.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "platform/runtime/Strings.h"

namespace kv {

namespace AgingViewSortInternal {

using Less = std::function<bool(const AgingViewRow&, const AgingViewRow&)>;

// Makes a "less than" out of a function that gives a row's key; a key of several parts compares
// part by part, the first difference deciding.
template <class Key>
Less by(Key key) {
  return [key](const AgingViewRow& a, const AgingViewRow& b) { return key(a) < key(b); };
}

// The column's key; nullptr for the flag column.
Less keyOf(int column) {
  switch (column) {
    case 1: return by([](const AgingViewRow& r) { return std::tie(r.customerId, r.table, r.date); });
    // Names that differ only in letter case count as equal here, and their rows go on to table and
    // date.
    case 2: return by([](const AgingViewRow& r) { return std::make_tuple(UPPER(r.customerName), r.table, r.date); });
    case 3: return by([](const AgingViewRow& r) { return r.invRcptNo; });
    case 4: return by([](const AgingViewRow& r) { return r.rep; });
    case 5: return by([](const AgingViewRow& r) { return r.fiscalPeriod; });
    case 6: return by([](const AgingViewRow& r) { return r.date; });
    case 7: return by([](const AgingViewRow& r) { return r.dueDate; });
    case 8: return by([](const AgingViewRow& r) { return r.job; });
    case 9: return by([](const AgingViewRow& r) { return r.discRet; });
    case 11: return by([](const AgingViewRow& r) { return r.current; });
    case 12: return by([](const AgingViewRow& r) { return r.aging1; });
    case 13: return by([](const AgingViewRow& r) { return r.aging2; });
    case 14: return by([](const AgingViewRow& r) { return r.aging3; });
    case 15: return by([](const AgingViewRow& r) { return r.agingLast; });
    case 16: return by([](const AgingViewRow& r) { return r.ref; });
    default: return nullptr;
  }
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace AgingViewSortInternal

bool AgingColumnSorts(int column) { return AgingViewSortInternal::keyOf(column) != nullptr; }

void SortAgingRows(AgingViewRecords& rows, int column, bool ascending) {
  AgingViewSortInternal::Less less = AgingViewSortInternal::keyOf(column);
  if (!less) return;
  // Descending swaps the two rows instead of negating the result: a negated "less" would put equal
  // rows before each other, which is no valid order for a sort.
  if (ascending) rows.sort(less);
  else rows.sort([&](const AgingViewRow& a, const AgingViewRow& b) { return less(b, a); });
}

void SortAgingRowsByCustomer(AgingViewRecords& rows) { SortAgingRows(rows, 1, true); }

HeadingClick ClickOnHeading(const std::string& shown, const std::string& caption) {
  // Successive clicks on "Due" show "Due[+]", "Due[-]" and "Due[+]" again. The second test treats
  // a caption that itself ends in "[+]" as not yet sorted.
  if (AgingViewSortInternal::endsWith(shown, "[+]") && shown != caption) return {caption + "[-]", false};
  return {caption + "[+]", true};
}

}  // namespace kv
