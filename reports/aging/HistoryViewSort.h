// Sorting the rows of the history view by the column whose heading was
// clicked, and the totals and count under its list.
#pragma once

#include <vector>

#include "platform/runtime/Decimal.h"
#include "reports/aging/HistoryViewRows.h"

namespace kv {

// The list's columns: 1 Cust, 2 Name, 3 Inv/Rcpt #, 4 Rep, 5 Date, 6 Due,
// 7 FP, 8 Job ID, 9 Amount, 10 Disc Ret, 11 the discount/retention flag,
// 12 Received, 13 Remaining, 14 Check #, 15 Type, 16 Ref.
inline constexpr int HistoryViewColumns = 16;
inline constexpr int HistoryViewFlagColumn = 11;

// Whether a click on the column's heading sorts (the flag column does not).
bool HistoryColumnSorts(int column);

// Sorts by one column; rows of equal keys keep their order. The customer
// ID and name columns sort then by table and date, ascending; "FP" by the
// period's number, not its label.
void SortHistoryRows(std::vector<HistoryViewRow>& rows, int column, bool ascending);

// The order the report added the rows in: customer, table, date.
void SortHistoryRowsByCustomer(std::vector<HistoryViewRow>& rows);

struct HistoryViewTotals {
  DECIMAL<15, 2> amount, discRet, received, remaining;
};
HistoryViewTotals HistoryViewTotalsOf(const std::vector<HistoryViewRow>& rows);

}  // namespace kv
