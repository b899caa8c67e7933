// The repairs the receipts list makes each time it opens, and by hand
// (Ctrl+Alt+R): retention rows written twice, and what a receipt that is
// no longer on file (or was never saved) left: invoices still marked in
// process by it, and its links.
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

// Repairs what receipts left behind, in one transaction on ARRCPTB, ARINV,
// ARINVREB, IMAGES and NOTES when its locks can be had within 5 seconds:
// - a new invoice receipt that a program left unsaved when it ended (no
//   customer, and no station holds its number) is removed with its
//   attachments and notes;
// - every open invoice whose current receipt is neither an unposted receipt
//   on file nor a posted one (whose reconciliation has it in process) has
//   its marks cleared;
// - the links of receipts no longer on file are removed.
// When the locks cannot be had, only the marks are repaired, without a
// transaction. `eachInvoice` is called once per open invoice read (the
// progress bar). A failed save or delete is told and the pass goes on; a
// receipt file that cannot be read leaves the invoice alone. ARRCPTB,
// ARRCPT, ARINV, ARINVREB, IMAGES and NOTES must be open.
void RepairInvoiceMarks(const std::function<void()>& eachInvoice = {});

}  // namespace kv
