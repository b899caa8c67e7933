// SelectEntity: "Type of Contact", what a new contact is: a plain contact,
// or the contact of one customer, vendor or employee chosen from their pick
// lists. Its three bulk runs give every customer, vendor or employee a
// contact of its own in one pass.
#pragma once

#include <functional>
#include <string>

#include "contacts/ContactLinks.h"
#include "platform/runtime/Types.h"

namespace kv {

// The answer, which the caller reads right after the window closes on the
// same thread. The caller sets SelectedEntityType to "X" before the call;
// "X" after it means nothing was chosen (or a bulk run was done).
extern std::string SelectedEntityType;  // "N", "C", "V", "E"
extern ULONG SelectedEntityID;          // the chosen record's number; 0 for "N"
// Set when a bulk run wrote contacts: the caller's lists are refreshed,
// and the caller clears it.
extern bool ContactsAdded;

void SelectEntity();

struct BulkContacts {
  long added = 0;          // contacts inserted
  bool completed = false;  // every write held and the transaction, when one started, committed
};

// The bulk run without its window: every record of the kind's file (ARCUST,
// APVENDOR or PREMP, open) without a contact gets one; a customer's
// existing contact is refreshed from the customer. `progress` hears the
// percentage done after each record.
BulkContacts AddContactsForAll(ContactLink link, const std::function<void(int)>& progress = {});

// "No records were", "One record was" or "<n> records were", then " added
// to the contact file.".
std::string ContactsAddedText(long added);

}  // namespace kv
