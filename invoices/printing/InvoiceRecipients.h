// Who the PDF of one printed invoice is mailed to: the customer's own
// address and its contacts' addresses, the first of them chosen.
#pragma once

#include <string>
#include <vector>

#include "frame/ReportFrame.h"
#include "platform/runtime/Types.h"

namespace kv {

struct InvoiceRecipientRow {
  BYTE Selected = 0;
  LONG Mark = 1;            // 2 on the row chosen first, 1 on the others
  std::string Name;
  std::string Address;
  std::string Kind;         // "Main Contact" or the contact's title
};

// This thread's list, which the recipient chooser edits.
std::vector<InvoiceRecipientRow>& ThisThreadInvoiceRecipients();

// Fills this thread's list for the customer in the ARCUST buffer: the
// customer's address, then each contact with an address; with none, one
// chosen row "add recipient here ..." without an address.
void CollectInvoiceRecipients();

// "Send separate message to each recipient" as last chosen on this thread.
BYTE& SeparateInvoiceEmails();

// Who one invoice's PDF goes to: every chosen row with an address, with the
// run's subject and message, in one message or, when the user asked for
// separate messages, one each.
ReportMailTarget InvoiceMailTarget();

}  // namespace kv
