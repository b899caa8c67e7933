// What a posted invoice or receipt owed at the end of a past fiscal period
// (the as-of period P): rebuilt in memory from the applications, retention
// billings and refunds that had happened by then. Nothing is written back.
//
// An application belongs to its receipt's fiscal period, whatever period
// the application row itself carries: a receipt posted after P paid nothing
// by P, on the invoice side and on the receipt side alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The fiscal period an application of `receipt` counts in.
USHORT ApplicationPeriod(const ARRCPTRecord& receipt);

// What had been taken off a document by P.
struct AsOfApplied {
  Decimal applied;    // received and discount taken, retention included
  Decimal discount;   // discount taken
  Decimal retention;  // retention received or billed
};
void AddApplicationAsOf(AsOfApplied& applied, const Decimal& received, const Decimal& discount,
                        const Decimal& retention);

// One row of retention billed later against an earlier invoice, with the
// period its billing invoice was posted in (nullopt: that invoice is gone).
struct RetentionBilling {
  ULONG billingInvoice = 0;
  Decimal amount;
  ULONG reconciledInvoice = 0;
  std::optional<USHORT> billingPeriod;
};
// The retention billed by P. A row stored more than once (same billing
// invoice, amount and invoice) is one billing and counts once.
Decimal RetentionBilledAsOf(const std::vector<RetentionBilling>& rows, USHORT asOf);

struct AsOfFigures {
  Decimal open;               // negative: a receipt's credit not yet applied
  Decimal discountRetention;  // the column's figure
  std::string mark;           // "D", "R", "B"; blank when the figure is zero
  Decimal discountPart;       // what goes to the discount total
  Decimal retentionPart;      // what goes to the retention total
};
// A progress billing owes its taxes on top of its amount.
AsOfFigures InvoiceOpenAsOf(const ARINVRecord& invoice, const AsOfApplied& applied);
AsOfFigures ReceiptOpenAsOf(const ARRCPTRecord& receipt, const AsOfApplied& applied);
// Whether the line shows at all: an open amount or a discount/retention.
bool AsOfLinePrints(const AsOfFigures& figures);

// Whether a posted document is listed at P. It must be posted by P. The
// voiding document never is; a voided one is listed while its void was
// posted after P (`voidPeriod`: the period of the other document of the
// void, nullopt when it cannot be found).
bool InvoiceListedAsOf(const ARINVRecord& invoice, std::optional<USHORT> voidPeriod, USHORT asOf);
bool ReceiptListedAsOf(const ARRCPTRecord& receipt, std::optional<USHORT> voidPeriod, USHORT asOf);

}  // namespace kv
