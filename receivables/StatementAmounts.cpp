/*
 * Computes what a customer statement prints for invoices and receipts, and how old each invoice
 * is. StatementAgingDay fixes the day to age from, and its result is meant to be passed to both
 * the range filter and the days past due so that they agree. Invoice and receipt figures combine
 * the stored record with the sums of its applications, which the caller gathers beforehand. The
 * functions hold no state and change no record.
 */
#include "receivables/StatementAmounts.h"

#include "receivables/InvoiceAmounts.h"

namespace kv {

AgingCaptions StatementAgingCaptionsOf(const AgingLimits& limits) {
  auto n = [](int days) { return std::to_string(days); };
  // Each range starts one day after the previous limit, matching the tests in
  // InStatementAgingRange: with a first limit of 30, day 30 is in range 1 and day 31 in range 2.
  return {"1 to " + n(limits.d1) + " Days", n(limits.d1 + 1) + " to " + n(limits.d2) + " Days",
          n(limits.d2 + 1) + " to " + n(limits.d3) + " Days", "Over " + n(limits.d3) + " Days"};
}

LONG StatementAgingDay(LONG statementDate, LONG today) { return statementDate != 0 ? statementDate : today; }

bool InStatementAgingRange(BYTE range, const StatementLimits& limits, LONG agingDay, LONG dueDate) {
  long days = static_cast<long>(agingDay) - static_cast<long>(dueDate);
  const AgingLimits& b = limits.buckets;
  switch (range) {
    case 1: return days >= 1 && days <= b.d1;
    case 2: return days > b.d1 && days <= b.d2;
    case 3: return days > b.d2 && days <= b.d3;
    // Ranges 4 and 5 split what the captions show as one last bucket.
    case 4: return days > b.d3 && days <= limits.d4;
    case 5: return days > limits.d4;
    case 9: return days >= 1;
    default: return true;
  }
}

StatementInvoiceFigures StatementInvoiceFiguresOf(const ARINVRecord& invoice, const Applications& posted) {
  StatementInvoiceFigures f;
  // Retention billed again is taken off here because the retention billing now carries it; left
  // in, it would be owed twice.
  f.billed = InvoiceGross(invoice) - invoice.RetentionBillingsApplied - invoice.DiscountReconciled;
  f.retained = InvoiceOpenRetention(invoice);
  f.paid = posted.amount;
  // With a gross of 1000.00, a reconciled discount of 20.00, open retention of 100.00 and 500.00
  // paid, billed is 980.00 and the balance 380.00.
  f.balance = f.billed - f.paid - f.retained;
  f.openDiscount = invoice.PayStatusFlag.str() == "O" ? Decimal(invoice.Discount) : Decimal::fromScaled(0, 2);
  return f;
}

bool StatementInvoiceOpen(const ARINVRecord& invoice) {
  Decimal owed = InvoiceGross(invoice) - invoice.Retention -
                 (Decimal(invoice.AmountReconciled) + invoice.DiscountReconciled);
  // Two separate tests, because in one sum an over-payment of 50.00 would hide 50.00 of retention
  // still held.
  return !owed.isZero() || !InvoiceOpenRetention(invoice).isZero();
}

USHORT StatementDaysPastDue(LONG agingDay, LONG dueDate, const Decimal& balance) {
  long days = static_cast<long>(agingDay) - static_cast<long>(dueDate);
  if (days <= 0 || balance.isZero()) return 0;
  // Capped before the cast, as 65536 days would wrap to 0 in 16 bits and look not yet due.
  return static_cast<USHORT>(days > 65535 ? 65535 : days);
}

bool PastDueStampShown(bool stampOn, USHORT days, USHORT count) { return stampOn && days != 0 && days > count; }

std::string PastDueStampText(USHORT days) { return days == 1 ? "1 DAY" : std::to_string(days) + " DAYS"; }

StatementReceiptFigures StatementReceiptFiguresOf(const ARRCPTRecord& receipt, const Applications& applications) {
  StatementReceiptFigures f;
  // Figures of the amounts' two places add to totals of two places
  // without being aligned first.
  f.discountColumn = Decimal::fromScaled(0, 2);
  // An amount of 500.00 with 450.00 applied and 20.00 refunded leaves 30.00 unapplied, which ages
  // as -30.00 because it is a credit to the customer. A card fee of 15.00 raises only `received`,
  // to 515.00, and is shown in `fee`.
  f.unapplied = Decimal(receipt.Amount) - applications.amount - receipt.REFUNDAMOUNT;
  f.aged = -f.unapplied;
  f.received = Decimal(receipt.Amount) + receipt.CreditCardFee;
  f.allocated = applications.amount + receipt.REFUNDAMOUNT;
  f.fee = receipt.CreditCardFee;
  f.refunded = receipt.REFUNDAMOUNT;
  bool discount = !Decimal(receipt.DiscountTaken).isZero();
  bool retention = !Decimal(receipt.RetentionPaid).isZero();
  if (discount && retention) {
    f.discountColumn = -(Decimal(receipt.DiscountTaken) + receipt.RetentionPaid);
  } else if (discount) {
    f.discountColumn = applications.discount - receipt.DiscountTaken;
  } else if (retention) {
    f.discountColumn = applications.retention - receipt.RetentionPaid;
  }
  return f;
}

void AddJobAllocation(Decimal& allocated, const ARINVRECRecord& link) { allocated += link.AmountReceived; }

}  // namespace kv
