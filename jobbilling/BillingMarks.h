// The billed marks of a job's cost transactions as the billed-marks editor
// (EditBillingTransactions) shows and saves them: the job-cost lines with
// a cost code, the text each shows, and the save of the marks the user
// changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dictionary/GLTRANS.h"
#include "platform/runtime/Types.h"

namespace kv {

// Whether the editor lists the transaction: a job-cost line whose cost
// code is neither blank nor all zeros.
bool BillableTransaction(const GLTRANSRecord& cost);

// The job's listed transactions that are marked billed, in the order of
// the job key: the marks as the editor reads them when it opens. Nothing
// when GLTRANS could not be read.
std::optional<std::vector<GLTRANSRecord>> MarkedTransactions(const std::string& jobID);

// The text the editor shows for a transaction: who it is of (employee,
// vendor or customer), its own text, the employee an "EMP(n)" names, the AP
// invoice number and the item of an inventory line. Reads PREMP, APVENDOR,
// ARCUST, APINV and INMASTER, which must be open.
std::string TransactionDescription(const GLTRANSRecord& cost);

// Whether the unposted invoice the transaction is being billed by is still
// in its batch (its mark is 2 and the invoice is on file). ARINVB must be
// open; its buffer then holds the invoice.
bool BilledByUnpostedInvoice(const GLTRANSRecord& cost);

// One change the user made: the transaction, whether it was marked when
// the editor read it, and whether it is marked now.
struct MarkChange {
  ULONG recordID = 0;
  BYTE billedWhenRead = 0;
  bool marked = false;
};

// Saves the changes in one transaction: a transaction marked now and
// unbilled on file becomes billed (1); one unmarked now becomes unbilled
// (its invoice link and amount billed cleared). A transaction whose mark
// changed on file since the editor read it, or that an unposted invoice
// still bills, is left as it is. False (the failure in `failure`, nothing
// saved) when a read or write failed.
bool SaveBillingMarks(const std::vector<MarkChange>& changes, std::string& failure);

}  // namespace kv
