// The unposted invoices of an invoice batch: they carry the batch's ID as
// text in ARIB:BatchNo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// The text an invoice's ARIB:BatchNo holds for the batch.
std::string BatchNoText(USHORT batchID);

// The number of invoices in the batch; nothing when ARINVB could not be
// read (the thread's error state says why). ARINVB must be open.
std::optional<ULONG> CountBatchInvoices(USHORT batchID);

// The IDs of the batch's invoices in the order of ARINVB's batch key, read
// from the file (only the IDs); nothing when ARINVB could not be read (the
// thread's error state says why). ARINVB must be open; its buffer holds no
// current record afterwards.
std::optional<std::vector<ULONG>> BatchInvoiceIDs(USHORT batchID);

// Whether a batch with this ID is on file; nothing when ARBATCH could not
// be read. ARBATCH must be open.
std::optional<bool> BatchOnFile(USHORT batchID);

// Gives every invoice of batch `from` the batch `to`, each written back
// (a failed write is told by the file manager). Meant to run inside the
// caller's transaction on ARINVB: false when an invoice could not be read
// or written, and the caller rolls back.
bool MoveBatchInvoices(USHORT from, USHORT to);

// Gives the invoices whose IDs are listed the batch `to`; their lines,
// commissions, notes and attachments stay with them. Runs in a transaction
// of its own: false (and nothing moved) when it could not begin, an
// invoice could not be read or written, or the commit failed; each failure
// is told.
bool MoveInvoicesToBatch(const std::vector<ULONG>& invoiceIDs, USHORT to);

}  // namespace kv
