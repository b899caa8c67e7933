/*
 * Reads a request code into a source and receipt number, and counts the receipts such a request
 * selects. Counting goes through the shared record buffers, so each branch copies its buffer first
 * and puts it back before returning. A read that failed gives -1, which keeps it apart from a true
 * count of 0.
 */
#include "receipts/posted/CashReceiptRequest.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"

namespace kv {

CashReceiptRequest CashReceiptRequestOf(const Decimal& code) {
  Decimal whole = code.truncated(0);
  Decimal fraction = code - whole;
  ULONG receipt = static_cast<ULONG>(whole.toInt64());
  // Zero has no fraction either, so it must be caught before the next test would take it for
  // posted receipt 0. Of the others, 1204 and 1204.7 give posted receipt 1204, and 1204.9 gives
  // unposted receipt 1204.
  if (code.isZero()) return {CashReceiptSource::Batch, 0};
  if (fraction.isZero() || fraction == *Decimal::parse("0.7")) return {CashReceiptSource::Posted, receipt};
  return {CashReceiptSource::Unposted, receipt};
}

long long CountRequestedReceipts(const CashReceiptRequest& request, USHORT batch) {
  long long count = 0;
  switch (request.source) {
    case CashReceiptSource::Batch: {
      ARRCPTBRecord kept = ARRB;
      CLEAR(ARRCPTB);
      ARRB.BATCHID = batch;
      ScanResult scan = ScanMatching(ARRCPTBRecord::KEYBATCHID, 1, [&] { ++count; });
      ARRB = kept;
      return scan.failed() ? -1 : count;
    }
    case CashReceiptSource::Unposted: {
      ARRCPTBRecord kept = ARRB;
      CLEAR(ARRCPTB);
      ARRB.ReceiptNumber = request.receipt;
      GET(ARRCPTB, ARRCPTBRecord::KEYRECEIPTNUMBER);
      int error = ERRORCODE();
      ARRB = kept;
      return error == 0 ? 1 : (error == ErrorCode::RecordNotFound ? 0 : -1);
    }
    case CashReceiptSource::Posted: {
      ARRCPTRecord kept = ARR;
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = request.receipt;
      GET(ARRCPT, ARRCPTRecord::KEYRECEIPTNUMBER);
      int error = ERRORCODE();
      ARR = kept;
      return error == 0 ? 1 : (error == ErrorCode::RecordNotFound ? 0 : -1);
    }
  }
  return 0;
}

}  // namespace kv
