// What keeps a customer from being deleted: its posted invoices and
// receipts, which must be purged first (and may not be open or
// unreconciled), and the invoice and receipt batches, sales orders and
// price quotes that still name it, which would be left without their
// customer.
//
// A check that cannot open or read a file refuses: a locked or damaged file
// must not pass for a file without the customer's documents.
#pragma once

#include "platform/data/FileErrors.h"
#include "platform/runtime/Types.h"

namespace kv {

// Why a customer may not be deleted yet, in the order the checks are made.
enum class CustomerDeleteRefusal {
  None,
  Unreadable,            // a file to be checked could not be opened or read
  OpenInvoices,          // a posted invoice is still open
  PostedInvoices,        // posted invoices must be purged first
  UnreconciledReceipts,  // a posted receipt is not wholly applied
  PostedReceipts,        // posted receipts must be purged first
  UnpostedInvoices,      // an invoice batch holds an invoice of the customer
  UnpostedReceipts,      // a receipt batch holds a receipt of the customer
  Orders,                // a sales order is made out to the customer
  Quotes,                // a price quote is made out to the customer
};

struct CustomerDeleteCheck {
  CustomerDeleteRefusal refusal = CustomerDeleteRefusal::None;
  // For Unreadable: the error of the open or read that failed.
  ErrorSnapshot failure;
};

// Reads the customer's documents through this thread's buffers of ARINV,
// ARRCPT, ARINVREC, ARINVB, ARRCPTB, ORHEADER and ORQHEAD; opens the files
// it needs without reporting a failure (the caller tells the user) and
// closes them again.
CustomerDeleteCheck CheckCustomerDelete(ULONG customer);

}  // namespace kv
