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
// The customer's row in this thread's list (from 1); 0 when it has none.
long ActiveCustomerRowOf(ULONG customerId);
// A customer chosen on an invoice form joins the list, or has its name
// brought up to date, active or not: the form's drop list shows the name
// of the invoice's customer. The list stays in name order.
void KeepChosenCustomer(ULONG customerId, std::string_view name);

}  // namespace kv
