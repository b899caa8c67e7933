// Moving the dates of the unposted invoices of tagged batches: by months,
// by days, or to one date, each invoice keeping the distance between its
// invoice, due and discount dates where the kind of change allows it.
#pragma once

#include <string>
#include <vector>

#include "invoices/printing/PrintRoad.h"
#include "platform/runtime/Types.h"

namespace kv {

// An invoice's three dates; 0 is a blank date, which stays blank.
struct InvoiceDates {
  LONG invoice = 0;
  LONG due = 0;
  LONG discount = 0;
  bool operator==(const InvoiceDates&) const = default;
};

// The dates after the change. "M" keeps the day of the month, or the
// month's last day when the month is shorter (January 31 + 1 month is the
// end of February), as the repeating batches roll their dates.
InvoiceDates ChangedInvoiceDates(const InvoiceDates& dates, const DateChangeChoices& change);

// Whether the change leaves this invoice alone: its customer or its
// invoice date outside a range in use.
bool DateChangePassesOver(const DateChangeChoices& change, ULONG customer, LONG invoiceDate);

// Why a change cannot start ("" when it can): a change to a date needs the date.
std::string DateChangeRefusal(const DateChangeChoices& change);

// Changes the invoices of the batches, in batch order, in one transaction:
// ARINVB must be open. "" when every invoice was written; otherwise what
// failed, and nothing was changed.
std::string ChangeBatchInvoiceDates(const std::vector<LONG>& batches, const DateChangeChoices& change);

}  // namespace kv
