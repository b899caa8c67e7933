#include "receivables/AgingAmounts.h"

namespace kv {

namespace AgingAmountsInternal {

constexpr BYTE ProgressBilling = 2;

}  // namespace AgingAmountsInternal

AgingFigures InvoiceAgingFigures(const ARINVRecord& invoice, const Applications& posted) {
  using namespace AgingAmountsInternal;
  AgingFigures f;
  Decimal settledOtherThanRetention = SettledAmount(posted) - posted.retention;
  f.open = Decimal(invoice.Amount) - invoice.Retention - settledOtherThanRetention;
  if (!f.open.isZero()) f.discount = Decimal(invoice.Discount) - invoice.DiscountReconciled;
  f.retention = Decimal(invoice.Retention) - invoice.RetentionBillingsApplied - posted.retention;
  if (invoice.Type == ProgressBilling) {
    f.open = f.open + invoice.Tax1 + invoice.Tax2 + invoice.Tax3 + invoice.Tax4 + invoice.Tax5;
  }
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
