// The unposted retention billings as the invoice-type window found them
// when the user chose to add one: the billing form refuses a job that has
// one waiting.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

struct WaitingRetentionBilling {
  ULONG invoiceID = 0;
  ULONG batch = 0;
  std::string jobID;
};

// Reads every unposted invoice (ARINVB open) and keeps the retention
// billings, in file order. False when a read failed (the error state says why).
bool ReadWaitingRetentionBillings(std::vector<WaitingRetentionBilling>& billings);

// This thread's list, as the last choice of a retention billing left it.
std::vector<WaitingRetentionBilling>& WaitingRetentionBillings();

// The waiting billing of `job`, or nullptr.
const WaitingRetentionBilling* WaitingRetentionBillingOf(const std::string& job);

}  // namespace kv
