/*
 * Turns a document's stored amounts and its summed applications into the open, discount and
 * retention figures of an aging line. Retention is kept out of the open figure for both kinds of
 * document, and a receipt's credit comes out negative.
 */
#include "receivables/AgingAmounts.h"

#include "receivables/InvoiceAmounts.h"

namespace kv {

AgingFigures InvoiceAgingFigures(const ARINVRecord& invoice, const Applications& posted) {
  AgingFigures f;
  Decimal settledOtherThanRetention = SettledAmount(posted) - posted.retention;
  // Amount 1000 with Retention 100, SettledAmount 500 and posted.retention 50 leaves 1000 - 100 -
  // 450 = 450.
  Decimal amountOpen = Decimal(invoice.Amount) - invoice.Retention - settledOtherThanRetention;
  if (!amountOpen.isZero()) f.discount = InvoiceDiscountAvailable(invoice);
  // A progress billing owes its taxes on top of its amount.
  f.open = amountOpen + (InvoiceGross(invoice) - invoice.Amount);
  // Only the posted receipts' retention counts as received here.
  f.retention = OpenRetention(invoice.Retention, posted.retention, invoice.RetentionBillingsApplied);
  return f;
}

AgingFigures ReceiptAgingFigures(const ARRCPTRecord& receipt, const Applications& applications) {
  AgingFigures f;
  Decimal applied = applications.amount;
  Decimal retention = applications.retention;
  if (receipt.REFUNDDONE != 0) {
    applied = applied + receipt.REFUNDAMOUNT - receipt.REFUNDRETENTION;
    retention = retention + receipt.REFUNDRETENTION;
  }
  f.discount = applications.discount - receipt.DiscountTaken;
  f.retention = retention - receipt.RetentionPaid;
  // Subtracting from 0 turns the unapplied rest into a credit: 1000 received, 100 of it retention,
  // nothing applied or refunded, gives open -900 and retention -100.
  f.open = Decimal(0) - ((Decimal(receipt.Amount) - receipt.RetentionPaid) - (applied - retention));
  return f;
}

std::string DiscountRetentionMark(const AgingFigures& figures) {
  bool discount = !figures.discount.isZero();
  bool retention = !figures.retention.isZero();
  if (discount && retention) return "B";
  if (discount) return "D";
  if (retention) return "R";
  return "";
}

}  // namespace kv
