// Sorting the rows of the aging view by the column whose heading was
// clicked, and the headings that say which way a column is sorted.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "reports/aging/AgingViewRows.h"

namespace kv {

// The list's columns: 1 Cust, 2 Name, 3 Inv/Rcpt #, 4 Rep, 5 FP, 6 Date,
// 7 Due, 8 Job, 9 Disc / Ret, 10 the discount/retention flag, 11 Current,
// 12 to 15 the overdue buckets, 16 Ref.
inline constexpr int AgingViewColumns = 16;
inline constexpr int AgingViewFlagColumn = 10;

// Whether a click on the column's heading sorts (the flag column does not).
bool AgingColumnSorts(int column);

// Sorts by one column; rows of equal keys keep their order. The customer
// ID and name columns sort then by table ("ARInv" before "ARRcpt") and
// date, ascending; the "FP" column by the period's number, not its label.
// The rows stay in their work file: the sort holds a few megabytes of them
// at a time however many there are.
void SortAgingRows(AgingViewRecords& rows, int column, bool ascending);

// The order the report added the rows in: customer, table, date.
void SortAgingRowsByCustomer(AgingViewRecords& rows);

// What a click on a heading that shows `shown` does to the column whose
// plain caption is `caption`: a plain heading (or one marked "[-]") sorts
// ascending and is marked "[+]"; one marked "[+]" sorts descending and is
// marked "[-]".
struct HeadingClick {
  std::string heading;
  bool ascending = true;
};
HeadingClick ClickOnHeading(const std::string& shown, const std::string& caption);

// Sorts a view's rows by one key either way; rows of equal keys keep their
// order, so a sort never moves the rows it cannot tell apart.
template <class Row>
void SortViewRowsBy(std::vector<Row>& rows, const std::function<bool(const Row&, const Row&)>& less, bool ascending) {
  if (!less) return;
  if (ascending) std::stable_sort(rows.begin(), rows.end(), less);
  else std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return less(b, a); });
}

}  // namespace kv
