// What the invoice batch list does around a posting by the posting engine:
// the checks of the tagged batches, the one-posting-at-a-time guard of a
// company, and what follows a posting (repeating batches rolled to their
// next dates, the posted invoices' tax documents committed).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// The task text of an invoice posting in NETUSER.
inline constexpr std::string_view InvoicePostingTask = "posting A/R Invoices";

// Whether the user may post invoices (USR:PostARInvoices); nothing when the
// user's record cannot be read (the thread's error state says why), so that
// an unreadable file never passes for a right.
std::optional<bool> MayPostInvoices(std::string_view user);

// The first refusal of the tagged batches (TAGQUE) as a message with its
// caption, or nothing when they may be posted: an invoice without a
// customer, a repeating batch holding a draw billing, or a retention billing whose amount differs from the total
// of its retention shares (ARRETRECB). A file that cannot be read refuses
// too.
struct PostingRefusal {
  std::string text;
  std::string caption;
};
std::optional<PostingRefusal> RefuseTaggedBatches();

// Takes the posting task for the signed-on user (UserID) of the company
// (COMPANYID) in one step with the test that no other user of the company
// has a task: both are made in one transaction on NETUSER, so two users
// cannot both pass the test. The user's row is added when it is missing.
//   Taken: the task is the user's now.
//   Busy: another user has a task; `refusal` holds the "Right now ..." text.
//   Failed: NETUSER could not be read or written; `refusal` says why.
enum class PostingTask { Taken, Busy, Failed };
PostingTask TakePostingTask(std::string_view task, std::string& refusal);

// Blanks the user's task again; the error text when the write failed.
std::optional<std::string> ReleasePostingTask();

// A repeating batch's next date. An unset date (0) stays unset; a move by
// months keeps the day where the month has it and takes the month's last
// day where it has not (31 January + 1 month = 28 or 29 February).
LONG RollDateByDays(LONG date, int days);
LONG RollDateByMonths(LONG date, int months);

// Rolls the invoice, due and discount dates of the invoices of every
// repeating batch in TAGQUE by the batch's frequency, through ARBATCH and
// ARINVB as the caller opened them: the posting runs it inside its own
// transaction, so that a posting is never kept without its roll. False,
// with what failed (" Saving ARInvB"), at the first read or write that
// fails; the posting then undoes all of it.
bool RollRepeatingBatches(std::string& failure);

// When the installation uses the sales-tax service (TaxServiceEnabled),
// commits the tax document of every posted invoice of the posting with
// that number that has one (the exchange of "CommitARInv", the invoice in
// the ARINV buffer), without a window; the failures are told together in
// one message at the end.
void CommitPostedTaxDocuments(LONG postingNumber);

// Whether the installation's setting TaxServiceEnabled is on.
bool TaxServiceEnabled();

}  // namespace kv
