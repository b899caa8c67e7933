// Who an application for payment is mailed to: the job's customer's own
// address and its contacts' addresses, the first of them ticked. The list
// is filled by a printout once the user chose to mail it, edited in
// "Select Email Recipient(s)" (DrawEmailSelect) and handed to the mailer.
#pragma once

#include <string>
#include <vector>

#include "frame/ReportFrame.h"
#include "platform/runtime/Types.h"

namespace kv {

struct DrawRecipientRow {
  BYTE TAG = 0;       // 1: receives the application
  LONG TAGICON = 1;   // 2 exactly when ticked, else 1
  std::string NAME;
  std::string ADDRESS;
};

// This thread's list, which the printouts fill and DrawEmailSelect edits.
std::vector<DrawRecipientRow>& DrawEmailRecipients();

// Fills the list for the customer: its own address, then each contact
// with an address; with none, one ticked row "add recipient here ..."
// without an address. The caller's ARCUST buffer is left as it was.
void CollectDrawRecipients(ULONG customerID);

// Ticks or unticks a row, keeping its icon with its tick.
void SetDrawRecipientTick(DrawRecipientRow& row, bool ticked);

// The message of the ticked rows that have an address, in list order.
ReportMailTarget DrawMailTarget(const std::string& subject, const std::string& text);

}  // namespace kv
