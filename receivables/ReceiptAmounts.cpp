/*
 * Adds up the applications of a receipt or to an invoice, and sets those sums against the
 * receipt's own amounts. The two read functions differ only in the key they scan; both add counted
 * links into the caller's Applications, which is not reset first, so it must start empty for a
 * fresh total. The unapplied, on-account and reconciled figures then take such sums as input. The
 * scan works through the thread's shared ARIR record, and a period check may also look up the
 * receipt through ARR.
 */
#include "receivables/ReceiptAmounts.h"

#include "platform/data/FileStatements.h"
#include "platform/data/ScanMatchingAny.h"
#include "platform/data/ViewTotals.h"
#include "receivables/OpenAsOfAmounts.h"

namespace kv {

namespace {

// Adds up the applications whose first component of the key is `number`,
// in one statement reading only what AddApplication and ApplicationCounts
// read: a list of receipts works this out for each row it shows.
ScanResult readApplications(const Key& key, ULONG number, PeriodLimit throughPeriod, Applications& applications) {
  // The thread's ARIR, made once for the thread.
  thread_local const FieldsRead fields = [] {
    FieldsRead read = ApplicationFields();
    // The two numbers are the fields the scans match on, and FiscalPeriod is the fallback in
    // ApplicationPeriodOf. A field newly used by AddApplication or ApplicationCounts must join
    // this list, or the scan would not read it.
    read.insert(read.end(), {&ARIR.InvoiceID, &ARIR.ReceiptNumber, &ARIR.FiscalPeriod});
    return read;
  }();
  const std::int64_t numbers[] = {number};
  return ScanMatchingAny(key, numbers, fields, [&](std::int64_t) {
    if (ApplicationCounts(ARIR, throughPeriod)) AddApplication(applications, ARIR);
    return ScanStep::Next;
  });
}

}  // namespace

void AddApplication(Applications& applications, const ARINVRECRecord& link) {
  applications.amount = applications.amount + link.AmountReceived;
  applications.discount = applications.discount + link.DiscountTaken;
  applications.retention = applications.retention + link.RetentionReceived;
}

FieldsRead ApplicationFields() { return {&ARIR.AmountReceived, &ARIR.DiscountTaken, &ARIR.RetentionReceived}; }

Decimal SettledAmount(const Applications& applications) { return applications.amount + applications.discount; }

USHORT ApplicationPeriodOf(const ARINVRECRecord& link) {
  // The receipt is read without disturbing the receipt a caller holds.
  ARRCPTRecord held = ARR;
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = link.ReceiptNumber;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  // The error code must be tested straight after the GET, and the period taken before ARR is
  // restored, since both depend on the lookup just made.
  USHORT period = ERRORCODE() == 0 ? ApplicationPeriod(ARR) : link.FiscalPeriod;
  ARR = held;
  return period;
}

bool ApplicationCounts(const ARINVRECRecord& link, PeriodLimit throughPeriod) {
  // Without a limit the test stops at once, so no receipt is looked up. With a limit of 6, a link
  // whose row says 5 but whose receipt falls in period 7 does not count.
  return !throughPeriod || ApplicationPeriodOf(link) <= *throughPeriod;
}

ScanResult ReadApplicationsOfReceipt(ULONG receiptNumber, PeriodLimit throughPeriod, Applications& applications) {
  CLEAR(ARINVREC);
  return readApplications(ARIR.KEYRECEIPTNUMBER, receiptNumber, throughPeriod, applications);
}

ScanResult ReadApplicationsToInvoice(ULONG invoiceId, PeriodLimit throughPeriod, Applications& applications) {
  CLEAR(ARINVREC);
  return readApplications(ARIR.KEYINVOICEID, invoiceId, throughPeriod, applications);
}

Decimal ReceiptAmountWithFee(const ARRCPTRecord& receipt) {
  return Decimal(receipt.Amount) + receipt.CreditCardFee;
}

Decimal ReceiptUnappliedAmount(const ARRCPTRecord& receipt, const Decimal& applied) {
  if (!ReceiptAppliesToInvoices(receipt)) return Decimal();
  return Decimal(receipt.Amount) - applied - receipt.REFUNDAMOUNT;
}

// Must stay in step with ReceiptUnappliedAmount, or a list's total would disagree with its rows.
// The subquery sums every link of the receipt, with no period limit.
std::string ReceiptUnappliedAmountSql(std::string_view receipt) {
  auto column = [&](const void* field) { return SqlColumnOf(ARRCPT, field, receipt); };
  // The sum over no rows is NULL, which would make the whole difference NULL; coalesce lets a
  // receipt without links count in full.
  std::string applied = "(SELECT coalesce(sum(" + SqlColumnOf(ARINVREC, &ARIR.AmountReceived, "a.") + "), 0) FROM " +
                        SqlTableOf(ARINVREC) + " AS a WHERE " + SqlColumnOf(ARINVREC, &ARIR.ReceiptNumber, "a.") +
                        " = " + column(&ARR.ReceiptNumber) + ")";
  // ReceiptAppliesToInvoices: a receipt that is not miscellaneous.
  return "(CASE WHEN " + column(&ARR.MiscReceipt) + " = 0 THEN " + column(&ARR.Amount) + " - " + applied + " - " +
         column(&ARR.REFUNDAMOUNT) + " ELSE 0 END)";
}

Decimal ReceiptOnAccountAmount(const ARRCPTRecord& receipt, const Decimal& applied) {
  if (!ReceiptAppliesToInvoices(receipt)) return Decimal();
  Decimal accounted = applied;
  // With 1,000 received, 700 applied and a refund of 100 that includes 40 of retention, 300 is on
  // account before the refund is done and 240 after.
  if (receipt.REFUNDDONE != 0) accounted = accounted + RefundOtherThanRetention(receipt);
  return Decimal(receipt.Amount) - accounted;
}

Decimal RefundOtherThanRetention(const ARRCPTRecord& receipt) {
  return Decimal(receipt.REFUNDAMOUNT) - receipt.REFUNDRETENTION;
}

bool ReceiptReconciled(const ARRCPTRecord& receipt, const Applications& applications) {
  // Both comparisons are exact, and the discount plays no part.
  return Decimal(receipt.Amount) == applications.amount && Decimal(receipt.RetentionPaid) == applications.retention;
}

bool ReceiptAppliesToInvoices(const ARRCPTRecord& receipt) { return receipt.MiscReceipt == 0; }

}  // namespace kv
