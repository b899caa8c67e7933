// DeactivateCustomers: "Deactivate Customers", which lists the active
// customers without posted invoices, payments or receipts after a date and
// marks those the user tags inactive, with a change note each when the
// company keeps change notes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// A customer without activity after the date, as the window lists it.
struct IdleCustomer {
  ULONG CustomerID = 0;
  std::string CustomerName;
  LONG LastActivity = 0;  // a day number; 0 none
};

// The active customers whose posted invoices (invoice and paid dates) and
// posted receipts all lie on or before `date`, in name order. Reads ARCUST,
// ARINV and ARRCPT, which must be open. None when one of them cannot be
// read (the error state says which and why): a customer whose documents
// cannot be read is never listed as idle.
std::optional<std::vector<IdleCustomer>> FindIdleCustomers(LONG date);
// "mm/dd/yy", or "No Activity" for 0.
std::string LastActivityText(LONG date);

// What a run of "Deactivate Tagged Customers" did.
struct DeactivationResult {
  long changed = 0;      // customers marked inactive and committed
  long notes = 0;        // change notes written
  bool committed = false;
  // Why no customer was changed: the transaction could not begin (another
  // station holds the customers), a customer could not be written (named),
  // or the commit failed. Empty otherwise.
  std::string failure;
};
// Marks the customers inactive in one transaction on ARCUST and NOTES,
// with a change note each when `withNotes`. A customer that can no longer
// be read is left out. Every customer is changed, or none: nothing is
// written when the transaction cannot begin within 5 seconds, and a
// customer that cannot be written undoes the others. A note that cannot be
// written is told by the file manager of NOTES and the run goes on. The
// transaction always ends. Shows no message of its own.
DeactivationResult DeactivateTagged(const std::vector<ULONG>& customers, bool withNotes);

void DeactivateCustomers();

}  // namespace kv
