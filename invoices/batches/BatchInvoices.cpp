/*
 * Finds, counts and rewrites ARINVB records by the batch number they carry as text. The readers
 * clear the buffer, fill in that text and scan the matching records; a failed scan comes back as
 * an empty optional, so an unreadable file cannot pass for an empty batch. Both movers write
 * through giveBatch, but one leaves the transaction to its caller while the other begins and ends
 * its own.
 */
#include "invoices/batches/BatchInvoices.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace BatchInvoicesInternal {

// The wait for the invoice file's lock when invoices change batch.
constexpr double moveLockWait = 5;

// The record positions of the batch's invoices, listed before any is
// written so that the writes do not move the scan; nothing on a failed read.
std::optional<std::vector<std::int64_t>> invoicePositions(USHORT batchID) {
  std::vector<std::int64_t> positions;
  CLEAR(ARINVB);
  ARIB.BatchNo = BatchNoText(batchID);
  ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, [&] {
    positions.push_back(POSITION(ARINVB));
    return ScanStep::Next;
  });
  if (scan.failed()) return std::nullopt;
  return positions;
}

// Changes the batch number of whatever record the buffer holds, so the caller must have read the
// invoice just before.
bool giveBatch(USHORT to) {
  ARIB.BatchNo = BatchNoText(to);
  return ACCESS::ARINVB.Update() == Level::Benign;
}

}  // namespace BatchInvoicesInternal

std::string BatchNoText(USHORT batchID) { return std::to_string(batchID); }

std::optional<ULONG> CountBatchInvoices(USHORT batchID) {
  ULONG count = 0;
  CLEAR(ARINVB);
  ARIB.BatchNo = BatchNoText(batchID);
  ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, [&] {
    ++count;
    return ScanStep::Next;
  });
  if (scan.failed()) return std::nullopt;
  return count;
}

std::optional<std::vector<ULONG>> BatchInvoiceIDs(USHORT batchID) {
  std::vector<ULONG> ids;
  CLEAR(ARINVB);
  ARIB.BatchNo = BatchNoText(batchID);
  ScanResult scan = ScanMatchingFields(ARIB.KEYBATCHNO, 1, {&ARIB.InvoiceID}, [&] { ids.push_back(ARIB.InvoiceID); });
  if (scan.failed()) return std::nullopt;
  return ids;
}

std::optional<bool> BatchOnFile(USHORT batchID) {
  ARBATCHRecord kept = ARB;
  CLEAR(ARBATCH);
  ARB.BatchID = batchID;
  GET(ARBATCH, ARB.KEYBATCHID);
  // The code is taken right after the GET, and the caller's record goes back into the buffer
  // whatever the result.
  int code = ERRORCODE();
  ARB = kept;
  if (code == 0) return true;
  if (code == ErrorCode::RecordNotFound) return false;
  return std::nullopt;
}

bool MoveBatchInvoices(USHORT from, USHORT to) {
  using namespace BatchInvoicesInternal;
  auto positions = invoicePositions(from);
  if (!positions) return false;
  for (std::int64_t position : *positions) {
    GET(ARINVB, position);
    // Stopping here leaves the earlier invoices already rewritten, which is why the caller has to
    // roll back.
    if (ERRORCODE() != 0 || !giveBatch(to)) return false;
  }
  return true;
}

bool MoveInvoicesToBatch(const std::vector<ULONG>& invoiceIDs, USHORT to) {
  using namespace BatchInvoicesInternal;
  LOGOUT(moveLockWait, ARINVB);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving ARInvB|No invoice was moved.", "Invoices Not Moved", Icon::Hand);
    return false;
  }
  bool moved = true;
  for (ULONG id : invoiceIDs) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    // The first failure ends the loop. With IDs 7, 8 and 9 where 8 cannot be fetched, 7 was
    // already written and is undone by the rollback, and 9 is not touched.
    if (ACCESS::ARINVB.Fetch(ARIB.KEYINVOICEID) != Level::Benign || !giveBatch(to)) {
      moved = false;
      break;
    }
  }
  if (!moved) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving ARInvB|No invoice was moved.", "Invoices Not Moved", Icon::Hand);
    return false;
  }
  return true;
}

}  // namespace kv
