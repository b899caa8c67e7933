// Merging the unposted invoices of one batch that belong together: the
// same customer, purchase order number, description (letter case counts)
// and tax code, and also the same kind, prepaid state and job, none of them
// paid by card. The first invoice of a group in the batch's order takes the
// lines, freight, charges, retention and discount of the others, with
// their commissions, notes and attachments; its taxes and total are worked
// out again and its date set as the user chose; the others are deleted.
#pragma once

#include <span>
#include <string>

#include "platform/runtime/Types.h"

namespace kv {

class File;

enum class MergedInvoiceDate : BYTE { Earliest = 0, Latest = 1, Specified = 2 };

struct InvoiceMergeResult {
  long absorbed = 0;     // the invoices merged into others
  std::string failure;   // what could not be read or written; empty when none
};

// The merge, inside the caller's transaction over ARINVB, ARDETB, ARINVC,
// NOTES and IMAGES (InvoiceMergeFiles): the caller commits or rolls back.
// A specified date of 0 keeps each survivor's date. The first failure ends
// the merge and is returned; the caller must then roll back.
InvoiceMergeResult MergeBatchInvoices(USHORT batchID, MergedInvoiceDate choice, LONG specifiedDate);

// The files the merge writes, for the caller's LOGOUT.
std::span<File* const> InvoiceMergeFiles();

// "The system has found one invoice that can be merged|into a matching
// invoice.|Do you wish to proceed?" and its plural.
std::string MergeQuestion(long absorbed);

}  // namespace kv
