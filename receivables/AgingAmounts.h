// What an aging report shows of one posted document: what it still owes
// (an invoice) or still holds as credit (a receipt not fully applied), the
// discount still available and the retention still held back, and the
// mark that tells which of the two a line carries.
#pragma once

#include <string>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"
#include "receivables/ReceiptAmounts.h"

namespace kv {

struct AgingFigures {
  Decimal open;       // owed; negative for a receipt's credit
  Decimal discount;   // discount still available
  Decimal retention;  // retention still held back
};

// An invoice, given its applications by posted receipts (applications of
// receipts not yet posted pay nothing yet). A progress billing keeps its
// taxes outside its amount, so they are owed on top; the discount counts
// only while something of the amount itself is open.
AgingFigures InvoiceAgingFigures(const ARINVRecord& invoice, const Applications& posted);

// A receipt, given all its applications: its unapplied part as a credit.
// A refund paid by check gave part of it back.
AgingFigures ReceiptAgingFigures(const ARRCPTRecord& receipt, const Applications& applications);

// "B" discount and retention, "D" discount only, "R" retention only, ""
// neither.
std::string DiscountRetentionMark(const AgingFigures& figures);

}  // namespace kv
