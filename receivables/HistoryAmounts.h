// The figures of one line of the receivables history: a posted invoice or a
// posted receipt with its gross amount, its discount or retention, what was
// received on it and what remains.
//
// An invoice's remaining amount subtracts the discounts of the posted
// applications that paid it, on the line and in the totals alike, so that a
// customer's remaining total is the sum of its lines.
#pragma once

#include <string>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"
#include "receivables/ReceiptAmounts.h"

namespace kv {

struct HistoryFigures {
  Decimal gross;
  Decimal discountRetention;   // as the line shows it
  std::string mark;            // "D", "R", "B" or blank
  Decimal received;
  Decimal remaining;
  // What the line adds to the customer's discount/retention total; differs
  // from the line's own figure on a retention invoice that also carries a
  // discount or retention of its own.
  Decimal discountRetentionTotal;
  // Gross less received: decides whether a summary line prints.
  Decimal net;
};

// An invoice, given the applications of its posted receipts.
HistoryFigures InvoiceHistoryFigures(const ARINVRecord& invoice, const Applications& posted);

// A receipt, given the applications that count (a miscellaneous receipt
// counts its whole amount as received). The card fee is received with it.
HistoryFigures ReceiptHistoryFigures(const ARRCPTRecord& receipt, const Applications& applications);

// "TI", "TM", "PB", "RI" by invoice type; "--" for any other.
std::string InvoiceHistoryType(BYTE type);

// Whether a line shows: it has a gross, a discount/retention or a
// remaining amount. A line that shows none of them adds nothing to what
// the customer's totals print either.
bool HistoryLinePrints(const HistoryFigures& figures);

}  // namespace kv
