// The customer-name list of the invoice forms: the active customers whose
// name is not blank, in order of the upper-cased name, with their numbers.
// The forms' customer drop-down shows it; the batch list fills it when it
// opens, and a customer chosen on a form joins it or renames its row. Each
// thread has its own, as every value the invoice forms share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Field.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"

namespace kv {

struct CustomerNameRow {
  STRING<50> CustomerName;
  ULONG CustomerID = 0;
  std::vector<FieldRef> kvFields();
};

// This thread's list.
Queue<CustomerNameRow>& CustomerNameList();

// Fills the list from ARCUST when it is empty: every active customer with a
// name. A file that cannot be read leaves what was read.
void FillCustomerNameList();

// A customer chosen on a form: added when the list lacks it, its name
// replaced when the list has another; the list stays in name order.
void RememberCustomerName(ULONG customerID, std::string_view name);

// The row of the customer (1-based); 0 when the list lacks it.
long CustomerNameRowOf(ULONG customerID);

}  // namespace kv
