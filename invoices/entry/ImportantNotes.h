// The notes a customer or a job marked as important, shown when an invoice
// form takes the customer or the job.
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

}  // namespace kv
