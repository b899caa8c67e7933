// The employee commission lines the aging and history reports print under
// a posted invoice, each with what became of the commission.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARINVC.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct CommissionLine {
  std::string employee;  // "(7) Dana Whitfield"; a missing employee leaves the name blank
  Decimal amount;
  std::string status;
};

// Paid first (the released amount), then selected on a timesheet (the
// selected amount, with the timesheet's batch), then released ("Ready to be
// paid on next paycheck run"), else "Unpaid" with the whole commission.
// Reads PRTIMHD (open) for the batch.
CommissionLine CommissionLineOf(const ARINVCRecord& line, const std::string& employeeName);

// The posted commission lines of an invoice, in key order. ARINVC, PREMP
// and PRTIMHD must be open; a failed read of ARINVC is told.
std::vector<CommissionLine> PostedCommissionLines(ULONG invoiceId);

}  // namespace kv
