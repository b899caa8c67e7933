// The notes a customer, a job, an item or a cost code marked as important,
// shown when an invoice form or an invoice line takes it.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// The note's text, trailing blanks off, broken into lines for a message
// box: from the 50th character on, the first blank of each further stretch
// becomes "|", and the next break is looked for 50 characters after it.
std::string WrapNoteText(std::string_view text);

// Shows, one message each ("Important Customer Note"), the customer's notes
// whose reminder letters hold `reminderType`: "A" for the invoice's
// customer, "C" for the customer of the invoice's job.
void ShowImportantCustomerNotes(ULONG customerID, char reminderType);

// Shows the job's notes whose reminder letters hold "B" ("Important Job Note").
void ShowImportantJobNotes(std::string_view jobID);

// Shows the job's notes whose reminder letters hold `reminderType`, each
// under the job's ID and name ("Job (J-1) City Hall|heading|note", the
// note unbroken), as the receipt forms show them ("Important Job Note").
void ShowImportantJobNotesWithName(std::string_view jobID, std::string_view jobName, char reminderType);

// Shows the item's notes whose reminder letters hold `reminderType` ("C"
// on invoices, "E" on orders and quotes; "Important Item Note"), when a
// line takes the item.
void ShowImportantItemNotes(std::string_view itemID, char reminderType = 'C');

// Shows the notes of a job's cost code (the clipped job ID followed by the
// code) whose reminder letters hold `reminderType` ("Important Cost Code
// Note"): "A" for a code picked from the list, "B" for one typed.
void ShowImportantCostCodeNotes(std::string_view jobID, std::string_view costCode, char reminderType);

}  // namespace kv
