/*
 * Scans ARRCPTB on the first field of its batch key and collects each receipt number; an empty
 * batch gives an empty list, a failed scan nullopt.
 */
#include "receipts/entry/BatchReceiptNumbers.h"

#include "platform/data/FileStatements.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARRCPTB.h"

namespace kv {

std::optional<std::vector<ULONG>> BatchReceiptNumbers(USHORT batchID) {
  std::vector<ULONG> numbers;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = batchID;
  ScanResult scan =
      ScanMatchingFields(ARRB.KEYBATCHID, 1, {&ARRB.ReceiptNumber}, [&] { numbers.push_back(ARRB.ReceiptNumber); });
  if (scan.failed()) return std::nullopt;
  return numbers;
}

}  // namespace kv
