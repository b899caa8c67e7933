#include "receivables/PayStatus.h"

namespace kv {

namespace PayStatusInternal {

constexpr BYTE ProgressBilling = 2;

}  // namespace PayStatusInternal

InvoiceOpenParts OpenPartsOfInvoice(const ARINVRecord& invoice) {
  InvoiceOpenParts open;
  Decimal settledOtherThanRetention =
      Decimal(invoice.AmountReconciled) + invoice.DiscountReconciled - invoice.RetentionReconciled;
  open.trade = Decimal(invoice.Amount) - invoice.Retention - settledOtherThanRetention;
  if (invoice.Type == PayStatusInternal::ProgressBilling)
    open.trade = open.trade + invoice.Tax1 + invoice.Tax2 + invoice.Tax3 + invoice.Tax4 + invoice.Tax5;
  open.retention = Decimal(invoice.Retention) - invoice.RetentionReconciled;
  open.trade = open.trade + invoice.RetentionBillingsApplied;
  open.retention = open.retention - invoice.RetentionBillingsApplied;
  return open;
}

char PayStatusOf(const ARINVRecord& invoice) {
  InvoiceOpenParts open = OpenPartsOfInvoice(invoice);
  return open.trade.isZero() && open.retention.isZero() ? 'P' : 'O';
}

}  // namespace kv
