// The customer numbers a new customer may take, offered in the form's
// number pick list: the gaps below the next number, the next number itself
// and a last row "Higher" that lets the user type a number of his own.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Queue.h"

namespace kv {

// One row of the pick list: the number right-aligned in 8 characters, or
// "Higher" with the number 0.
struct CustomerNumberRow {
  STRING<8> Text;
  ULONG Number = 0;
  std::vector<FieldRef> kvFields();
};

// At most this many gaps are offered. A file whose numbers jump far (a
// customer numbered 5,000,000 among a few hundred) would otherwise list
// millions of rows; the lowest free numbers are the ones that matter, and
// "Higher" still takes any number.
constexpr std::size_t MaxOfferedGaps = 1000;

// The numbers below `next` that are not `inUse` (ascending, at most
// MaxOfferedGaps of them), then `next`.
std::vector<ULONG> FreeCustomerNumbers(std::vector<ULONG> inUse, ULONG next);

// The row text of a number ("n_8b": right-aligned in 8 characters).
std::string CustomerNumberText(ULONG number);

// Fills the pick list: one row per number, then "Higher".
void FillCustomerNumberPick(Queue<CustomerNumberRow>& pick, const std::vector<ULONG>& numbers);
// After a customer was saved with `used` and the next one primed with
// `next`: `used` leaves the list, `next` joins it (once), and the rows are
// in order again.
void RefreshCustomerNumberPick(Queue<CustomerNumberRow>& pick, ULONG used, ULONG next);
// The row (1-based) that holds `number`; 0 when none does.
std::size_t CustomerNumberRowOf(Queue<CustomerNumberRow>& pick, ULONG number);

}  // namespace kv
