// The look-ups that the format forms share for their range entries: a
// customer, a job (with the job search by ID or name first) and a
// receivable account must exist; when a typed one does not, its pick list
// opens, and a completed pick replaces the value. The pick lists are the
// customer list and the job-cost and ledger libraries' lists, reached by
// name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class Window;

// Runs a pick list with request 4; true when the user picked a record,
// which the list leaves in its file's buffer.
bool PickFromList(std::string_view procedure);

// The pick lists, opened with request 4 on the value given. True when the
// user picked one; the value is then replaced.
bool PickCustomer(ULONG& customer);
bool PickJob(STRING<10>& job);
bool PickAccount(DECIMAL<15, 2>& account);

// A typed value that is not on file opens the pick list. True when the
// value is on file (or blank) or the user picked one; false when the user
// did not, and the caller puts the cursor back into the entry.
bool CheckTypedCustomer(ULONG& customer);
bool CheckTypedAccount(DECIMAL<15, 2>& account);
// The job search comes first, placed at the entry's screen position.
bool CheckTypedJob(STRING<10>& job, Window& window, int entry);

// An account of the ledger (text, "1200-00") as the formats keep it (a
// number with two places, 1200.00), and back.
DECIMAL<15, 2> AccountAsNumber(std::string_view account);
std::string AccountAsText(const DECIMAL<15, 2>& account);

// What REPORTFILTER holds while an account entry has the focus: the ledger's
// pick list then shows receivable accounts.
inline constexpr const char* ReceivableAccounts = "Receivable Accounts";

}  // namespace kv
