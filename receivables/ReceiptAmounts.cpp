#include "receivables/ReceiptAmounts.h"

#include "platform/data/FileStatements.h"
#include "platform/data/ViewTotals.h"
#include "receivables/OpenAsOfAmounts.h"

namespace kv {

namespace {

// Adds up the applications of the key's first component, now primed in
// this thread's ARINVREC buffer.
ScanResult readApplications(const Key& key, PeriodLimit throughPeriod, Applications& applications) {
  return ScanMatching(key, 1, [&] {
    if (ApplicationCounts(ARIR, throughPeriod)) AddApplication(applications, ARIR);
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
  USHORT period = ERRORCODE() == 0 ? ApplicationPeriod(ARR) : link.FiscalPeriod;
  ARR = held;
  return period;
}

bool ApplicationCounts(const ARINVRECRecord& link, PeriodLimit throughPeriod) {
  return !throughPeriod || ApplicationPeriodOf(link) <= *throughPeriod;
}

ScanResult ReadApplicationsOfReceipt(ULONG receiptNumber, PeriodLimit throughPeriod, Applications& applications) {
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = receiptNumber;
  return readApplications(ARIR.KEYRECEIPTNUMBER, throughPeriod, applications);
}

ScanResult ReadApplicationsToInvoice(ULONG invoiceId, PeriodLimit throughPeriod, Applications& applications) {
  CLEAR(ARINVREC);
  ARIR.InvoiceID = invoiceId;
  return readApplications(ARIR.KEYINVOICEID, throughPeriod, applications);
}

Decimal ReceiptAmountWithFee(const ARRCPTRecord& receipt) {
  return Decimal(receipt.Amount) + receipt.CreditCardFee;
}

Decimal ReceiptUnappliedAmount(const ARRCPTRecord& receipt, const Decimal& applied) {
  if (!ReceiptAppliesToInvoices(receipt)) return Decimal();
  return Decimal(receipt.Amount) - applied - receipt.REFUNDAMOUNT;
}

std::string ReceiptUnappliedAmountSql(std::string_view receipt) {
  auto column = [&](const void* field) { return SqlColumnOf(ARRCPT, field, receipt); };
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
  if (receipt.REFUNDDONE != 0) accounted = accounted + RefundOtherThanRetention(receipt);
  return Decimal(receipt.Amount) - accounted;
}

Decimal RefundOtherThanRetention(const ARRCPTRecord& receipt) {
  return Decimal(receipt.REFUNDAMOUNT) - receipt.REFUNDRETENTION;
}

bool ReceiptReconciled(const ARRCPTRecord& receipt, const Applications& applications) {
  return Decimal(receipt.Amount) == applications.amount && Decimal(receipt.RetentionPaid) == applications.retention;
}

bool ReceiptAppliesToInvoices(const ARRCPTRecord& receipt) { return receipt.MiscReceipt == 0; }

}  // namespace kv
