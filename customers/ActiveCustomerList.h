// The active-customer list: this thread's customers that are active and
// have a name, in upper-case name order, offered in drop-down lists. Filled
// on first use; the customer form keeps it current as it saves customers.
#pragma once

#include <string_view>
#include <vector>

#include "platform/runtime/Queue.h"

namespace kv {

struct ActiveCustomerRow {
  ULONG CustomerID = 0;
  STRING<50> Name;
  std::vector<FieldRef> kvFields();
};

// This thread's list; it lives as long as the thread.
Queue<ActiveCustomerRow>& ActiveCustomers();
// Fills the list from the customer file when it is empty (the file must be
// open); answers the number of rows.
long FillActiveCustomers();
// A customer just saved: an active customer with a name joins the list or
// has its name brought up to date; an inactive or nameless one leaves it.
// A list that was never filled stays empty, to be filled on its first use.
void KeepActiveCustomerCurrent(ULONG customerId, std::string_view name, bool active);

}  // namespace kv
