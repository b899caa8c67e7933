// Deleting unposted receipts: each receipt goes with its invoice links, the
// in-process marks of the invoices it was paying, its notes and its
// attachments, all in one transaction, so that no invoice is left held by a
// receipt that is gone and no link outlives its receipt. A batch can go
// with its receipts in the same transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Types.h"

namespace kv {

// Deletes the receipts whose numbers are given, as described above. False,
// with nothing changed, when a file could not be opened or read, a write
// failed, the transaction could not begin or the commit failed; `failure`
// then says what ("<error> Deleting ARInvReB Record"). The stored files of
// the deleted attachments are removed once the deletion is committed, and a
// user log row is written for each receipt (when activity logging is on).
// Then each deleted receipt's card payments are voided (ReceiptCardPayment.h);
// one the processor cannot void now waits for the retry pass and is told.
// `deleted` receives the receipts as they were.
bool DeleteReceipts(const std::vector<ULONG>& receiptNumbers, std::vector<ARRCPTBRecord>& deleted,
                    std::string& failure);

// One receipt.
bool DeleteReceipt(ULONG receiptNumber, std::string& failure);

// Every receipt of the batch, and with `withBatch` the batch record too, in
// one transaction; the batch deletion is logged as well. False, with
// nothing changed, as for DeleteReceipts.
bool DeleteReceiptBatch(USHORT batchID, bool withBatch, std::string& failure);

// The user log text of a deleted receipt: "Deleted receipt from customer
// (5) Name for $500.00".
std::string DeletedReceiptAction(const ARRCPTBRecord& receipt);

}  // namespace kv
