// The windows of the invoice e-mail run share the queue row they work on:
// the e-mail window reads a row and names it here before it opens the
// recipient window on it.
#pragma once

#include <cstddef>

namespace kv {

// This thread's current row of the run's e-mail queue, from 1; 0 none.
std::size_t& CurrentInvoiceEmailRow();

// "Select email recipient(s)": the recipients of the current row.
void UpdateEmailInvoiceQ();

// "Email Invoices to Customers": mails the invoices of this thread's run.
void EmailInvoices();

}  // namespace kv
