// The arithmetic of a customer statement: what each open invoice and each
// receipt shows, how old it is, and which aging range a format keeps.
//
// Everything is aged from the statement date (today when the run has
// none): the buckets, the days past due and the aging-range filter, so
// that one statement never ages one item two ways. A receipt's unapplied
// amount is its amount less what it applied and what was refunded; the
// card fee is not part of the receipt's amount and is never taken off it.
#pragma once

#include <string>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/AgingRule.h"
#include "receivables/ReceiptAmounts.h"

namespace kv {

// The company's day limits with the fourth, which only bounds the
// overdue ranges 4 and 5 of a statement format.
struct StatementLimits {
  AgingLimits buckets;
  int d4 = 120;
};

// "1 to 30 Days", "31 to 60 Days", "61 to 90 Days", "Over 90 Days".
AgingCaptions StatementAgingCaptionsOf(const AgingLimits& limits);

// The day statements age from: the statement date, or today without one.
LONG StatementAgingDay(LONG statementDate, LONG today);

// Whether a format's aging range keeps an invoice due on `dueDate`: 1 to 3
// the buckets past due, 4 d3 + 1 to d4, 5 over d4, 9 any day past due;
// any other value keeps every invoice.
bool InStatementAgingRange(BYTE range, const StatementLimits& limits, LONG agingDay, LONG dueDate);

// What a statement shows of one posted invoice, given the applications of
// posted receipts to it.
struct StatementInvoiceFigures {
  Decimal billed;    // the amount (with the taxes of a progress billing) less retention billed and discounts reconciled
  Decimal retained;  // retention still held back
  Decimal paid;      // received on posted receipts
  Decimal balance;   // billed - paid - retained
  // The invoice's whole discount while it is open (pay status "O"), 0
  // once it is paid: what the invoice section's discount total adds, on
  // paper and in the workbook alike.
  Decimal openDiscount;
};
StatementInvoiceFigures StatementInvoiceFiguresOf(const ARINVRecord& invoice, const Applications& posted);

// Whether an invoice still owes anything, amount or retention: the test of
// the full-statement option.
bool StatementInvoiceOpen(const ARINVRecord& invoice);

// Days from the due date to the aging day; 0 when not yet due or when
// nothing is owed.
USHORT StatementDaysPastDue(LONG agingDay, LONG dueDate, const Decimal& balance);

// The past-due stamp of a customer whose oldest open invoice is `days`
// past due, under a format that stamps from `count` days: shown only for
// more than `count` days, as the format form says, on paper and in the
// workbook alike.
bool PastDueStampShown(bool stampOn, USHORT days, USHORT count);
// "1 DAY", "45 DAYS".
std::string PastDueStampText(USHORT days);

// What a statement shows of one posted receipt, given its applications.
struct StatementReceiptFigures {
  Decimal unapplied;  // amount - applied - refund: the line's balance, taken off the total due
  Decimal aged;       // -unapplied, in the bucket of the receipt date
  Decimal received;   // amount with the card fee
  Decimal allocated;  // applied plus refunded
  Decimal discountColumn;  // discount or retention allowed
  Decimal fee;             // the card fee, for the fees column's total
  Decimal refunded;        // the refund, for the refunds column's total
};
StatementReceiptFigures StatementReceiptFiguresOf(const ARRCPTRecord& receipt, const Applications& applications);

// A progress-billing receipt itemised by job shows for each job what its
// links applied to that job: a link adds its amount received.
void AddJobAllocation(Decimal& allocated, const ARINVRECRecord& link);

}  // namespace kv
