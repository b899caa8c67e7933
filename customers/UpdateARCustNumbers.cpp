/*
 * Works out which customer numbers are still free and keeps them as the rows of a pick list.
 * FreeCustomerNumbers gives the numbers, FillCustomerNumberPick builds the list from such numbers,
 * and RefreshCustomerNumberPick later changes it in place after a save. The queue passed in is the
 * only state they share.
 */
#include "customers/UpdateARCustNumbers.h"

#include <algorithm>

#include "platform/runtime/Picture.h"

namespace kv {

std::vector<FieldRef> CustomerNumberRow::kvFields() { return {fieldRef(Text), fieldRef(Number)}; }

// The sorted numbers and the counter advance together, so one pass is enough and duplicates do no
// harm. With 1, 2 and 5 in use and 7 as next, the result is 3, 4, 6, 7. The cap counts gaps only;
// next is added after it.
std::vector<ULONG> FreeCustomerNumbers(std::vector<ULONG> inUse, ULONG next) {
  std::sort(inUse.begin(), inUse.end());
  std::vector<ULONG> free;
  auto used = inUse.begin();
  for (ULONG n = 1; n < next && free.size() < MaxOfferedGaps; ++n) {
    while (used != inUse.end() && *used < n) ++used;
    if (used == inUse.end() || *used != n) free.push_back(n);
    // Past the last number in use every number is free; jump to the end.
    if (used == inUse.end()) {
      for (ULONG m = n + 1; m < next && free.size() < MaxOfferedGaps; ++m) free.push_back(m);
      break;
    }
  }
  free.push_back(next);
  return free;
}

std::string CustomerNumberText(ULONG number) { return FORMAT(Value(static_cast<long long>(number)), "n_8b"); }

namespace UpdateARCustNumbersInternal {

void addRow(Queue<CustomerNumberRow>& pick, ULONG number) {
  pick.Text = CustomerNumberText(number);
  pick.Number = number;
  pick.Add();
}

void addHigher(Queue<CustomerNumberRow>& pick) {
  pick.Text = "Higher";
  pick.Number = 0;
  pick.Add();
}

}  // namespace UpdateARCustNumbersInternal

void FillCustomerNumberPick(Queue<CustomerNumberRow>& pick, const std::vector<ULONG>& numbers) {
  using namespace UpdateARCustNumbersInternal;
  pick.Free();
  for (ULONG n : numbers) addRow(pick, n);
  addHigher(pick);
}

std::size_t CustomerNumberRowOf(Queue<CustomerNumberRow>& pick, ULONG number) {
  for (std::size_t row = 1; row <= pick.records(); ++row) {
    const CustomerNumberRow& r = pick.row(row);
    // "Higher" carries the number 0, so a lookup of 0 must not take it for a number's row.
    if (r.Number == number && !(r.Text == "Higher")) return row;
  }
  return 0;
}

void RefreshCustomerNumberPick(Queue<CustomerNumberRow>& pick, ULONG used, ULONG next) {
  using namespace UpdateARCustNumbersInternal;
  if (std::size_t row = CustomerNumberRowOf(pick, used)) {
    pick.Get(static_cast<long>(row));
    pick.Delete();
  }
  if (!CustomerNumberRowOf(pick, next)) addRow(pick, next);
  // Numbers stand right-aligned, so their text sorts as the numbers do, and
  // before "Higher".
  pick.Sort({ascending(&CustomerNumberRow::Text)});
}

}  // namespace kv
