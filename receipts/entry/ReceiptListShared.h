// What the receipts list hands to the receipt and batch forms it opens.
// Each list window holds its own (the forms run on its thread and find it
// through CurrentReceiptList), so two lists open at once never see each
// other's choices.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

struct ReceiptListShared {
  std::string ReceiptKindChoice;  // "I" invoice receipt, "M" miscellaneous, "" none
  BYTE DistributionMode = 0;      // 0 none, 1 full, 2 exact amount match only
  LONG DefaultReceiptDate = 0;
  std::string DefaultDepositRef;
  // The distinct (deposit reference, cash account) pairs of the unposted receipts.
  std::vector<std::pair<std::string, std::string>> DepositRefQueue;
  // The batches other than the one the batch form changes.
  std::vector<USHORT> OtherBatchList;
  BYTE ReceiptFromReconcile = 0;
};

// The values of the receipts list open on this thread; a list of its own
// (an empty one) when none is.
ReceiptListShared& CurrentReceiptList();

// Makes `shared` this thread's values while it lives.
class ReceiptListScope {
public:
  explicit ReceiptListScope(ReceiptListShared& shared);
  ~ReceiptListScope();
  ReceiptListScope(const ReceiptListScope&) = delete;
  ReceiptListScope& operator=(const ReceiptListScope&) = delete;

private:
  ReceiptListShared* previous_;
};

}  // namespace kv
