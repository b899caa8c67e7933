/*
 * Collects a batch's receipt numbers by positioning on the batch key and reading forward until the
 * batch ID changes.
 */
#include "frame/BatchReceipts.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARRCPTB.h"

namespace kv {

std::optional<std::vector<ULONG>> ReceiptsOfBatch(USHORT batchID) {
  std::vector<ULONG> numbers;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = batchID;
  SET(ARRB.KEYBATCHID, ARRB.KEYBATCHID);
  for (;;) {
    NEXT(ARRCPTB);
    // Running off the end of the file is a normal finish; any other error drops the numbers
    // gathered so far, so a partial list is never returned.
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) return std::nullopt;
    if (ARRB.BATCHID != batchID) break;
    numbers.push_back(ARRB.ReceiptNumber);
  }
  return numbers;
}

}  // namespace kv
