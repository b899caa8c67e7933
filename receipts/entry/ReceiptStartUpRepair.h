// The repairs the receipts list makes each time it opens, and by hand
// (Ctrl+Alt+R): retention rows written twice, and open invoices still
// marked in process by a receipt that is no longer on file.
#pragma once

#include <functional>

#include "platform/dictionary/ARINV.h"

namespace kv {

// Clears an invoice's in-process marks: no current receipt, and the pending
// and this-receipt amounts zero.
void ClearInvoiceMarks(ARINVRecord& invoice);

// Deletes each ARRETREC row whose billing invoice, amount and earlier
// invoice all equal the row read before it (in ARRR:KEYINVOICERECONCILED
// order). A failed read or delete is told and the pass goes on where it can.
void RemoveDuplicateRetentionRows();

// Clears the marks of every open invoice whose current receipt is not in
// ARRCPTB, in one transaction on ARINV when its locks can be had within 5
// seconds (else without one). `eachInvoice` is called once per open invoice
// read (the progress bar). A failed save is told and the pass goes on; a
// receipt file that cannot be read leaves the invoice alone.
void RepairInvoiceMarks(const std::function<void()>& eachInvoice = {});

}  // namespace kv
