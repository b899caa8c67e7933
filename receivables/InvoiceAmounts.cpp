#include "receivables/InvoiceAmounts.h"

namespace kv {

namespace {

constexpr BYTE ProgressBilling = 2;

// The retention neither paid nor billed again.
Decimal retentionHeld(const InvoiceAmounts& invoice) {
  return invoice.retention - invoice.retentionReconciled - invoice.retentionBillingsApplied;
}

}  // namespace

InvoiceAmounts InvoiceAmountsOf(const ARINVRecord& invoice) {
  InvoiceAmounts a;
  a.type = invoice.Type;
  a.amount = invoice.Amount;
  a.tax[0] = invoice.Tax1;
  a.tax[1] = invoice.Tax2;
  a.tax[2] = invoice.Tax3;
  a.tax[3] = invoice.Tax4;
  a.tax[4] = invoice.Tax5;
  a.discountReconciled = invoice.DiscountReconciled;
  a.amountReconciled = invoice.AmountReconciled;
  a.retention = invoice.Retention;
  a.retentionReconciled = invoice.RetentionReconciled;
  a.retentionBillingsApplied = invoice.RetentionBillingsApplied;
  return a;
}

Decimal InvoiceOriginalAmount(const InvoiceAmounts& invoice) {
  Decimal original = invoice.amount;
  if (invoice.type == ProgressBilling) {
    for (const Decimal& tax : invoice.tax) original = original + tax;
  }
  return original;
}

Decimal InvoiceOpenAmount(const InvoiceAmounts& invoice) {
  return InvoiceOriginalAmount(invoice) - invoice.discountReconciled - invoice.amountReconciled -
         retentionHeld(invoice);
}

bool InvoiceListedAsOpen(const InvoiceAmounts& invoice) {
  return !(InvoiceOriginalAmount(invoice) - invoice.amountReconciled).isZero() || !retentionHeld(invoice).isZero();
}

std::string InvoiceListedAsOpenCondition(std::string_view prefix) {
  const std::string p = std::string(prefix) + ":";
  return "((" + p + "Type=2 AND " + p + "Amount+" + p + "Tax1+" + p + "Tax2+" + p + "Tax3+" + p + "Tax4+" + p +
         "Tax5-" + p + "AmountReconciled NOT= 0) OR (" + p + "Type NOT=2 AND " + p + "Amount-" + p +
         "AmountReconciled NOT= 0) OR " + p + "Retention-(" + p + "RetentionBillingsApplied+" + p +
         "RetentionReconciled) NOT=0)";
}

bool InvoiceAmountOrRetentionUnsettled(const InvoiceAmounts& invoice) {
  return invoice.amount != invoice.amountReconciled ||
         invoice.retention != invoice.retentionBillingsApplied + invoice.retentionReconciled;
}

bool InvoiceMarkedOpen(const ARINVRecord& invoice) { return invoice.PayStatusFlag.view() == "O"; }

Decimal TotalOpenAmount(const InvoiceTotals& t) {
  return (t.amount - t.reconciled - t.discountReconciled) -
         (t.retention - t.retentionReconciled - t.retentionBillingsApplied);
}

}  // namespace kv
